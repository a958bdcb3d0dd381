#pragma once

#include <cmath>

class QFont;
class QWidget;

namespace listora {

// A control's place in twips: left, top, width, height.
struct TwipsRect {
    double left, top, width, height;
};

// Places a widget at a rectangle given in twips, at the widget's own screen resolution.
void PlaceInTwips(QWidget* widget, const TwipsRect& r);

// How much larger than the design a window's geometry must be for its text in `font`: the twips
// were laid out for 8-point text; a larger font scales the geometry by as much, a smaller one
// leaves it as designed (1).
double FontScale(const QFont& font);
// A font's size in points, also where it was set in pixels.
double FontPoints(const QFont& font);

inline TwipsRect Scaled(const TwipsRect& r, double scale) {
    return {r.left * scale, r.top * scale, r.width * scale, r.height * scale};
}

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
