/*
 * Drives the main window over real playlist files in a temporary folder and checks how opening,
 * saving, closing and dropping treat the document. The file dialog, message boxes, player and
 * settings are test doubles: a test queues answers in them, runs a command, and then reads what
 * they recorded. Answers must be queued before the command that asks, and the records grow until a
 * test clears them or builds a new window with Make. Results are checked on several sides at once:
 * the document's flags, its entries, the file name box and the bytes on disk. The command line
 * test stands apart and needs no window.
 */
#include "CommandLine.h"
#include "EditorTestAccess.h"
#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "TestEnv.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

using namespace listora;
using namespace listora::test;

namespace {

// The host's filters: every playlist format, M3U with both its endings.
const char* const kOpenFilter =
    "All Supported Types |*.asx;*.m3u;*.m3u8;*.pls;*.xspf|Play List Files (*.m3u, *.m3u8)|"
    "*.m3u;*.m3u8|Play List Files (*.pls)|*.pls|Play List Files (*.asx)|*.asx|Play List Files "
    "(*.xspf)|*.xspf|";
// Compared character for character with what the dialog received. Unlike the open filter it has no
// entry for all supported types, and it ends with one for all files.
const char* const kSaveFilter =
    "Play List Files (*.m3u, *.m3u8)|*.m3u;*.m3u8|Play List Files (*.pls)|*.pls|Play List Files "
    "(*.asx)|*.asx|Play List Files (*.xspf)|*.xspf|All Files (*.*)|*.*|";

// Binary mode keeps CR and LF as they are on disk, which the line end checks rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can already read the file. Existing contents are replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

// A document window in POSIX style with real playlist files in a folder of its own.
class DocumentTest : public MainWindowTest {
protected:
    // The two lists differ in format and length, so a test can tell which one is loaded: listA is
    // an M3U with two entries, listB a PLS with one. The folder keeps its trailing slash because
    // names are appended to it directly and it is compared with strDefaultDir, which carries one
    // too.
    void SetUp() override {
        Make(PathStyle::Posix);
        dir = MakeTempDir("doc").toStdString() + "/";
        listA = dir + "a.m3u";
        WriteBytes(listA, "/music/a1.mp3\r\n/music/a2.mp3\r\n");
        listB = dir + "b.pls";
        WriteBytes(listB, "[playlist]\r\nFile1=/music/b1.wav\r\nNumberOfEntries= 1 \r\n");
    }

    // Compared as a whole, so a test also notices a flag that changed without being asked about.
    // The order in the braces is open, changed, new, empty: {true, false, true, true} is a fresh
    // document.
    struct Flags {
        bool open, changed, isNew, empty;
        bool operator==(const Flags&) const = default;
    };
    Flags DocFlags() const {
        const auto& d = window->Editor().Document();
        return {d.boolOpenFile, d.boolChanged, d.boolNew, d.boolEmpty};
    }
    // Copies the rows out of the list, so a result taken earlier does not follow later edits.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < window->Editor().PlayList().ListCount(); ++i) {
            out.push_back(window->Editor().PlayList().List(i));
        }
        return out;
    }
    std::vector<QString> Texts() const {
        std::vector<QString> out;
        for (const auto& b : boxes->shown) {
            out.push_back(b.text);
        }
        return out;
    }

    std::string dir, listA, listB;
};

} // namespace

