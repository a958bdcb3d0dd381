/*
 * Answers an item view's request for one display role of an entry: the playing mark gives a bold
 * font and an icon, the missing mark a greyed text and a tooltip.
 */
#include "EntryMarks.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace listora {

namespace {

QIcon PlayIcon() {
    // Made on the first call and then shared. It must not become a global, as pixmaps and icon
    // themes need the application object to exist.
    static const QIcon icon = [] {
        QIcon theme = QIcon::fromTheme(QStringLiteral("media-playback-start"));
        if (!theme.isNull()) {
            return theme;
        }
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x7d, 0x32));
        const QPointF triangle[] = {{2, 1}, {11, 6}, {2, 11}};
        painter.drawPolygon(triangle, 3);
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace

// The two marks use separate roles, so an entry can show both at once.
QVariant EntryMarkData(const EntryMarks& marks, int role) {
    switch (role) {
    case Qt::FontRole:
        if (marks.playing) {
            QFont font = QGuiApplication::font();
            font.setBold(true);
            return font;
        }
        break;
    case Qt::DecorationRole:
        if (marks.playing) {
            return PlayIcon();
        }
        break;
    case Qt::ForegroundRole:
        if (marks.missing) {
            // Looked up on each request, so a changed palette shows at the next repaint.
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        }
        break;
    case Qt::ToolTipRole:
        if (marks.missing) {
            return QStringLiteral("File not found");
        }
        break;
    default:
        break;
    }
    // An empty variant leaves the view to its own default for that role.
    return {};
}

} // namespace listora
