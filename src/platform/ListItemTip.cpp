/*
 * Builds the tooltip text of a playlist entry and shows tooltips for item views. The view's own
 * toolTip property links the two view functions: ShowListItemTip stores the text for the entry
 * under a point, and ShowOwnToolTip later displays whatever is stored when a tooltip event
 * arrives. The first must therefore run before the second for the tip to match the entry.
 */
#include "ListItemTip.h"

#include "DrawnText.h"
#include "EntryDetails.h"
#include "EntryInfo.h"
#include "EntryList.h"
#include "MediaTags.h"
#include "TagStore.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace listora {

QString EntryTipText(const EntryList& list, const TagStore& tags, int index, PathStyle style) {
    const std::string& entry = list.List(index);
    const EntryInfo* info = list.Info(index);
    const MediaTags* fileTags = tags.Find(entry);
    const EntryDetails details = DetailsOf(entry, info, fileTags, style);
    QString tip = DrawnText(EntryText(entry));
    // Adds one labelled line and skips an empty value, so unknown details leave no bare label
    // behind.
    const auto line = [&tip](const char* label, std::string_view value) {
        if (!value.empty()) {
            tip += QStringLiteral("\n%1: %2")
                       .arg(QLatin1String(label),
                            DrawnText(QString::fromUtf8(value.data(), qsizetype(value.size()))));
        }
    };
    // A title stands here only where one was given, not the name the list makes up.
    const bool titled = (info && !info->title.empty()) || (fileTags && !fileTags->title.empty());
    line("Title", titled ? details.title : std::string_view());
    line("Artist", details.artist);
    line("Album", details.album);
    // A negative length means unknown and becomes an empty value, which adds no line.
    const std::string length = details.lengthMs < 0 ? std::string() : LengthText(details.lengthMs);
    line("Length", length);
    return tip;
}

void ShowListItemTip(QAbstractItemView* view, const QPoint& position) {
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid()) {
        view->setToolTip(QString());
        return;
    }
    const QVariant tip = index.data(Qt::ToolTipRole);
    view->setToolTip(tip.isValid() ? tip.toString() : index.data().toString());
}

bool ShowOwnToolTip(QAbstractItemView* view, QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return false;
    }
    if (view->toolTip().isEmpty()) {
        // Hides a tip still on screen from an entry the mouse has left.
        QToolTip::hideText();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), view->toolTip(),
                           view->viewport());
    }
    return true;
}

} // namespace listora
