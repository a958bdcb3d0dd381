#include "PlaylistView.h"

#include "FileNameBox.h"
#include "ListItemTip.h"
#include "PlaylistModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace listora {

template <class Base>
PlaylistViewOf<Base>::PlaylistViewOf(QWidget* parent)
    : Base(parent), signals_(new PlaylistViewSignals(this)) {
    this->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows, in both views: they share one selection of the entries.
    this->setSelectionBehavior(QAbstractItemView::SelectRows);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->setMouseTracking(true);
    // Drops arrive at the viewport; the view hands them on itself, so the model takes none.
    this->viewport()->setAcceptDrops(true);
    this->setDragEnabled(true);
    this->setDropIndicatorShown(true); // shown for entries dragged inside the list only
    this->setIconSize(QSize(12, 12));  // the playing entry's picture
}

template <class Base> std::unique_ptr<QMimeData> PlaylistViewOf<Base>::DraggedEntries() const {
    // Names the list's model in this process, so that only drags of its own entries move them,
    // from whichever of its views they start.
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(PlaylistModel::kEntriesMimeType),
                  QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                      QByteArray::number(reinterpret_cast<quintptr>(this->model())));
    return mime;
}

template <class Base> bool PlaylistViewOf<Base>::IsOwnDrag(const QDropEvent* event) const {
    const QString type = QString::fromLatin1(PlaylistModel::kEntriesMimeType);
    return event->mimeData()->hasFormat(type) &&
           event->mimeData()->data(type) == DraggedEntries()->data(type);
}

template <class Base> void PlaylistViewOf<Base>::startDrag(Qt::DropActions) {
    auto* drag = new QDrag(this);
    drag->setMimeData(DraggedEntries().release());
    drag->exec(Qt::MoveAction);
}

template <class Base> void PlaylistViewOf<Base>::ShowListItemTip(const QPoint& position) {
    listora::ShowListItemTip(this, position);
}

template <class Base>
void PlaylistViewOf<Base>::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!this->isVisible()) {
        // Nothing to repaint in a hidden view; the tree's repaint of the whole row would lay out
        // every row of the list, and keep that layout, only to find them off screen.
        this->QAbstractItemView::currentChanged(current, previous);
        return;
    }
    // Only the user's own moves of the focus scroll the list: when the program moves it (a
    // rebuild puts the caret back on the first entry) the view stays where the user left it.
    const auto* playlist = qobject_cast<const PlaylistModel*>(this->model());
    if (playlist && playlist->Syncing() && this->hasAutoScroll()) {
        this->setAutoScroll(false);
        Base::currentChanged(current, previous);
        this->setAutoScroll(true);
        return;
    }
    Base::currentChanged(current, previous);
}

template <class Base> void PlaylistViewOf<Base>::mouseMoveEvent(QMouseEvent* event) {
    ShowListItemTip(event->position().toPoint());
    Base::mouseMoveEvent(event);
}

template <class Base> void PlaylistViewOf<Base>::ForgetTip() {
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

template <class Base>
void PlaylistViewOf<Base>::rowsInserted(const QModelIndex& parent, int start, int end) {
    ForgetTip();
    Base::rowsInserted(parent, start, end);
}

template <class Base>
void PlaylistViewOf<Base>::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    ForgetTip();
    Base::rowsAboutToBeRemoved(parent, start, end);
}

template <class Base> void PlaylistViewOf<Base>::reset() {
    ForgetTip();
    Base::reset();
}

template <class Base> bool PlaylistViewOf<Base>::viewportEvent(QEvent* event) {
    return ShowOwnToolTip(this, event) || Base::viewportEvent(event);
}

template <class Base> void PlaylistViewOf<Base>::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool playKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (playKey) {
        event->accept();
        if (!(event->modifiers() & Qt::AltModifier)) {
            emit signals_->PlayRequested();
        }
        return;
    }
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit signals_->RemoveRequested();
        return;
    }
    Base::keyPressEvent(event);
}

template <class Base> void PlaylistViewOf<Base>::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit signals_->PopUpRequested(event->globalPosition().toPoint());
        return;
    }
    Base::mousePressEvent(event);
}

