#pragma once

#include <cmath>

class QWidget;

namespace listora {

// A control's place in twips: left, top, width, height.
struct TwipsRect {
    double left, top, width, height;
};

// Places a widget at a rectangle given in twips, at the widget's own screen resolution.
void PlaceInTwips(QWidget* widget, const TwipsRect& r);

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
