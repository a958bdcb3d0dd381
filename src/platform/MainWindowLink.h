#pragma once

#include <cstdint>
#include <memory>

class QWidget;

namespace listora {

class EntryList;
struct DocumentState;

// What the search and About windows reach in the main window: its window, the playlist, the
// public document fields and the check marks of its View menu.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual QWidget* MainWindow() = 0;
    virtual EntryList& PlayList() = 0;
    virtual DocumentState& Document() = 0;
    virtual bool ViewItemChecked(int16_t index) const = 0;
    // Holds the playlist's view refresh back until the returned object is released, so that
    // adding many entries refreshes the view once.
    virtual std::shared_ptr<void> HoldPlayListRefresh() { return nullptr; }
};

// The hand-over of the topmost state: a child window that opens while the main window's
// "Always On Top" item is checked takes the state over, and gives it back when it closes.
class TopMostHandOver {
public:
    void AdjustOnTop(bool boolOpening, MainWindowLink& main, QWidget* child);
    bool Taken() const { return boolOnTopTaken_; }

private:
    bool boolOnTopTaken_ = false;
};

} // namespace listora
