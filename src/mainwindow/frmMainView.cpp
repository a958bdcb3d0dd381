// The main window's layout, player view and stacking.
#include "frmMain.h"

#include "FileNameBox.h"
#include "FilterBox.h"
#include "Layout.h"
#include "PlaylistModel.h"
#include "PlaylistView.h"
#include "RuntimeError.h"
#include "StatusLine.h"
#include "TopMost.h"
#include "Twips.h"

#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QToolBar>

#include <algorithm>

namespace listora {

namespace {

// At 200 ms, batches of tags bring about five recounts a second at most.
constexpr int kStatusDelayWhileReading = 200; // milliseconds

} // namespace

double frmMain::TwipsX(int pixels) const {
    return PixelsToTwips(pixels, dpiX_);
}

double frmMain::TwipsY(int pixels) const {
    return PixelsToTwips(pixels, dpiY_);
}

int frmMain::PixelsX(double twips) const {
    return TwipsToPixels(twips, dpiX_);
}

int frmMain::PixelsY(double twips) const {
    return TwipsToPixels(twips, dpiY_);
}

// The outer sizes count the window's frame, while width() and height() leave it out.
double frmMain::OuterWidthTwips() const {
    return TwipsX(frameGeometry().width());
}

double frmMain::OuterHeightTwips() const {
    return TwipsY(frameGeometry().height());
}

double frmMain::WindowWidthTwips() const {
    return TwipsX(width());
}

double frmMain::WindowHeightTwips() const {
    return TwipsY(height());
}

void frmMain::SetWindowSizeTwips(double width, double height) {
    resize(PixelsX(width), PixelsY(height));
}

// resize() takes the size without the frame, so the frame's share comes off first: with 816 pixels
// outside and 800 inside, the frame is 16, and an outer width of 1000 becomes resize(984).
void frmMain::SetOuterSizeTwips(double width, double height) {
    const int frameWidth = frameGeometry().width() - this->width();
    const int frameHeight = frameGeometry().height() - this->height();
    resize(PixelsX(width) - frameWidth, PixelsY(height) - frameHeight);
}

double frmMain::MinimumWidthTwips() const {
    // A font larger than the design's may need more room for the menu bar's items.
    const int menuWidth = menuBar()->sizeHint().width() + frameGeometry().width() - width();
    return std::max(MinimumOuterWidth(PlayerViewChecked()), TwipsX(menuWidth));
}

// The menu item's mark is the state itself: the minimum width and the layout both read it here.
bool frmMain::PlayerViewChecked() const {
    return mnuViewComponents[ViewItem::ShowPlayer]->isChecked();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A minimized window refuses size changes; its next restore lays everything out again.
    if (isMinimized()) {
        return;
    }
    const double minWidth = MinimumWidthTwips();
    // Half a pixel of slack (7.5 twips at 96 dpi) absorbs the rounding between twips and whole
    // pixels. Without it, a window already set to its minimum could measure slightly under it and
    // be resized again from its own resize event.
    if (OuterWidthTwips() < minWidth - TwipsX(1) / 2) {
        SetOuterSizeTwips(minWidth, OuterHeightTwips());
    }
    if (OuterHeightTwips() < kMinOuterHeight - TwipsY(1) / 2) {
        SetOuterSizeTwips(OuterWidthTwips(), kMinOuterHeight);
    }
    ResizeControls();
}

void frmMain::ResizeControls() {
    try {
        // The qualified name picks the namespace's function; a plain ResizeControls would find
        // this method. Sizes go in as twips, and the results are left in controls_.
        listora::ResizeControls(controls_, TwipsX(centralWidget()->width()),
                                TwipsY(centralWidget()->height()), PlayerViewChecked());
    } catch (const RuntimeError&) {
        // The layout stops at its first refused size; nothing is reported.
    }
    // Runs after a refused size too, placing the widgets by whatever controls_ holds at that
    // point.
    ApplyControlsGeometry();
}

void frmMain::ApplyControlsGeometry() {
    tbrToolBar->setGeometry(0, 0, centralWidget()->width(), tbrToolBar->height());
    txtFileName->resize(PixelsX(controls_.fileNameWidth), txtFileName->height());
    QRect list(PixelsX(controls_.listLeft), PixelsY(controls_.listTop),
               PixelsX(controls_.listWidth), PixelsY(controls_.listHeight));
    if (txtFilter->isVisible()) {
        // The filter box takes the top of the list's place while it is open.
        const int boxHeight = txtFilter->sizeHint().height();
        txtFilter->setGeometry(list.left(), list.top(), list.width(), boxHeight);
        // setTop leaves the bottom edge where it is, so the list gets shorter instead of moving:
        // top 100 and height 400 with a box of 24 become top 126 and height 374.
        list.setTop(list.top() + boxHeight + 2);
    }
    // Both views get the same place, the hidden one included, so switching between them needs no
    // new layout.
    lstPlayListView->setGeometry(list);
    lstDetailsView->setGeometry(list);
    mpPlayerArea->setGeometry(PixelsX(controls_.playerLeft), PixelsY(controls_.playerTop),
                              PixelsX(controls_.playerWidth), PixelsY(controls_.playerHeight));
}

// Keeps the menu item and the tool button in step; the window's size and the player area are left
// to the caller.
void frmMain::SetPlayerView(bool shown) {
    mnuViewComponents[ViewItem::ShowPlayer]->setChecked(shown);
    ToolAction(ToolPosition::ToggleView)->setChecked(shown);
}

void frmMain::TogglePlayerView() {
    const bool shown = !PlayerViewChecked();
    // The mark changes before the size, because the resize event that follows reads it for the
    // minimum width and the layout.
    SetPlayerView(shown);
    // Taken before the resize, which lays the controls out again and may change playerWidth.
    const double change = controls_.playerWidth + kLayoutMargin;
    SetOuterSizeTwips(OuterWidthTwips() + (shown ? change : -change), OuterHeightTwips());
    mpPlayerArea->setVisible(shown);
}

QAbstractItemView* frmMain::ShownPlaylistView() const {
    if (mnuViewComponents[ViewItem::ShowDetails]->isChecked()) {
        return lstDetailsView;
    }
    return lstPlayListView;
}

void frmMain::ToggleDetailsView() {
    // Fetched before the mark changes, since ShownPlaylistView goes by that mark; the same call
    // below then gives the other view.
    QAbstractItemView* before = ShownPlaylistView();
    const bool details = !mnuViewComponents[ViewItem::ShowDetails]->isChecked();
    mnuViewComponents[ViewItem::ShowDetails]->setChecked(details);
    QAbstractItemView* after = ShownPlaylistView();
    playlistModel_->SetMarkInFileColumn(!details);
    after->setVisible(true);
    // The focus moves while the old view is still visible: hiding a focused widget makes Qt pass
    // the focus on by itself, and hasFocus() would no longer tell.
    if (before->hasFocus()) {
        after->setFocus();
    }
    before->setVisible(false);
    // The label's shortcut key has to lead to the view now on screen.
    Label1->setBuddy(after);
    if (after->currentIndex().isValid()) {
        after->scrollTo(after->currentIndex());
    }
}

void frmMain::OpenFilter() {
    if (!txtFilter->isVisible()) {
        // Shown before the layout, which makes room for the box only if it is visible. CloseFilter
        // hides it before the layout for the same reason.
        txtFilter->show();
        ApplyControlsGeometry();
    }
    txtFilter->setFocus();
    // With the old text selected, typing replaces it, also when the box was already open.
    txtFilter->selectAll();
}

void frmMain::CloseFilter() {
    txtFilter->clear(); // every entry shows again, the selection as it was
    txtFilter->hide();
    ApplyControlsGeometry();
    QAbstractItemView* view = ShownPlaylistView();
    view->setFocus();
    if (view->currentIndex().isValid()) {
        view->scrollTo(view->currentIndex());
    }
}

void frmMain::PlayFirstShown() {
    if (playlistModel_->rowCount() > 0) {
        // The model's first row need not be the list's first entry while a filter is set, so the
        // row is turned into an entry first.
        editor_->PlayEntryAt(playlistModel_->EntryAt(0));
    }
}

void frmMain::TakeTags(const std::vector<TagResult>& results) {
    if (editor_->TakeTags(results)) {
        playlistModel_->TagsChanged();
        // Batches come many a second while a long list is read: its total is counted again a
        // few times a second, not after each.
        if (!statusUpdate_.isActive()) {
            // A running timer is not started again: batches at 0, 50 and 100 ms share one update
            // at 200 ms, where restarting would put it off for as long as batches kept coming.
            statusUpdate_.start(kStatusDelayWhileReading);
        }
    }
}

void frmMain::UpdateStatusLine() {
    const EntryList& list = editor_->PlayList();
    const TagStore& tags = editor_->Tags();
    // With none or one selected, only the count is passed on and no second pass over the list is
    // made.
    const LengthTotal selected = list.SelCount() > 1 ? TotalLength(list, tags, pathStyle_, true)
                                                     : LengthTotal{list.SelCount(), 0, false};
    lblStatus->setText(StatusLineText(TotalLength(list, tags, pathStyle_, false), selected));
}

void frmMain::ToggleAlwaysOnTop() {
    View_OnTop = ViewItem::AlwaysOnTop;
    QAction* item = mnuViewComponents[ViewItem::AlwaysOnTop];
    // Read once before the mark changes, so that the mark and the window get the same new state.
    const bool onTop = !item->isChecked();
    item->setChecked(onTop);
    SetTopMost(this, onTop);
}

} // namespace listora
