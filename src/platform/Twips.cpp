#include "Twips.h"

#include <QWidget>

namespace listora {

void PlaceInTwips(QWidget* widget, const TwipsRect& r) {
    const double dpiX = widget->logicalDpiX();
    const double dpiY = widget->logicalDpiY();
    widget->setGeometry(TwipsToPixels(r.left, dpiX), TwipsToPixels(r.top, dpiY),
                        TwipsToPixels(r.width, dpiX), TwipsToPixels(r.height, dpiY));
}

} // namespace listora
