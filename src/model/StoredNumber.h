#pragma once

#include <cstdint>
#include <string>

namespace listora {

// A stored setting read as a whole number: the decimal text is rounded to the nearest integer
// (halves to even) and must fit in `bits` (16 or 32) as a signed number. Fails with a
// RuntimeError for text that is no number (13) or a number out of range (6).
int32_t ParseStoredNumber(const std::string& text, int bits);

// The text a window measure is stored as: its single-precision value in plain decimal.
std::string FormatStoredNumber(float value);

} // namespace listora