TEST(CommandLine, ArgumentsJoinWithSingleBlanksLoseTheQuotesAroundThemAndOnlyWindowsLowerCases) {
    struct Case {
        std::vector<std::string> arguments;
        PathStyle style;
        const char* text;
    };
    // Joining has to come before unquoting: the pieces "/My and Lists/y.m3u" each hold one quote,
    // and only the joined text has a pair around it. A text that is a single quote stays, since
    // one character cannot be both the opening and the closing one.
    const Case cases[] = {
        {{}, PathStyle::Posix, ""},
        {{"/My Lists/Party.M3U"}, PathStyle::Posix, "/My Lists/Party.M3U"},
        {{"/My", "Lists/Party.M3U"}, PathStyle::Posix, "/My Lists/Party.M3U"},
        {{"\"/x/y.m3u\""}, PathStyle::Posix, "/x/y.m3u"},
        {{"\"/My", "Lists/y.m3u\""}, PathStyle::Posix, "/My Lists/y.m3u"},
        // Only quotes around the whole text go: one at one end, or inside, is the name's.
        {{"\"/x/y.m3u"}, PathStyle::Posix, "\"/x/y.m3u"},
        {{"/x/\"y\".m3u"}, PathStyle::Posix, "/x/\"y\".m3u"},
        {{"\""}, PathStyle::Posix, "\""},
        {{"\"\""}, PathStyle::Posix, ""},
        {{"C:\\Lists\\Party.M3U"}, PathStyle::Windows, "c:\\lists\\party.m3u"},
        {{"\"C:\\A", "B.m3u\""}, PathStyle::Windows, "c:\\a b.m3u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommandLineText(c.arguments, c.style), c.text);
    }
}

TEST_F(DocumentTest, StartUpWithoutACommandLineMakesANewEmptyDocument) {
    window->Load("");
    EXPECT_EQ(DocFlags(), (Flags{true, false, true, true}));
    EXPECT_EQ(window->txtFileName->text(), "Untitled");
    // The box says "Untitled" while the stored path is empty, so the text shown is not a copy of
    // the path.
    EXPECT_EQ(window->Editor().Document().strCurrentFile, "");
    EXPECT_TRUE(dialog->CancelError);
    EXPECT_FALSE(player->autoStart);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(DocumentTest, StartUpOpensTheCommandLinePlaylistAndPlaysItsFirstEntry) {
    window->Load(listA);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/music/a1.mp3", "/music/a2.mp3"}));
    EXPECT_EQ(DocFlags(), (Flags{true, false, false, false}));
    EXPECT_EQ(window->txtFileName->text().toStdString(), listA);
    EXPECT_EQ(window->windowTitle(), "Listora [a1.mp3]");
    // Opening selects the first row as well as playing it, and the window title takes the file
    // name without its folder.
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{0});
    EXPECT_EQ(window->PlayIndex(), 0);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(DocumentTest, ACommandLinePathThatCannotBeOpenedGivesOneBoxWithItsReason) {
    const std::string missing = dir + "none.m3u";
    window->Load(missing);
    ASSERT_EQ(boxes->shown.size(), 1U);
    const std::string text = boxes->shown[0].text.toStdString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The wording after "Description : " is left open.
    EXPECT_EQ(
        text.rfind("Error Opening File " + missing + "\r\nError Number: 53\r\nDescription : ", 0),
        0U)
        << text;
    EXPECT_EQ(boxes->shown[0].title, "Listora 1.4");
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::None);
    // A failed start ends in the same state as a start without a playlist, so the window is usable
    // after the box is closed.
    EXPECT_EQ(DocFlags(), (Flags{true, false, true, true}));
    EXPECT_EQ(window->txtFileName->text(), "Untitled");
}

// A playlist opened from the command line makes its folder the default, as File > Open does,
// over the stored one, which stays when the open fails.
TEST_F(DocumentTest, ACommandLinePlaylistMakesItsFolderTheDefault) {
    settings->values = {{"DefaultPath", "/music/"}};
    window->Load(listA);
    EXPECT_EQ(window->Editor().Document().strDefaultDir, dir);
    // The stored value is checked after closing, while the document's own default folder already
    // changed with the open.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settings->values["DefaultPath"], dir);

    // A new window is needed here, since the first one has already taken the playlist's folder as
    // its default.
    Make(PathStyle::Posix);
    settings->values = {{"DefaultPath", "/music/"}};
    window->Load(dir + "none.m3u");
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "/music/");
}

TEST_F(DocumentTest, OpenFromTheMenuSetsUpTheDialogAndTakesTheChosenFile) {
    window->Load("");
    DocOf(window->Editor()).strDefaultDir = "/start/";
    // A name left over from an earlier use must be gone by the time the dialog appears, which
    // fileNameBefore shows further down.
    dialog->FileName = "stale";
    dialog->answers = {listB};
    window->mnuFileComponents[10]->trigger();
    ASSERT_EQ(dialog->shown.size(), 1U);
    EXPECT_FALSE(dialog->shown[0].save);
    EXPECT_EQ(dialog->shown[0].filter, kOpenFilter);
    EXPECT_EQ(dialog->shown[0].flags, 0x1000);
    EXPECT_EQ(dialog->shown[0].fileNameBefore, "");
    EXPECT_EQ(dialog->shown[0].initDir, "/start/");
    // The default folder moves from the one the dialog started in to the one the file was chosen
    // from.
    EXPECT_EQ(window->Editor().Document().strDefaultDir, dir);
    EXPECT_EQ(Entries(), std::vector<std::string>{"/music/b1.wav"});
    // The old file is unloaded before the new list plays.
    EXPECT_EQ(player->written, (std::vector<std::string>{"", "/music/b1.wav"}));
    EXPECT_EQ(window->txtFileName->text().toStdString(), listB);
}

