/*
 * Drives the real QFileDialog behind QtFileDialog the way a user would. ShowOpen and ShowSave
 * block in a modal loop, so a test first queues its actions with WhenShown, then makes the call; a
 * timer inside that loop runs the actions, which must close the dialog so that the call returns
 * and FileName can be checked. The helpers find child widgets by the object names QFileDialog
 * gives them, so they need Qt's own dialog and not a native one. A watchdog closes what a failed
 * step leaves open.
 */
#include "QtFileDialog.h"
#include "RuntimeError.h"
#include "TestEnv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace listora;
using namespace std::string_literals;

namespace {

constexpr int kTimeoutMs = 5000;

// FileName holds a path as the bytes the file system uses, so expected paths go through
// QFile::encodeName instead of assuming UTF-8.
std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QPushButton* ButtonOfRole(QFileDialog& dialog, QDialogButtonBox::ButtonRole role) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == role) {
            return qobject_cast<QPushButton*>(button);
        }
    }
    return nullptr;
}

// Typing happens with the focus in the file-name box, where QFileDialog follows the text.
void TypeName(QFileDialog& dialog, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    dialog.activateWindow();
    // A widget gets the keyboard focus only once its window is active, so setFocus has to wait for
    // that.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    edit->setText(text);
}

// Presses Open or Save the way a user does; a disabled button takes no click.
void PressAccept(QFileDialog& dialog) {
    QPushButton* button = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole);
    EXPECT_TRUE(button->isEnabled());
    button->click();
}

QAbstractItemView& FileView(QFileDialog& dialog) {
    return *dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
}

// Gives an invalid index while the name is not listed, so the listing has to be waited for first.
QModelIndex RowNamed(QFileDialog& dialog, const QString& name) {
    const QAbstractItemView& view = FileView(dialog);
    const QModelIndex root = view.rootIndex();
    for (int row = 0; row < view.model()->rowCount(root); ++row) {
        const QModelIndex index = view.model()->index(row, 0, root);
        if (index.data().toString() == name) {
            return index;
        }
    }
    return {};
}

QStringList Listed(QFileDialog& dialog) {
    const QAbstractItemView& view = FileView(dialog);
    const QModelIndex root = view.rootIndex();
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(root); ++row) {
        names << view.model()->index(row, 0, root).data().toString();
    }
    // Sorted by character code, so the view's own order does not matter and capitals come first:
    // LIST.M3U before a.m3u.
    names.sort();
    return names;
}

// The folder is read in the background: waits until the view lists `names` and returns what it
// lists then.
QStringList WaitForListing(QFileDialog& dialog, QStringList names) {
    names.sort();
    // On a timeout the actual listing is returned, so the caller's comparison fails showing what
    // was there.
    return QTest::qWaitFor([&] { return Listed(dialog) == names; }, kTimeoutMs) ? names
                                                                                : Listed(dialog);
}

class QtFileDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // A step that fails to close its dialog ends the test with a failure instead of a hang.
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog was left open";
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* open = qobject_cast<QDialog*>(widget); open && open->isVisible()) {
                    open->reject();
                }
            }
        });
        // One shot for the whole test, not for each dialog: all cases of a table share these 20
        // seconds.
        watchdog_.start(4 * kTimeoutMs);
        dialog_.InitDir = Bytes(folder_);
    }

    // Runs `step` once a visible modal widget of type W is on top, from a timer inside whichever
    // modal loop is running then.
    template <typename W> void WhenShown(std::function<void(W&)> step) {
        auto* timer = new QTimer(steps_.get());
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            // With no modal widget, or one of another type on top, the cast gives null and the
            // timer keeps polling. A step queued for a QMessageBox thus waits while only the file
            // dialog is open.
            auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
            if (widget && widget->isVisible()) {
                // Stopped before the step runs: the step may wait or open a further box, and in
                // that nested event loop the timer would fire again and repeat the step.
                timer->stop();
                step(*widget);
            }
        });
        timer->start(5);
    }

    // Drops the steps that never ran, so that they cannot answer the next dialog.
    void ForgetSteps() { steps_ = std::make_unique<QObject>(); }

    QString Path(const QString& name) const { return folder_ + "/" + name; }

    // The wanted permissions are set last, so that a read-only file can be made too. A failed
    // ASSERT leaves only this function, not the calling test.
    void MakeFile(const QString& name,
                  QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    const QString folder_ = test::MakeTempDir("dialog");
    QWidget window_;
    QtFileDialog dialog_{&window_};
    QTimer watchdog_;
    // Parent of every timer WhenShown starts: replacing or destroying it deletes the timers along
    // with the steps that have not run.
    std::unique_ptr<QObject> steps_ = std::make_unique<QObject>();
};

} // namespace

