#pragma once

#include <memory>
#include <string>

namespace listora {

// What the playlist editor asks of the window that shows it.
class EditorView {
public:
    virtual ~EditorView() = default;
    // Holds the list's view back until the returned object is released, so that a command
    // that changes many entries redraws once.
    virtual std::shared_ptr<void> HoldRefresh() = 0;
    virtual void ShowFileName(const std::string& text) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    // Scrolls the entry at `row` into view.
    virtual void Reveal(int row) = 0;
    // Scrolls as little as needed to bring the entries `from` to `to` into view; where they do
    // not all fit, `to` is the one shown.
    virtual void RevealRange(int from, int to) {
        Reveal(from);
        Reveal(to);
    }
    // The player dropped its file without the list changing.
    virtual void PlayingMayHaveChanged() = 0;
    // Entries arrived or came back: look for the ones whose file is missing.
    virtual void CheckMissingFiles() = 0;
    // Whether Undo and Redo can act changed.
    virtual void ShowUndoRedo(bool canUndo, bool canRedo) = 0;
};

} // namespace listora