TEST_F(DocumentTest, CancelledOpenChangesNothingAndShowsNothing) {
    window->Load(listA);
    // Loading already handed the first entry to the player, so the record is emptied to make any
    // write by the cancelled command visible.
    player->written.clear();
    // No answer is queued for the dialog, which makes it act as cancelled. The other tests that
    // cancel a dialog do the same.
    window->tbrToolBar_ButtonClick(2);
    EXPECT_EQ(dialog->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(player->written.empty());
    EXPECT_EQ(Entries().size(), 2U);
    EXPECT_EQ(window->Editor().Document().strCurrentFile, listA);
}

// Covers three reasons for a failed open, told apart by the number in the box: 75 for a folder, 52
// for an ending that is no playlist's, and 53 for a missing file. The new list must be known to be
// readable before anything of the old one is given up.
TEST_F(DocumentTest, AFailedOpenLeavesThePreviousDocumentAsItWas) {
    const std::string folder = dir + "folder.asx"; // cannot be read as a file
    QDir().mkpath(QString::fromStdString(folder));
    const std::string unknown = dir + "list.txt";
    WriteBytes(unknown, "/music/x.mp3\r\n");
    struct Case {
        std::string path;
        const char* number; // of the reason the box gives
    };
    for (const Case& c :
         {Case{folder, "75"}, Case{unknown, "52"}, Case{dir + "missing.m3u", "53"}}) {
        SCOPED_TRACE(c.path);
        // A new window also brings empty records, so the count of two boxes below holds for each
        // path.
        Make(PathStyle::Posix);
        window->Load(listA);
        DocOf(window->Editor()).boolChanged = true; // an edit since the open
        dialog->answers = {c.path};
        boxes->answers = {MsgAnswer::No};
        window->Editor().MenuFileOpen();
        EXPECT_EQ(Entries(), (std::vector<std::string>{"/music/a1.mp3", "/music/a2.mp3"}));
        // Answering No lets the open go on but must not clear the changed flag: the open then
        // fails, and the unsaved edit is still there to be asked about later.
        EXPECT_EQ(DocFlags(), (Flags{true, true, false, false}));
        EXPECT_EQ(window->txtFileName->text().toStdString(), listA);
        ASSERT_EQ(boxes->shown.size(), 2U); // the save prompt, then the failure in one box
        const std::string text = boxes->shown.back().text.toStdString();
        EXPECT_EQ(text.rfind("Error Opening File " + c.path + "\r\nError Number: " + c.number +
                                 "\r\nDescription : ",
                             0),
                  0U)
            << text;
    }
}

TEST_F(DocumentTest, SaveOfANewDocumentAsksForANameAndWritesThere) {
    window->Load("");
    // The entry goes straight into the list, and the test sets the flags that go with it by hand.
    ListOf(window->Editor()).AddItem("/music/n1.mp3");
    DocOf(window->Editor()).boolEmpty = false;
    DocOf(window->Editor()).boolChanged = true;
    DocOf(window->Editor()).strDefaultDir = "/start/";
    const std::string target = dir + "new.pls";
    dialog->answers = {target};
    window->mnuFileComponents[20]->trigger();
    ASSERT_EQ(dialog->shown.size(), 1U);
    EXPECT_TRUE(dialog->shown[0].save);
    EXPECT_EQ(dialog->shown[0].filter, kSaveFilter);
    EXPECT_EQ(dialog->shown[0].flags, 2);
    EXPECT_EQ(dialog->shown[0].initDir, "/start/");
    // A new document is written with LF line ends.
    EXPECT_EQ(ReadBytes(target), "[playlist]\nFile1=/music/n1.mp3\nNumberOfEntries= 1 "
                                 "\nCashedInfo=1\nVersion=2\n");
    // A successful save clears both the changed and the new flag. The cleared new flag goes with
    // the next Save finding its path without a dialog.
    EXPECT_EQ(DocFlags(), (Flags{true, false, false, false}));
    EXPECT_EQ(window->txtFileName->text().toStdString(), target);
    EXPECT_EQ(window->Editor().Document().strDefaultDir, dir);

    // A second Save writes to the same path without asking.
    ListOf(window->Editor()).AddItem("/music/n2.mp3");
    EXPECT_TRUE(window->Editor().FileSave());
    EXPECT_EQ(dialog->shown.size(), 1U);
    EXPECT_NE(ReadBytes(target).find("File2=/music/n2.mp3"), std::string::npos);
}

TEST_F(DocumentTest, SaveAndSaveAsRefuseAnEmptyDocument) {
    window->Load("");
    // Both calls return true although nothing is written. True tells a caller such as closing that
    // it may go on, so an empty list does not keep the window open.
    EXPECT_TRUE(window->Editor().FileSave());
    EXPECT_TRUE(window->Editor().FileSaveAs());
    ASSERT_EQ(boxes->shown.size(), 2U);
    for (const auto& box : boxes->shown) {
        EXPECT_EQ(box.text, "List Is Empty\r\nCan't Save it");
        EXPECT_EQ(box.title, "Listora 1.4");
        EXPECT_EQ(box.icon, MsgIcon::Error);
    }
    EXPECT_TRUE(dialog->shown.empty());
}

TEST_F(DocumentTest, SaveWritesToThePathInTheBoxEvenAfterALaterFailedOpen) {
    window->Load(listA);
    dialog->answers = {dir + "missing.m3u"};
    window->Editor().MenuFileOpen();
    // Different bytes on disk make the save provable, since otherwise the file would look the same
    // with or without a write. They also count as a change by another program, hence the question
    // answered below.
    WriteBytes(listA, "overwritten");
    // The failed open left its own box behind, which would spoil the count of one.
    boxes->shown.clear();
    boxes->answers = {MsgAnswer::Yes}; // to overwriting another program's change
    EXPECT_TRUE(window->Editor().FileSave());
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("The playlist was changed by another program"));
    // The file was read with CRLF line ends and is written back with them, unlike a new document,
    // which gets LF.
    EXPECT_EQ(ReadBytes(listA), "/music/a1.mp3\r\n/music/a2.mp3\r\n");
    EXPECT_EQ(window->Editor().Document().strCurrentFile, listA);
}

