#pragma once

#include <cmath>

namespace listora {

// Geometry is kept in twips (1440 to the inch); pixels = twips / twips-per-pixel, rounded to the
// nearest whole number with halves to even.
inline constexpr double kTwipsPerInch = 1440.0;

inline int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to even
}

inline int TwipsToPixels(double twips, double dotsPerInch) {
    return RoundHalfEven(twips / (kTwipsPerInch / dotsPerInch));
}

inline double PixelsToTwips(int pixels, double dotsPerInch) {
    return pixels * (kTwipsPerInch / dotsPerInch);
}

} // namespace listora
