#pragma once

#include <cstddef>

namespace listora {

// Positions within a line are 16-bit signed in the Windows rules: the first "=" of a PLS File
// line may stand at 32,767 at most; that of an ASX reference line at 32,764, so that the cut's
// start p + 3 fits.
inline constexpr size_t kMaxPlsEqualsPosition = 32767;
inline constexpr size_t kMaxAsxEqualsPosition = 32764;

// Fails (RuntimeError 6) for a line whose first "=" stands beyond what a position can hold.
[[noreturn]] void FailOverflow(size_t lineNumber, size_t position);

} // namespace listora
