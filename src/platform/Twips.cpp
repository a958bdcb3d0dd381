/*
 * Converts twips and font sizes for widgets: at 96 dpi 1440 twips become 96 pixels, and a 12-point
 * font scales by 1.5.
 */
#include "Twips.h"

#include <QFontInfo>
#include <QWidget>

#include <algorithm>

namespace listora {

void PlaceInTwips(QWidget* widget, const TwipsRect& r) {
    const double dpiX = widget->logicalDpiX();
    const double dpiY = widget->logicalDpiY();
    widget->setGeometry(TwipsToPixels(r.left, dpiX), TwipsToPixels(r.top, dpiY),
                        TwipsToPixels(r.width, dpiX), TwipsToPixels(r.height, dpiY));
}

double FontScale(const QFont& font) {
    constexpr double kDesignPoints = 8;
    return std::max(1.0, FontPoints(font) / kDesignPoints);
}

double FontPoints(const QFont& font) {
    // pointSizeF is -1 for a font set in pixels, so QFontInfo supplies the points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

} // namespace listora
