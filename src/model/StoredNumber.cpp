/*
 * Converts settings between their stored text and numbers, refusing text that is not wholly a
 * number.
 */
#include "StoredNumber.h"

#include "RuntimeError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace listora {

int32_t ParseStoredNumber(const std::string& text, int bits) {
    const char* begin = text.c_str();
    // Needed for blank text: end then equals begin and the text is refused, whereas skipping only
    // the trailing spaces would let it pass as 0.
    while (*begin == ' ') {
        ++begin;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    while (end && *end == ' ') {
        ++end;
    }
    if (end == begin || *end != '\0' || !std::isfinite(value)) {
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    }
    // Rounding comes before the range test, so with 16 bits 32767.4 is accepted as 32767.
    const double rounded = std::nearbyint(value);
    const double limit = bits == 16 ? 32767.0 : 2147483647.0;
    if (rounded > limit || rounded < -limit - 1) {
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    }
    return static_cast<int32_t>(rounded);
}

std::string FormatStoredNumber(float value) {
    std::ostringstream out;
    out.precision(std::numeric_limits<float>::max_digits10);
    out << value;
    return out.str();
}

} // namespace listora
