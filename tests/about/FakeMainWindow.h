#pragma once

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
    bool AlwaysOnTopChecked() const override { return alwaysOnTop; }
    std::string DefaultDir() const override { return {}; }
    void AddEntries(const std::vector<std::string>&) override {}

    bool alwaysOnTop = false;
    int shows = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show) {
            ++shows;
        }
        return QWidget::event(e);
    }
};

} // namespace listora::test
