#pragma once

#include "DocumentState.h"
#include "EntryList.h"
#include "MainWindowLink.h"

#include <QEvent>
#include <QWidget>

namespace listora::test {

// A shown plain window standing in for the main window, with the "Always On Top" check mark
// under the test's control. It counts how often it is shown again, which a change of its
// stacking must not do.
class FakeMainWindow final : public QWidget, public MainWindowLink {
public:
    FakeMainWindow() {
        setGeometry(200, 150, 600, 400);
        show();
        shows = 0;
    }

    QWidget* MainWindow() override { return this; }
    EntryList& PlayList() override { return list; }
    DocumentState& Document() override { return doc; }
    bool ViewItemChecked(int16_t index) const override {
        return index == doc.View_OnTop && alwaysOnTop;
    }

    bool alwaysOnTop = false;
    int shows = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show) {
            ++shows;
        }
        return QWidget::event(e);
    }

private:
    EntryList list;
    DocumentState doc;
};

} // namespace listora::test