template <class Base> void PlaylistViewOf<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
    Base::mouseDoubleClickEvent(event);
    emit signals_->PlayRequested();
}

template <class Base> void PlaylistViewOf<Base>::dragEnterEvent(QDragEnterEvent* event) {
    if (IsOwnDrag(event)) {
        Base::dragEnterEvent(event);
        return;
    }
    AcceptFileDrag(event);
}

template <class Base> void PlaylistViewOf<Base>::dragMoveEvent(QDragMoveEvent* event) {
    if (IsOwnDrag(event)) {
        Base::dragMoveEvent(event); // places the drop indicator
        return;
    }
    AcceptFileDrag(event);
}

template <class Base> void PlaylistViewOf<Base>::dropEvent(QDropEvent* event) {
    if (IsOwnDrag(event)) {
        // Before the entry under the pointer, or after it in its lower half.
        const QPoint position = event->position().toPoint();
        const QModelIndex target = this->indexAt(position);
        int row = this->model()->rowCount();
        if (target.isValid()) {
            row = target.row() + (position.y() >= this->visualRect(target).center().y() ? 1 : 0);
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        this->setState(QAbstractItemView::NoState);
        this->viewport()->update();
        emit signals_->EntriesDropped(row);
        return;
    }
    const std::vector<std::string> paths = TakeDroppedFiles(event);
    if (!paths.empty()) {
        emit signals_->FilesDropped(paths);
    }
}

template class PlaylistViewOf<QListView>;
template class PlaylistViewOf<QTreeView>;

namespace {

// The size of every row of the path list: the widest entry's, drawn bold with the play picture
// as the playing entry is, so that whichever entry plays shows whole.
class WidestRowDelegate final : public QStyledItemDelegate {
public:
    explicit WidestRowDelegate(PlaylistView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int widest = view_->WidestRow();
        const QModelIndex sample = widest >= 0 ? index.siblingAtRow(widest) : index;
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, sample);
        shown.font.setBold(true);
        shown.fontMetrics = QFontMetrics(shown.font);
        shown.features |= QStyleOptionViewItem::HasDecoration;
        shown.decorationSize = view_->iconSize();
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &shown, QSize(), widget);
    }

private:
    PlaylistView* view_;
};

} // namespace

PlaylistView::PlaylistView(QWidget* parent)
    : PlaylistViewOf<QListView>(parent), estimate_(std::make_unique<EntryWidthEstimate>(font())),
      widths_([this](int row) { return MeasureRow(row); }) {
    setUniformItemSizes(true); // keeps 32,767 entries quick to lay out and scroll
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new WidestRowDelegate(this));
}

PlaylistView::~PlaylistView() = default;

float PlaylistView::MeasureRow(int row) const {
    if (playlist_) {
        return (*estimate_)(playlist_->EntryBytesAt(row));
    }
    return static_cast<float>(
        fontMetrics().horizontalAdvance(model()->index(row, 0).data().toString()));
}

int PlaylistView::WidestRow() const {
    return widths_.Widest();
}

void PlaylistView::setModel(QAbstractItemModel* model) {
    playlist_ = qobject_cast<const PlaylistModel*>(model);
    PlaylistViewOf<QListView>::setModel(model);
    widths_.Reset(model ? model->rowCount() : 0);
}

void PlaylistView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    // Only a new text can change a row's width; the rows keep their size until it changes.
    if (topLeft.column() == 0 && (roles.isEmpty() || roles.contains(Qt::DisplayRole))) {
        const float before = widths_.WidestWidth();
        widths_.Changed(topLeft.row(), bottomRight.row());
        if (widths_.WidestWidth() != before) {
            scheduleDelayedItemsLayout();
        }
    }
    PlaylistViewOf<QListView>::dataChanged(topLeft, bottomRight, roles);
}

void PlaylistView::rowsInserted(const QModelIndex& parent, int start, int end) {
    widths_.Inserted(start, end);
    PlaylistViewOf<QListView>::rowsInserted(parent, start, end);
}

