#include "ResultList.h"

#include "ListItemTip.h"

#include <QMouseEvent>

namespace listora {

namespace {

constexpr int kBytesRole = Qt::UserRole;

} // namespace

ResultList::ResultList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps a full list of 32,767 entries quick to lay out
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setMouseTracking(true);
}

void ResultList::AddPath(const std::string& path) {
    const QByteArray bytes(path.data(), qsizetype(path.size()));
    auto* item = new QListWidgetItem(QString::fromUtf8(bytes));
    item->setData(kBytesRole, bytes);
    addItem(item);
}

std::string ResultList::PathAt(int row) const {
    return item(row)->data(kBytesRole).toByteArray().toStdString();
}

void ResultList::ShowListItemTip(const QPoint& position) {
    listora::ShowListItemTip(this, position);
}

void ResultList::mouseMoveEvent(QMouseEvent* event) {
    ShowListItemTip(event->position().toPoint());
    QListWidget::mouseMoveEvent(event);
}

bool ResultList::viewportEvent(QEvent* event) {
    return ShowOwnToolTip(this, event) || QListWidget::viewportEvent(event);
}

} // namespace listora