TEST_F(DocumentTest, SaveAsAlwaysAsksAndCancelReturnsFalseSilently) {
    window->Load(listA);
    DocOf(window->Editor()).boolChanged = true;
    // False means the document was not saved, so a command that asked for the save has to stop.
    // The changed flag stays set for the same reason.
    EXPECT_FALSE(window->Editor().FileSaveAs());
    EXPECT_EQ(dialog->shown.size(), 1U);
    EXPECT_TRUE(dialog->shown[0].save);
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(window->Editor().Document().boolChanged);
}

// The first target lies in a folder that does not exist, the second has an ending no playlist
// format uses. Either way the result must be false, no file may appear, and the document stays
// new, changed and untitled.
TEST_F(DocumentTest, AFailedOrRefusedWriteIsNotASave) {
    const std::string vanished = dir + "gone/list.m3u";
    const std::string noEnding = dir + "list.txt";
    for (const std::string& target : {vanished, noEnding}) {
        SCOPED_TRACE(target);
        Make(PathStyle::Posix);
        window->Load("");
        ListOf(window->Editor()).AddItem("/music/x.mp3");
        DocOf(window->Editor()).boolEmpty = false;
        DocOf(window->Editor()).boolChanged = true;
        dialog->answers = {target};
        EXPECT_FALSE(window->Editor().FileSave());
        EXPECT_FALSE(Exists(target));
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: "));
        EXPECT_EQ(DocFlags(), (Flags{true, true, true, false}));
        EXPECT_EQ(window->txtFileName->text(), "Untitled");
    }
    // The loop's last window is still in place, so this box belongs to list.txt. It has to name
    // endings that would work, not just refuse the one given.
    EXPECT_TRUE(boxes->shown[0].text.contains(".m3u"));
    EXPECT_TRUE(boxes->shown[0].text.contains(".pls"));
    EXPECT_TRUE(boxes->shown[0].text.contains(".asx"));

    // Closing after a failed save stops: the program keeps running with the document.
    boxes->answers = {MsgAnswer::Yes};
    // Yes leads to the Save dialog, whose answer points into the missing folder. The false result
    // of that save is what makes close() return false.
    dialog->answers = {vanished};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DocumentTest, APlainSaveThatFailsKeepsTheDocumentChanged) {
    window->Load(listA);
    DocOf(window->Editor()).boolChanged = true;
    QFile::remove(QString::fromStdString(listA));
    // A folder under the playlist's own name makes the write fail without a dialog coming into
    // play, because the document already has a path.
    QDir().mkpath(QString::fromStdString(listA)); // the target is now a folder
    // The document is not new, so a failed write must neither clear the changed flag nor turn it
    // back into an untitled one.
    EXPECT_FALSE(window->Editor().FileSave());
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    EXPECT_FALSE(window->Editor().Document().boolNew);
    EXPECT_EQ(window->txtFileName->text().toStdString(), listA);
}

