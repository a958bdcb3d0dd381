#pragma once

#include "EditorOnFakes.h"
#include "MainWindowLink.h"

#include <QWidget>

namespace listora::test {

// What the search window reaches of the main window: a window, the Always On Top check mark
// (under the test's control), and a real editor on fake services that owns the playlist.
class FakeMainWindow final : public MainWindowLink, public EditorOnFakes {
public:
    QWidget* MainWindow() override { return &window; }
    bool AlwaysOnTopChecked() const override { return alwaysOnTop; }
    std::string DefaultDir() const override { return editor.Document().strDefaultDir; }
    void AddEntries(const std::vector<std::string>& paths) override {
        editor.AddEntries(paths, PlaylistEditor::AfterAdding::Nothing);
    }

    QWidget window;
    bool alwaysOnTop = false;
};

} // namespace listora::test
