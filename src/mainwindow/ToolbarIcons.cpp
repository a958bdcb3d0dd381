#include "ToolbarIcons.h"

#include "MenuTable.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace listora {

namespace {

struct IconDef {
    const char* themeName;
    QColor color;
};

const IconDef kIcons[] = {
    {"document-new", QColor(0x2e, 0x7d, 0x32)},
    {"document-open", QColor(0xc6, 0x8a, 0x00)},
    {"document-save", QColor(0x15, 0x65, 0xc0)},
    {"list-add", QColor(0x2e, 0x7d, 0x32)},
    {"list-remove", QColor(0xc6, 0x28, 0x28)},
    {"go-up", QColor(0x15, 0x65, 0xc0)},
    {"go-down", QColor(0x15, 0x65, 0xc0)},
    {"edit-clear", QColor(0x6a, 0x1b, 0x9a)},
    {"video-display", QColor(0x37, 0x47, 0x4f)},
    {"system-search", QColor(0x00, 0x69, 0x5c)},
    {"application-exit", QColor(0xc6, 0x28, 0x28)},
    {"media-skip-backward", QColor(0x37, 0x47, 0x4f)},
    {"media-playback-start", QColor(0x2e, 0x7d, 0x32)},
    {"media-playback-pause", QColor(0x37, 0x47, 0x4f)},
    {"media-playback-stop", QColor(0x37, 0x47, 0x4f)},
    {"media-skip-forward", QColor(0x37, 0x47, 0x4f)},
};

// A triangle pointing right (or left) with its flat side at x0 and its tip at x1.
void FillTriangle(QPainter& p, int x0, int x1, const QColor& color) {
    QPainterPath path;
    path.moveTo(x0, 3);
    path.lineTo(x1, 8);
    path.lineTo(x0, 13);
    path.closeSubpath();
    p.fillPath(path, color);
}

// A simple 16 x 16 glyph for each picture.
QPixmap DrawFallback(int image, const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    switch (image) {
    case 1: // new: a sheet
        p.drawRect(3, 1, 10, 14);
        break;
    case 2: // open: a folder
        p.drawRect(1, 5, 14, 9);
        p.drawLine(1, 4, 6, 4);
        break;
    case 3: // save: a disk
        p.drawRect(2, 2, 12, 12);
        p.fillRect(5, 3, 6, 4, color);
        break;
    case 4: // add: plus
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        break;
    case 5: // remove: minus
        p.drawLine(2, 8, 14, 8);
        break;
    case 6:   // up: arrow
    case 7: { // down: arrow
        QPainterPath arrow;
        const bool up = image == 6;
        arrow.moveTo(8, up ? 2 : 14);
        arrow.lineTo(2, up ? 9 : 7);
        arrow.lineTo(14, up ? 9 : 7);
        arrow.closeSubpath();
        p.fillPath(arrow, color);
        p.fillRect(6, up ? 9 : 2, 4, 5, color);
        break;
    }
    case 8: // clear: a cross
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case 9: // player view: a screen
        p.drawRect(1, 2, 14, 10);
        p.drawLine(5, 14, 11, 14);
        break;
    case 10: // search: a lens
        p.drawEllipse(2, 2, 8, 8);
        p.drawLine(9, 9, 14, 14);
        break;
    case 11: // exit: a door with an arrow
        p.drawRect(2, 1, 8, 14);
        p.drawLine(7, 8, 15, 8);
        break;
    case kImagePrevious: // previous: a bar and a triangle pointing left
        p.fillRect(2, 3, 2, 10, color);
        FillTriangle(p, 14, 4, color);
        break;
    case kImagePlay: // play: a triangle pointing right
        FillTriangle(p, 4, 13, color);
        break;
    case kImagePause: // pause: two bars
        p.fillRect(4, 3, 3, 10, color);
        p.fillRect(9, 3, 3, 10, color);
        break;
    case kImageStop: // stop: a square
        p.fillRect(4, 4, 8, 8, color);
        break;
    case kImageNext: // next: a triangle pointing right and a bar
        FillTriangle(p, 2, 12, color);
        p.fillRect(12, 3, 2, 10, color);
        break;
    default: { // play mode: two arrows going round
        p.drawArc(2, 3, 12, 10, 30 * 16, 150 * 16);
        p.drawArc(2, 3, 12, 10, 210 * 16, 150 * 16);
        QPainterPath heads;
        heads.moveTo(13, 2);
        heads.lineTo(15, 7);
        heads.lineTo(10, 7);
        heads.closeSubpath();
        heads.moveTo(3, 14);
        heads.lineTo(1, 9);
        heads.lineTo(6, 9);
        heads.closeSubpath();
        p.fillPath(heads, color);
        break;
    }
    }
    return pixmap;
}

QIcon ThemedOrDrawn(const char* themeName, int image, const QColor& color) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (!themed.isNull()) {
        return themed;
    }
    return QIcon(DrawFallback(image, color));
}

} // namespace

QIcon ToolbarIcon(int image) {
    if (image < 1 || image > kImageCount) {
        return {};
    }
    const IconDef& def = kIcons[image - 1];
    return ThemedOrDrawn(def.themeName, image, def.color);
}

QIcon PlayModeIcon() {
    constexpr int kPlayModeImage = 0; // no picture of its own: drawn as the switch's default
    return ThemedOrDrawn("media-playlist-repeat", kPlayModeImage, QColor(0x00, 0x69, 0x5c));
}

} // namespace listora