// Open, New and closing share one rule: a Yes followed by a cancelled Save dialog counts as a
// cancel of the whole command. Otherwise the user would lose a list they had just asked to keep.
TEST_F(DocumentTest, SavePromptYesThenCancelledSaveStopsOpenNewAndClosing) {
    window->Load("");
    ListOf(window->Editor()).AddItem("/music/x.mp3");
    DocOf(window->Editor()).boolEmpty = false;
    DocOf(window->Editor()).boolChanged = true;
    const std::vector<std::function<void()>> commands = {[&] { window->Editor().MenuFileOpen(); },
                                                         [&] { window->Editor().FileNew(); },
                                                         [&] { window->close(); }};
    // The same window serves all three commands, since each must leave it untouched. Only the
    // records are emptied and the answer queued again.
    for (const auto& command : commands) {
        boxes->shown.clear();
        dialog->shown.clear();
        boxes->answers = {MsgAnswer::Yes};
        command();
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_EQ(boxes->shown[0].text, "Save Open File?");
        EXPECT_EQ(boxes->shown[0].title, "Save?");
        EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(boxes->shown[0].icon, MsgIcon::Warning);
        // A second dialog here would be the Open dialog, which would mean that Open went on after
        // the cancelled save.
        ASSERT_EQ(dialog->shown.size(), 1U); // only the Save dialog
        EXPECT_TRUE(dialog->shown[0].save);
        EXPECT_EQ(Entries(), std::vector<std::string>{"/music/x.mp3"});
        EXPECT_EQ(DocFlags(), (Flags{true, true, true, false}));
    }
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DocumentTest, SavePromptAnswersDecideWhetherNewGoesOn) {
    window->Load(listA);
    DocOf(window->Editor()).boolChanged = true;
    boxes->answers = {MsgAnswer::Cancel};
    // Cancel keeps both entries, and the changed flag is still set, so the New that follows
    // prompts again and takes the No.
    window->Editor().FileNew();
    EXPECT_EQ(Entries().size(), 2U);

    boxes->answers = {MsgAnswer::No};
    player->written.clear();
    window->tbrToolBar_ButtonClick(1);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(DocFlags(), (Flags{true, false, true, true}));
    EXPECT_EQ(window->txtFileName->text(), "Untitled");
    // The single empty path unloads the file that was playing. Nothing is loaded after it, since
    // the new list has no entry.
    EXPECT_EQ(player->written, std::vector<std::string>{""});
    EXPECT_EQ(window->windowTitle(), "Listora [a1.mp3]"); // New leaves the title
    // The path of the last opened file outlives New, so strCurrentFile alone does not say whether
    // the document has a file. The new flag does, and the box shows "Untitled".
    EXPECT_EQ(window->Editor().Document().strCurrentFile, listA);
}

TEST_F(DocumentTest, NoPromptWithoutAChange) {
    window->Load(listA);
    window->Editor().FileNew();
    window->Load(listA);
    dialog->answers = {listB};
    window->Editor().MenuFileOpen();
    // With nothing to save the check returns true at once, meaning that the caller may go on.
    EXPECT_TRUE(window->Editor().CheckOpenChangedFile());
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(programEnds, 1);
}

TEST_F(DocumentTest, ClosingAfterClearWithYesShowsTheEmptyListBoxAndEnds) {
    window->Load(listA);
    ListOf(window->Editor()).Clear(); // what Clear leaves: changed and empty
    DocOf(window->Editor()).boolChanged = true;
    DocOf(window->Editor()).boolEmpty = true;
    // Marks the file so that a write of any kind would show. The save is refused because the list
    // is empty, and these bytes must survive it.
    WriteBytes(listA, "before");
    boxes->answers = {MsgAnswer::Yes};
    // Two boxes come in a row: the save prompt, then the refusal of the empty list. As the refused
    // save returns true, closing still goes through.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(boxes->shown.size(), 2U);
    EXPECT_EQ(boxes->shown[1].text, "List Is Empty\r\nCan't Save it");
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(ReadBytes(listA), "before");
}

TEST_F(DocumentTest, DroppingFilesOnTheBoxOpensOnlyTheFirst) {
    window->Load("");
    // Sends the drag's entry and then the drop, as a real drag would. The events hold a bare
    // pointer to the data, so the caller's object has to live until both are delivered.
    const auto drop = [&](QMimeData* data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->txtFileName, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->txtFileName, &dropped);
    };
    QMimeData text;
    text.setText(QString::fromStdString(listA));
    drop(&text);
    EXPECT_TRUE(Entries().empty()); // not a file list

    QMimeData files;
    // The last file does not exist. No box appears, so the files after the first are not even
    // tried.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(listB)),
                   QUrl::fromLocalFile(QString::fromStdString(listA)),
                   QUrl::fromLocalFile(QString::fromStdString(dir + "c.m3u"))});
    DocOf(window->Editor()).strDefaultDir = "/elsewhere/";
    drop(&files);
    EXPECT_EQ(Entries(), std::vector<std::string>{"/music/b1.wav"});
    EXPECT_EQ(window->txtFileName->text().toStdString(), listB);
    // the playlist's folder, as Open gives
    EXPECT_EQ(window->Editor().Document().strDefaultDir, dir);
    EXPECT_TRUE(boxes->shown.empty());

    // A drop replaces the document, so with unsaved changes it has to pass the same prompt as
    // Open. Cancel leaves the list that the first drop opened.
    DocOf(window->Editor()).boolChanged = true;
    boxes->answers = {MsgAnswer::Cancel};
    drop(&files);
    EXPECT_EQ(boxes->shown.size(), 1U);
    EXPECT_EQ(window->txtFileName->text().toStdString(), listB);
}

