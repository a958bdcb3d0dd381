#pragma once

#include <string>
#include <vector>

class QWidget;

namespace listora {

// What a child window (the search, About) reaches in the main window: its window, its "Always
// On Top" check mark for the stacking hand-over, the default folder, and the one way to put
// entries in the playlist. The playlist and the document stay with the main window's editor.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual QWidget* MainWindow() = 0;
    virtual bool AlwaysOnTopChecked() const = 0;
    // The folder the file dialogs and the search start in.
    virtual std::string DefaultDir() const = 0;
    // Appends the paths to the playlist as one undoable step. What entered stays when a name
    // is refused or the list fills up; that failure is thrown afterwards.
    virtual void AddEntries(const std::vector<std::string>& paths) = 0;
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
