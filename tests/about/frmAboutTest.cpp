#include "frmAbout.h"
#include "FakeMainWindow.h"
#include "RuntimeError.h"
#include "Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace listora::test {
namespace {

bool OnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Runs `whileOpen` on the About window once its modal loop runs; `open` shows it modally and
// returns when it has been closed. A window left open by `whileOpen` is a failure and is closed
// so the test cannot hang.
void WhileModal(const std::function<void()>& open,
                const std::function<void(frmAbout&)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* about = qobject_cast<frmAbout*>(modal);
        if (!about) {
            ADD_FAILURE() << "no About window is the active modal window";
            if (modal) {
                modal->close();
            }
            return;
        }
        whileOpen(*about);
        ran = true;
        if (about->isVisible()) {
            ADD_FAILURE() << "the About window is still open";
            about->done(QDialog::Rejected);
        }
    });
    open();
    EXPECT_TRUE(ran);
}

TEST(frmAbout, ShowsTitleVersionAndDescription) {
    FakeMainWindow main;
    frmAbout about(main, &main);

    EXPECT_EQ(about.windowTitle().toStdString(), "About Listora 1.4");
    EXPECT_EQ(about.lblVersion->text().toStdString(), "Version 1.4");
    EXPECT_EQ(about.lblTitle->text().toStdString(), "Listora ");
    EXPECT_TRUE(about.lblTitle->font().bold());
    // 12 points beside the design's 8, at any size.
    EXPECT_DOUBLE_EQ(about.lblTitle->font().pointSizeF(), 1.5 * about.font().pointSizeF());
    EXPECT_EQ(about.lblTitle->font().families().value(0).toStdString(), "MS Sans Serif");
    // Plain text, no buddy: the label shows its text exactly as set.
    EXPECT_EQ(about.lblDescription->textFormat(), Qt::PlainText);
    EXPECT_EQ(about.lblDescription->text().toStdString(),
              "This Product enables you to easily manipulate your playlists in an easy & "
              "effective way: Open  them, Change their order, Add files to them, Remove files "
              "from them,Search for files on your computer in a specific folder,etc....");
    // The whole description shows in the label's box, whatever face stands in for the font.
    EXPECT_LE(about.lblDescription->heightForWidth(about.lblDescription->width()),
              about.lblDescription->height());
    EXPECT_EQ(about.cmdOK->text().toStdString(), "OK");
    EXPECT_FALSE(about.picIcon->pixmap().isNull());
    EXPECT_EQ(about.picIcon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
}

TEST(frmAbout, IsAFixedDialogCentredOnTheMainWindow) {
    // In the design's 8 points the window has the design's size, or grows for its text.
    const QFont before = QApplication::font();
    QFont small = before;
    small.setPointSize(8);
    QApplication::setFont(small);
    FakeMainWindow main;
    frmAbout about(main, &main);
    QApplication::setFont(before);
    const QSize expected(TwipsToPixels(4890, about.logicalDpiX()),
                         TwipsToPixels(2865, about.logicalDpiY()));

    WhileModal([&] { about.exec(); },
               [&](frmAbout& open) {
                   // A stand-in face wider than the design's makes the description take
                   // more lines, and the window grows downwards for them.
                   EXPECT_EQ(open.width(), expected.width());
                   EXPECT_GE(open.height(), expected.height());
                   EXPECT_LE(open.height(),
                             expected.height() + 2 * open.lblDescription->fontMetrics().height());
                   EXPECT_EQ(open.minimumSize(), open.maximumSize());
                   EXPECT_FALSE(open.windowFlags() &
                                (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                   EXPECT_TRUE(open.rect().contains(open.cmdOK->geometry()));
                   EXPECT_TRUE(open.cmdOK->isDefault());
                   const QPoint offset =
                       open.frameGeometry().center() - main.frameGeometry().center();
                   EXPECT_LE(offset.manhattanLength(), 2);
                   open.accept();
               });
}

enum class Way { OkButton, Enter, Esc, TitleBarClose };

void CloseBy(Way way, frmAbout& about) {
    switch (way) {
    case Way::OkButton:
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        break;
    case Way::Enter:
        QTest::keyClick(about.windowHandle(), Qt::Key_Return);
        break;
    case Way::Esc:
        QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
        break;
    case Way::TitleBarClose:
        about.windowHandle()->close();
        break;
    }
}

class frmAboutClosing : public ::testing::TestWithParam<std::tuple<Way, bool>> {};

// Checked: the About window takes the topmost state while open and gives it back on closing,
// and the main window keeps its native window throughout, never hidden and shown again (a new
// native window would leave a playing video dark).
TEST_P(frmAboutClosing, ClosesAndGivesTheTopmostStateBack) {
    const auto [way, alwaysOnTop] = GetParam();
    FakeMainWindow main;
    main.alwaysOnTop = alwaysOnTop;
    main.setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
    main.show();
    main.shows = 0;
    const QWindow* native = main.windowHandle();

    frmAbout about(main, &main);
    WhileModal([&] { about.exec(); },
               [&](frmAbout& open) {
                   EXPECT_FALSE(OnTop(main));
                   EXPECT_EQ(OnTop(open), alwaysOnTop);
                   CloseBy(way, open);
               });

    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(OnTop(main), alwaysOnTop);
    EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), alwaysOnTop);
    EXPECT_FALSE(OnTop(about));
    EXPECT_EQ(main.windowHandle(), native);
    EXPECT_EQ(main.shows, 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Way, bool>>& info) {
    static const char* const names[] = {"OkButton", "Enter", "Esc", "TitleBarClose"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "_AlwaysOnTop" : "_NotOnTop");
}

INSTANTIATE_TEST_SUITE_P(AllWays, frmAboutClosing,
                         ::testing::Combine(::testing::Values(Way::OkButton, Way::Enter, Way::Esc,
                                                              Way::TitleBarClose),
                                            ::testing::Bool()),
                         CaseName);

TEST(ShowAbout, LoadsAtEachOpeningAndDestroysTheWindowOnClosing) {
    FakeMainWindow main;
    main.alwaysOnTop = true;
    main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    main.show();

    WhileModal([&] { ShowAbout(main); },
               [&](frmAbout& open) {
                   EXPECT_EQ(open.parentWidget(), &main);
                   EXPECT_TRUE(OnTop(open));
                   open.cmdOK->click();
               });
    EXPECT_TRUE(main.findChildren<frmAbout*>().isEmpty());
    EXPECT_TRUE(OnTop(main));

    // Always On Top switched off since: the earlier take-over leaves no trace.
    main.alwaysOnTop = false;
    main.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    main.show();
    main.shows = 0;
    WhileModal([&] { ShowAbout(main); },
               [&](frmAbout& open) {
                   EXPECT_FALSE(OnTop(open));
                   open.cmdOK->click();
               });
    EXPECT_TRUE(main.findChildren<frmAbout*>().isEmpty());
    EXPECT_FALSE(OnTop(main));
    EXPECT_EQ(main.shows, 0);
}

} // namespace
} // namespace listora::test