// Media files dropped on the box are refused at once, whatever the document holds: no save
// prompt, one box saying they are not playlists. Among other files, the first playlist opens.
TEST_F(DocumentTest, ADropOfFilesThatAreNotPlaylistsOnTheBoxAsksNothingAndSaysSo) {
    window->Load(listA);
    DocOf(window->Editor()).boolChanged = true;
    // Builds its data anew from the paths on every call. The object is local, which is enough
    // because sendEvent delivers an event before it returns.
    const auto drop = [&](const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls << QUrl::fromLocalFile(QString::fromStdString(path));
        }
        data.setUrls(urls);
        // A drop reaches the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->txtFileName, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->txtFileName, &dropped);
    };
    struct Case {
        std::vector<std::string> paths;
        const char* starts;
    };
    // A single file is named in quotes, several are counted. The folder "/music" counts as one of
    // the three.
    const Case cases[] = {
        {{"/music/a.mp3"}, "\"/music/a.mp3\" is not a playlist.\r\n"},
        {{"/music/a.mp3", "/music/b.ogg", "/music"}, "The 3 files are not playlists.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        boxes->shown.clear();
        drop(c.paths);
        // One box and no queued answer: the refusal comes before the save prompt, so nobody is
        // asked to save for a drop that could not open anything.
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_TRUE(boxes->shown[0].text.startsWith(QString::fromUtf8(c.starts)))
            << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(".m3u")) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(window->txtFileName->text().toStdString(), listA);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"/music/a1.mp3", "/music/a2.mp3"}));
        EXPECT_TRUE(window->Editor().Document().boolChanged);
    }

    boxes->shown.clear();
    boxes->answers = {MsgAnswer::No};
    // The media file in front is passed over without a word and the playlist behind it is taken.
    // This time the document would be replaced, so the one box is the save prompt.
    drop({"/music/a.mp3", listB});
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_EQ(boxes->shown[0].title, "Save?");
    EXPECT_EQ(window->txtFileName->text().toStdString(), listB);
}

TEST_F(DocumentTest, FileNameBoxIgnoresTypingAndShowsItsTextAsTooltipAfterAMouseMove) {
    window->Load(listA);
    window->show();
    // The mouse and key events below go to a window on screen, so the test stops here if it does
    // not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Until the mouse moves over the box, the tooltip is a fixed text. The move replaces it with
    // the full path.
    EXPECT_EQ(window->txtFileName->toolTip(), "Open FileName");
    window->txtFileName->setFocus();
    QTest::keyClicks(window->txtFileName, "abc");
    QTest::keyClick(window->txtFileName, Qt::Key_Backspace);
    EXPECT_EQ(window->txtFileName->text().toStdString(), listA);
    QTest::mouseMove(window->txtFileName, QPoint(10, 5));
    EXPECT_EQ(window->txtFileName->toolTip().toStdString(), listA);
}

// Follows one playlist with LF ends and relative paths through opening, sorting, saving in place
// and saving elsewhere. In memory the entries have full paths, which the player needs, and the
// file's relative style comes back at each save.
TEST_F(DocumentTest, AnLfPlaylistWithRelativeEntriesOpensWithFullPathsAndSavesBackAsItWas) {
    QDir().mkpath(QString::fromStdString(dir + "Album/CD2"));
    const std::string album = dir + "Album/album.m3u";
    const std::string bytes = "#EXTM3U\n#EXTINF:61,Artist - One\n01.mp3\nCD2/02.mp3\n";
    WriteBytes(album, bytes);
    // The media files exist, so no entry is marked missing.
    WriteBytes(dir + "Album/01.mp3", "");
    WriteBytes(dir + "Album/CD2/02.mp3", "");
    window->Load(album);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{dir + "Album/01.mp3", dir + "Album/CD2/02.mp3"}));
    EXPECT_EQ(window->windowTitle(), "Listora [01.mp3]");
    EXPECT_EQ(player->written.back(), dir + "Album/01.mp3");
    // The list's tooltip shows the path, then the title and length the playlist gave.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PlaylistView* view = window->lstPlayListView;
    // Asks for the tooltip at the middle of a row. The row's rectangle depends on the view's
    // layout, which is why the window is shown first.
    const auto tipAt = [view](int row) {
        view->ShowListItemTip(view->visualRect(view->model()->index(row, 0)).center());
        return view->toolTip().toStdString();
    };
    // The length of 61 seconds from the #EXTINF line reads 1:01. The second entry had no such
    // line, so its tip is the path alone.
    EXPECT_EQ(tipAt(0), dir + "Album/01.mp3\nTitle: Artist - One\nLength: 1:01");
    EXPECT_EQ(tipAt(1), dir + "Album/CD2/02.mp3");

    // Sorted descending, the title goes with its entry; the save keeps LF and relative paths.
    window->Editor().SortSongs_Descending();
    EXPECT_TRUE(window->Editor().FileSave());
    EXPECT_EQ(ReadBytes(album), "#EXTM3U\nCD2/02.mp3\n#EXTINF:61,Artist - One\n01.mp3\n");
    EXPECT_TRUE(boxes->shown.empty());

    // Save As into a sibling folder rebases the relative entries there.
    QDir().mkpath(QString::fromStdString(dir + "Other"));
    const std::string sibling = dir + "Other/copy.pls";
    dialog->answers = {sibling};
    EXPECT_TRUE(window->Editor().FileSaveAs());
    // Starting from the folder Other, the way to an entry leads up one level and into Album. The
    // title is numbered by its entry's present place: 01.mp3 is second after the sort, so it gets
    // Title2 and Length2. The line ends stay LF although the format changed.
    EXPECT_EQ(ReadBytes(sibling), "[playlist]\nFile1=../Album/CD2/02.mp3\n"
                                  "File2=../Album/01.mp3\nTitle2=Artist - One\nLength2=61\n"
                                  "NumberOfEntries= 2 \nCashedInfo=1\nVersion=2\n");
}