void PlaylistView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    widths_.Removed(start, end);
    PlaylistViewOf<QListView>::rowsAboutToBeRemoved(parent, start, end);
}

void PlaylistView::reset() {
    widths_.Reset(model() ? model()->rowCount() : 0);
    PlaylistViewOf<QListView>::reset();
}

void PlaylistView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        estimate_ = std::make_unique<EntryWidthEstimate>(font());
        widths_.Reset(model() ? model()->rowCount() : 0);
        scheduleDelayedItemsLayout();
    }
    PlaylistViewOf<QListView>::changeEvent(event);
}

PlaylistDetailsView::PlaylistDetailsView(QWidget* parent) : PlaylistViewOf<QTreeView>(parent) {
    setUniformRowHeights(true); // keeps 32,767 entries quick to lay out and scroll
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    header()->setSectionsMovable(true);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this,
            &PlaylistDetailsView::ShowHeaderMenu);
}

void PlaylistDetailsView::ArrangeColumns() {
    // The file's path stands last; the mark, number and length take what they need.
    QHeaderView* columns = header();
    columns->moveSection(columns->visualIndex(PlaylistColumn::File),
                         PlaylistColumn::ColumnCount - 1);
    const struct {
        int column;
        int width;
    } widths[] = {{PlaylistColumn::Playing, 22}, {PlaylistColumn::Number, 36},
                  {PlaylistColumn::Title, 170},  {PlaylistColumn::Artist, 120},
                  {PlaylistColumn::Album, 120},  {PlaylistColumn::Length, 52}};
    for (const auto& w : widths) {
        columns->resizeSection(w.column, w.width);
    }
    columns->setStretchLastSection(true);
}

void PlaylistDetailsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int across = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}

void PlaylistDetailsView::keyboardSearch(const QString& search) {
    if (search.isEmpty() || !model() || model()->rowCount() == 0) {
        return;
    }
    // As the views do for their own column: keys typed in quick succession make one text, and
    // the same letter again steps on to the next match.
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    sinceTyped_.start();
    const bool sameLetter = typed_.size() == 1 && search == typed_;
    if (!sameLetter) {
        typed_ += search;
    }
    const int rows = model()->rowCount();
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    const int first = sameLetter || typed_.size() == 1 ? current + 1 : current;
    const QModelIndexList found =
        model()->match(model()->index(first % rows, PlaylistColumn::Title), Qt::DisplayRole, typed_,
                       1, Qt::MatchStartsWith | Qt::MatchWrap);
    if (!found.isEmpty()) {
        const QModelIndex row = model()->index(found.first().row(), PlaylistColumn::File);
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    }
}

QByteArray PlaylistDetailsView::HeaderState() const {
    return header()->saveState();
}

bool PlaylistDetailsView::RestoreHeaderState(const QByteArray& state) {
    const QByteArray before = header()->saveState();
    if (!header()->restoreState(state) || header()->count() != PlaylistColumn::ColumnCount ||
        header()->hiddenSectionCount() == header()->count()) {
        header()->restoreState(before);
        return false;
    }
    return true;
}

void PlaylistDetailsView::ShowHeaderMenu(const QPoint& position) {
    HeaderMenu()->exec(header()->mapToGlobal(position));
}

std::unique_ptr<QMenu> PlaylistDetailsView::HeaderMenu() {
    auto menu = std::make_unique<QMenu>(this);
    QHeaderView* columns = header();
    for (int visual = 0; visual < columns->count(); ++visual) {
        const int column = columns->logicalIndex(visual);
        QString caption = model()->headerData(column, Qt::Horizontal).toString();
        if (caption.isEmpty()) {
            caption = QStringLiteral("Now Playing");
        }
        QAction* item = menu->addAction(caption);
        item->setCheckable(true);
        item->setChecked(!columns->isSectionHidden(column));
        // The last column shown stays: a view without columns shows nothing to click on.
        item->setEnabled(columns->isSectionHidden(column) ||
                         columns->count() - columns->hiddenSectionCount() > 1);
        connect(item, &QAction::toggled, this,
                [columns, column](bool shown) { columns->setSectionHidden(column, !shown); });
    }
    return menu;
}

} // namespace listora
