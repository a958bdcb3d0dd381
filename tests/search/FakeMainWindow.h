#pragma once

#include "DocumentState.h"
#include "EntryList.h"
#include "MainWindowLink.h"

#include <QWidget>

namespace listora::test {

// The parts of the main window the search window reaches: a window, the playlist, the document
// fields and the Always On Top check mark (View menu index 10).
class FakeMainWindow final : public MainWindowLink {
public:
    QWidget* MainWindow() override { return &window; }
    EntryList& PlayList() override { return playList; }
    DocumentState& Document() override { return doc; }
    bool ViewItemChecked(int16_t index) const override { return index == 10 && alwaysOnTop; }

    QWidget window;
    EntryList playList;
    DocumentState doc;
    bool alwaysOnTop = false;
};

} // namespace listora::test