TEST_F(DocumentTest, ASaveOverAFileWithLinesTheListDoesNotKeepAsksFirst) {
    const std::string pls = dir + "radio.PLS";
    // Two of these lines would be lost: the "; note" line, and Title3, which belongs to no entry
    // as there are just two files. X-Comment is not counted, because the save writes it back.
    const std::string bytes = "[playlist]\r\nFile1=http://radio.example/live\r\n"
                              "X-Comment=mine\r\nFile2=/music/b.mp3\r\n; note\r\nTitle3=x\r\n";
    WriteBytes(pls, bytes);
    window->Load(pls);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"http://radio.example/live", "/music/b.mp3"}));
    DocOf(window->Editor()).boolChanged = true;

    // No: nothing is written and the document stays changed; closing stops.
    boxes->answers = {MsgAnswer::No};
    EXPECT_FALSE(window->Editor().FileSave());
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_EQ(boxes->shown[0].text,
              "2 lines of this playlist that Listora does not keep will be lost. Save anyway?");
    EXPECT_EQ(boxes->shown[0].title, "Listora 1.4");
    EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ReadBytes(pls), bytes);
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    // Yes answers the save prompt of closing, No the question about the lost lines. The second
    // answer makes the save return false and so stops the close.
    boxes->answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(ReadBytes(pls), bytes);

    // Save As elsewhere loses nothing of that file: no question.
    boxes->shown.clear();
    dialog->answers = {dir + "elsewhere.pls"};
    // The question concerns the file about to be overwritten, so a fresh target raises none, even
    // though the list was read from a file with such lines.
    EXPECT_TRUE(window->Editor().FileSaveAs());
    EXPECT_TRUE(boxes->shown.empty());

    // Back over the first file: asked again; Yes saves, and a second save asks nothing.
    dialog->answers = {pls};
    boxes->answers = {MsgAnswer::Yes};
    EXPECT_TRUE(window->Editor().FileSaveAs());
    ASSERT_EQ(boxes->shown.size(), 1U);
    // The kept X-Comment line moves behind the entries, and the file keeps its CRLF ends. The two
    // lost lines are gone from disk now, so the next save has nothing to ask about.
    EXPECT_EQ(ReadBytes(pls), "[playlist]\r\nFile1=http://radio.example/live\r\n"
                              "File2=/music/b.mp3\r\nX-Comment=mine\r\nNumberOfEntries= 2 \r\n"
                              "CashedInfo=1\r\nVersion=2\r\n");
    EXPECT_TRUE(window->Editor().FileSave());
    EXPECT_EQ(boxes->shown.size(), 1U);
}

TEST_F(DocumentTest, AnEntryTooLongToKeepIsNamedInTheQuestionBeforeItIsLost) {
    const std::string m3u = dir + "long.m3u";
    // The path is 7 + 32768 + 4 = 32779 bytes long, just over the limit of 32 KiB, which is 32768.
    const std::string tooLong = "/music/" + std::string(32 * 1024, 'x') + ".mp3";
    WriteBytes(m3u, "/music/a.mp3\n" + tooLong + "\n/music/b.mp3\n");
    window->Load(m3u);
    // The overlong line is skipped and the entries around it are loaded. Opening goes on, and the
    // loss is brought up when a save would make it permanent.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/music/a.mp3", "/music/b.mp3"}));
    DocOf(window->Editor()).boolChanged = true;

    boxes->answers = {MsgAnswer::No};
    EXPECT_FALSE(window->Editor().FileSave());
    ASSERT_EQ(boxes->shown.size(), 1U);
    // The entry is cut to 60 characters for the box: the 7 of "/music/" and 53 of the x's,
    // followed by an ellipsis.
    EXPECT_EQ(boxes->shown[0].text,
              "1 line of this playlist that Listora does not keep will be lost. Save anyway?\n\n"
              "One of them is an entry longer than 32 KiB, which Listora does not take: "
              "\"/music/" +
                  QString(53, 'x') + QChar(0x2026) + "\"");
}