// The text in the type box must match the filter to the blank: the trailing one in "All Supported
// Types " and the leading one in " Avi Files(*.avi)" stay, as do the patterns in brackets.
TEST_F(QtFileDialogTest, ChoicesShowTheDescriptionsAsWritten) {
    struct Case {
        std::string filter;
        QStringList descriptions;
    };
    const Case cases[] = {
        {"All Supported Types |*.asx;*.m3u;*.pls|Play List Files (*.m3u)|*.m3u|"
         "Play List Files (*.pls)|*.pls|Play List Files (*.asx)|*.asx|",
         {"All Supported Types ", "Play List Files (*.m3u)", "Play List Files (*.pls)",
          "Play List Files (*.asx)"}},
        {"Play List Files (*.m3u)|*.m3u|Play List Files(*.pls)|*.pls|"
         "Play List Files(*.asx)|*.asx|All Files (*.*)|*.*|",
         {"Play List Files (*.m3u)", "Play List Files(*.pls)", "Play List Files(*.asx)",
          "All Files (*.*)"}},
        {"All Media Files |*.avi;*.mp3| Avi Files(*.avi)|*.avi|",
         {"All Media Files ", " Avi Files(*.avi)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            const auto* choices = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < choices->count(); ++i) {
                shown << choices->itemText(i);
            }
            dialog.reject();
        });
        dialog_.Filter = c.filter;
        dialog_.FileName = "";
        dialog_.ShowOpen();
        EXPECT_EQ(shown, c.descriptions);
        EXPECT_EQ(dialog_.FileName, "");
    }
}

// A case-sensitive match of *.m3u would find only a.m3u; LIST.M3U has to be listed as well and be
// accepted when typed. The file noext shows that *.* stands for names without a dot too.
TEST_F(QtFileDialogTest, PatternsMatchNamesInAnyLetterCase) {
    for (const char* name : {"LIST.M3U", "a.m3u", "b.txt", "noext"}) {
        MakeFile(name);
    }
    dialog_.Filter = "Play List Files (*.m3u)|*.m3u|All Files (*.*)|*.*|";
    dialog_.Flags = 0x9000;
    QStringList underM3u;
    QStringList underAllFiles;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        underM3u = WaitForListing(dialog, {"LIST.M3U", "a.m3u"});
        auto* choices = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        choices->setFocus();
        QTest::keyClick(choices, Qt::Key_Down);
        underAllFiles = WaitForListing(dialog, {"LIST.M3U", "a.m3u", "b.txt", "noext"});
        TypeName(dialog, "LIST.M3U");
        PressAccept(dialog);
    });
    dialog_.ShowOpen();
    EXPECT_EQ(underM3u, (QStringList{"LIST.M3U", "a.m3u"}));
    EXPECT_EQ(underAllFiles, (QStringList{"LIST.M3U", "a.m3u", "b.txt", "noext"}));
    EXPECT_EQ(dialog_.FileName, Bytes(Path("LIST.M3U")));
}

TEST_F(QtFileDialogTest, AddGivesOnePathOrTheFolderAndNamesWithoutTestingExistence) {
    MakeFile("a.mp3");
    MakeFile("b.mp3");
    const std::string folder = Bytes(folder_);
    struct Case {
        QString typed;
        std::string result;
    };
    // Several names are typed in quotes, as QFileDialog expects. Two names give the folder and
    // each name separated by NULs, one name gives a joined path; gone.mp3 was never created and is
    // accepted all the same.
    const Case cases[] = {
        {"a.mp3", folder + "/a.mp3"},
        {"\"a.mp3\" \"b.mp3\"", folder + "\0a.mp3\0b.mp3"s},
        {"gone.mp3", folder + "/gone.mp3"},
        {"\"b.mp3\" \"gone.mp3\"", folder + "\0b.mp3\0gone.mp3"s},
    };
    dialog_.Filter = "All Media Files |*.mp3;*.wav|All Files (*.*)|*.*|";
    dialog_.Flags = 0x280208;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            TypeName(dialog, c.typed);
            PressAccept(dialog);
        });
        dialog_.FileName = "";
        dialog_.ShowOpen();
        EXPECT_EQ(dialog_.FileName, c.result);
    }
}

TEST_F(QtFileDialogTest, AddTakesSeveralFilesPickedInTheListWithTheirNamesExactly) {
    // The name box shows the picks as "say "hi".mp3" "c.mp3": the names come from the list.
    const QString quoted = QStringLiteral("say \"hi\".mp3");
    for (const QString& name : {QStringLiteral("a.mp3"), quoted, QStringLiteral("c.mp3")}) {
        MakeFile(name);
    }
    dialog_.Filter = "All Media Files |*.mp3;*.wav|";
    dialog_.Flags = 0x280208;
    struct Case {
        QString first;
        std::string result;
    };
    // Results follow the order of the clicks: in the second case the quoted name comes before
    // c.mp3, though it sorts after it.
    const Case cases[] = {
        {QStringLiteral("a.mp3"), Bytes(folder_) + "\0a.mp3\0c.mp3"s},
        {quoted, Bytes(folder_) + "\0say \"hi\".mp3\0c.mp3"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(WaitForListing(dialog, {"a.mp3", quoted, "c.mp3"}),
                      (QStringList{"a.mp3", "c.mp3", quoted}));
            QAbstractItemView& view = FileView(dialog);
            // The plain click replaces any selection, the Ctrl+click below adds to it. Item views
            // take mouse events in their viewport, and visualRect is in its coordinates.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                              view.visualRect(RowNamed(dialog, c.first)).center());
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view.visualRect(RowNamed(dialog, "c.mp3")).center());
            PressAccept(dialog);
        });
        dialog_.FileName = "";
        dialog_.ShowOpen();
        EXPECT_EQ(dialog_.FileName, c.result);
    }
}

