#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace listora;

namespace {

struct SeenBox {
    bool shown = false;
    QWidget* owner = nullptr;
    bool onTop = false;
};

// Answers the next box with OK once it shows, noting whom it opened over.
void AnswerNextBox(QObject* context, SeenBox& seen) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        timer->stop();
        seen = {true, box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        box->button(QMessageBox::Ok)->click();
    });
    timer->start(5);
}

} // namespace

// A box asked for by the main window while a modal child window is open (which may hold the above
// state) opens over that child, kept above as it is, so that the user can see and answer it.
TEST(QtMessageBoxesTest, OpenOverTheOpenModalWindowAndKeepItsAboveState) {
    for (const bool childOnTop : {true, false}) {
        SCOPED_TRACE(childOnTop ? "child on top" : "child not on top");
        QWidget main;
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QDialog child(&main);
        child.setWindowFlag(Qt::WindowStaysOnTopHint, childOnTop);
        child.setModal(true);
        child.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&child));

        QtMessageBoxes boxes(&main);
        SeenBox seen;
        AnswerNextBox(&child, seen);
        EXPECT_EQ(boxes.Show("Cannot decode this file\r\n/music/a.mp3", "Play Error",
                             MsgButtons::Ok, MsgIcon::Error),
                  MsgAnswer::Ok);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.owner, &child);
        EXPECT_EQ(seen.onTop, childOnTop);
    }
}