TEST_F(DocumentTest, ASaveOverAPlaylistAnotherProgramChangedAsksFirst) {
    const std::string m3u = dir + "shared.m3u";
    const std::string ours = "/music/b.mp3\n/music/a.mp3\n";
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // Different ways in which a file can change behind the program's back. The playlist is written
    // again before each one, so they do not build on each other.
    const std::vector<Change> changes{
        {"rewritten in place, longer", [&] { WriteBytes(m3u, "/music/a.mp3\n/music/c.mp3\n"); }},
        {"same size, later time",
         [&] {
             WriteBytes(m3u, "/music/x.mp3\n/music/y.mp3\n");
             // The new contents have the same 26 bytes in length as the old, so the size gives no
             // hint. The modification time is set 5 seconds ahead to make sure it differs, and
             // UTIME_OMIT leaves the access time alone.
             const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, m3u.c_str(), later, 0), 0);
         }},
        {"same size, time put back",
         [&] {
             // The modification time is read before the write and restored after it. Size and
             // modification time then both match the opened file, so a check of these two alone
             // would miss the change.
             struct stat before {};
             ASSERT_EQ(stat(m3u.c_str(), &before), 0);
             WriteBytes(m3u, "/music/x.mp3\n/music/y.mp3\n");
             const timespec back[2] = {{0, UTIME_OMIT}, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, m3u.c_str(), back, 0), 0);
         }},
        {"replaced by another file", [&] {
             WriteBytes(dir + "other.tmp", "/music/a.mp3\n");
             // Renaming puts another file under the playlist's name instead of writing into the
             // old one.
             ASSERT_EQ(rename((dir + "other.tmp").c_str(), m3u.c_str()), 0);
         }}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        WriteBytes(m3u, "/music/a.mp3\n/music/b.mp3\n");
        window->Load(m3u);
        // Gives the document a change of its own, the order b, a, so that its bytes differ from
        // those the other program leaves.
        window->Editor().SortSongs_Descending();
        change.make();
        // Taken after the change, so that the No below can be checked to leave the other program's
        // bytes exactly as they were.
        const std::string theirs = ReadBytes(m3u);

        boxes->shown.clear();
        boxes->answers = {MsgAnswer::No};
        EXPECT_FALSE(window->Editor().FileSave());
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_EQ(boxes->shown[0].text, "The playlist was changed by another program since it "
                                        "was opened. Overwrite it?");
        EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(boxes->shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(ReadBytes(m3u), theirs);
        EXPECT_TRUE(window->Editor().Document().boolChanged);

        boxes->answers = {MsgAnswer::Yes};
        EXPECT_TRUE(window->Editor().FileSave());
        EXPECT_EQ(ReadBytes(m3u), ours);
        // Saved: the file is ours again, and the next save asks nothing.
        boxes->shown.clear();
        // The save just made has altered the file itself. If the remembered state were not renewed
        // by it, this next save would take the program's own write for a foreign one.
        DocOf(window->Editor()).boolChanged = true;
        EXPECT_TRUE(window->Editor().FileSave());
        EXPECT_TRUE(boxes->shown.empty());
        DocOf(window->Editor()).boolChanged = false;
    }
}

TEST_F(DocumentTest, OpeningAPlaylistWhoseSaveWasInterruptedOffersItsPreviousContents) {
    const std::string m3u = dir + "interrupted.m3u";
    // The backup lies beside the playlist, named with a leading dot, the playlist's full file name
    // and a fixed ending. A change to that naming scheme has to be made here too.
    const std::string backup = dir + ".interrupted.m3u.listora-backup";
    // Both answers lead to an open document: Yes puts the backup's contents into the playlist and
    // loads them, No loads the file as the interrupted save left it.
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "restored" : "dropped");
        WriteBytes(m3u, "/music/half.mp3\n");
        WriteBytes(backup, "/music/old-a.mp3\n/music/old-b.mp3\n");
        boxes->shown.clear();
        boxes->answers = {answer};
        window->Load(m3u);
        ASSERT_EQ(boxes->shown.size(), 1U);
        EXPECT_EQ(boxes->shown[0].text,
                  QString::fromStdString("A save of this playlist was interrupted. Its contents "
                                         "before that save are kept in \"" +
                                         backup + "\". Restore them?"));
        EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::YesNo);
        // The backup is gone after either answer, as it would otherwise bring the same question at
        // the next open.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(backup)));
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(ReadBytes(m3u), "/music/old-a.mp3\n/music/old-b.mp3\n");
            EXPECT_EQ(Entries(),
                      (std::vector<std::string>{"/music/old-a.mp3", "/music/old-b.mp3"}));
        } else {
            EXPECT_EQ(ReadBytes(m3u), "/music/half.mp3\n");
            EXPECT_EQ(Entries(), std::vector<std::string>{"/music/half.mp3"});
        }
    }
}