TEST_F(QtFileDialogTest, CancelFailsWith32755) {
    dialog_.CancelError = true;
    WhenShown<QFileDialog>(
        [](QFileDialog& dialog) { ButtonOfRole(dialog, QDialogButtonBox::RejectRole)->click(); });
    try {
        dialog_.ShowSave();
        ADD_FAILURE() << "Cancel did not fail";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 32755);
    }
}

// The two refusals differ: a missing name leaves Open disabled, whereas a read-only file can be
// chosen and brings up a box that names it.
TEST_F(QtFileDialogTest, OpenRefusesMissingAndReadOnlyFilesAndStaysOpen) {
    MakeFile("ro.m3u", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    MakeFile("rw.m3u");
    dialog_.Filter = "Play List Files (*.m3u)|*.m3u|";
    dialog_.Flags = 0x9000;
    // The starting values are those of a failure, so a step that never runs cannot let the test
    // pass.
    bool missingAcceptable = true;
    QString message;
    bool openAfterRefusal = false;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        TypeName(dialog, "gone.m3u");
        missingAcceptable = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole)->isEnabled();
        // Queued before the click on Open, because the click returns only after the box it raises
        // has been answered.
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            message = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        TypeName(dialog, "ro.m3u");
        PressAccept(dialog);
        // The box is closed by now; a dialog still visible means that the name was refused and
        // another can be typed.
        openAfterRefusal = dialog.isVisible();
        TypeName(dialog, "rw.m3u");
        PressAccept(dialog);
    });
    dialog_.ShowOpen();
    EXPECT_FALSE(missingAcceptable);
    EXPECT_TRUE(message.contains("ro.m3u")) << message.toStdString();
    EXPECT_TRUE(message.contains("read-only")) << message.toStdString();
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dialog_.FileName, Bytes(Path("rw.m3u")));
}

// A name without an ending the filter offers gets the ending of the chosen choice before the
// dialog looks at it, so that the question before replacing a file names the one written.
TEST_F(QtFileDialogTest, SaveAsksBeforeReplacingOnlyWithOverwritePromptAndEndsANameAsChosen) {
    MakeFile("old.m3u");
    MakeFile("kept.pls");
    struct Case {
        QString typed;
        int choice; // 0 *.m3u, 1 *.pls, 3 All Files
        int32_t flags;
        bool asked;
        QString saved;
    };
    // The ending is added before the check for an existing file: old under choice 0 becomes
    // old.m3u, which exists, so flag 0x2 brings the question. kept.pls and Loud.M3U carry endings
    // the filter offers and stay as typed under another choice. With flags 0, old.m3u is taken
    // without a question.
    const Case cases[] = {
        {"old.m3u", 0, 0x2, true, "old.m3u"},          {"old.m3u", 0, 0, false, "old.m3u"},
        {"fresh", 0, 0x2, false, "fresh.m3u"},         {"old", 0, 0x2, true, "old.m3u"},
        {"Saved Mix", 1, 0x2, false, "Saved Mix.pls"}, {"Mix.v2", 0, 0x2, false, "Mix.v2.m3u"},
        {"kept.pls", 0, 0x2, true, "kept.pls"},        {"Loud.M3U", 1, 0x2, false, "Loud.M3U"},
        {"Saved Mix", 3, 0x2, false, "Saved Mix"},
    };
    dialog_.Filter = "Play List Files (*.m3u)|*.m3u|Play List Files(*.pls)|*.pls|"
                     "Play List Files(*.asx)|*.asx|All Files (*.*)|*.*|";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " choice " + std::to_string(c.choice) + " flags " +
                     std::to_string(c.flags));
        bool asked = false;
        QString question;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            WhenShown<QMessageBox>([&](QMessageBox& box) {
                asked = true;
                question = box.text();
                box.button(QMessageBox::Yes)->click();
            });
            auto* choices = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            choices->setFocus();
            // Each key press moves one choice on, counted from the first, so the dialog has to
            // open with the first choice selected.
            for (int i = 0; i < c.choice; ++i) {
                QTest::keyClick(choices, Qt::Key_Down);
            }
            TypeName(dialog, c.typed);
            PressAccept(dialog);
        });
        dialog_.Flags = c.flags;
        dialog_.FileName = "";
        dialog_.ShowSave();
        // Where no question came, its step is still waiting; it would answer the next case's box
        // and write to this case's asked and question after they are gone.
        ForgetSteps();
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_TRUE(question.contains(c.saved)) << question.toStdString();
        }
        EXPECT_EQ(dialog_.FileName, Bytes(Path(c.saved)));
    }
}
