/*
 * Checks the two ways files get into the playlist, the Add dialog and a drop on the list. An
 * answer is laid ready in the fixture's dialog, or mime data is sent to the list as Qt events;
 * then the entries, the document's flags and folder, the files started and the boxes shown are
 * compared. Both ways append in the given order, play the last file that got in and mark the
 * document as changed. They differ in the folder: Add remembers where its files came from, a drop
 * leaves it alone.
 */
#include "EditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <string>

using namespace listora;
using namespace listora::test;
using namespace std::string_literals;

namespace {

// Compared as a whole with what the dialog receives, so each space and the final bar count. The
// pieces are joined without anything between them, which is why some end in a space.
const char* const kAddFilter =
    "All Media Files |*.avi;*.mp3;*.dat;*.wav;*.mpg;*.wma;*.wmv;*.mid;*.rmi;*.asf| Avi "
    "Files(*.avi)|*.avi|Mpeg Files(*.mpg)|*.mpg|Dat Files (*.dat)|*.dat|Asf Files "
    "(*.asf)|*.asf|Wav Files (*.wav)|*.wav|Mp3 Files(*.mp3)|*.mp3|Windows Media "
    "Files(*.wma)|*.wma|Midi Files (*.mid)|*.mid|All Files (*.*)|*.*|";

class AddDropTest : public MainWindowTest {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < window->Editor().PlayList().ListCount(); ++i) {
            out.push_back(window->Editor().PlayList().List(i));
        }
        return out;
    }

    // Drags the data over the list and drops it; returns whether the list took the drag.
    bool Drop(QMimeData* data) {
        // In Qt's item views the viewport receives the drag events, so they are sent there and not
        // to the view.
        QWidget* viewport = window->lstPlayListView->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // Sent even when the enter event was refused, which Qt would not do in a real drag. The
        // list must therefore ignore unsuitable data in the drop itself as well.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return enter.isAccepted();
    }
};

} // namespace

TEST_F(AddDropTest, AddSetsUpTheDialogAppendsTheChosenFileAndPlaysIt) {
    Fill({"C:\\x.mp3"});
    DocOf(window->Editor()).strDefaultDir = "C:\\Old\\";
    // Left over on purpose: the dialog has to open with an empty name, not with that of an earlier
    // use.
    dialog->FileName = "stale";
    dialog->answers = {"C:\\Music\\a.mp3"};
    window->Editor().AddFile();
    ASSERT_EQ(dialog->shown.size(), 1U);
    EXPECT_FALSE(dialog->shown[0].save);
    EXPECT_EQ(dialog->shown[0].filter, kAddFilter);
    EXPECT_EQ(dialog->shown[0].flags, 0x280208);
    EXPECT_EQ(dialog->shown[0].fileNameBefore, "");
    EXPECT_EQ(dialog->shown[0].initDir, "C:\\Old\\");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"C:\\x.mp3", "C:\\Music\\a.mp3"}));
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "C:\\Music\\");
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    EXPECT_FALSE(window->Editor().Document().boolEmpty);
    EXPECT_EQ(player->started, std::vector<std::string>{"C:\\Music\\a.mp3"});
    EXPECT_EQ(window->PlayIndex(), 1);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});
    EXPECT_EQ(window->windowTitle(), "Listora [a.mp3]");
    EXPECT_TRUE(boxes->shown.empty());

    // The next Add opens where the last one took its file.
    window->Editor().AddFile();
    ASSERT_EQ(dialog->shown.size(), 2U);
    EXPECT_EQ(dialog->shown[1].initDir, "C:\\Music\\");
}

TEST_F(AddDropTest, SeveralFilesJoinTheirFolderWithOneSeparatorAndTheLastPlays) {
    struct Case {
        PathStyle style;
        std::string answer;
        std::vector<std::string> added;
        const char* folder;
    };
    // An answer with several files is the folder followed by the names, with a NUL between them;
    // one without a NUL is a full path. The s suffix keeps the NULs, where a plain literal would
    // end at the first. A name that begins with a digit from 0 to 7 would be read as part of the
    // \0 escape before it. "D:\" and "/" already end in a separator, so joining must not add a
    // second.
    const Case cases[] = {
        {PathStyle::Windows,
         "C:\\Music\0a.mp3\0b.mp3\0c.mp3"s,
         {"C:\\Music\\a.mp3", "C:\\Music\\b.mp3", "C:\\Music\\c.mp3"},
         "C:\\Music\\"},
        {PathStyle::Windows, "D:\\\0x.mp3\0y.mp3"s, {"D:\\x.mp3", "D:\\y.mp3"}, "D:\\"},
        {PathStyle::Posix, "/music\0b.mp3\0a.mp3"s, {"/music/b.mp3", "/music/a.mp3"}, "/music/"},
        {PathStyle::Posix, "/\0x.mp3\0y.mp3"s, {"/x.mp3", "/y.mp3"}, "/"},
        {PathStyle::Posix, "/music/one.mp3", {"/music/one.mp3"}, "/music/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.front());
        Make(c.style);
        Fill({"kept"});
        dialog->answers = {c.answer};
        window->mnuEditComponents[30]->trigger();
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(window->Editor().Document().strDefaultDir, c.folder);
        EXPECT_EQ(player->started, std::vector<std::string>{c.added.back()});
        EXPECT_EQ(window->PlayIndex(), int(expected.size()) - 1);
    }
}

TEST_F(AddDropTest, CancelledAddChangesNothingAndShowsNothing) {
    window->Load(""); // switches the dialog's cancel error on
    Fill({"C:\\x.mp3"});
    DocOf(window->Editor()).strDefaultDir = "C:\\Old\\";
    DocOf(window->Editor()).intPlayIndex = 0;
    window->tbrToolBar_ButtonClick(5);
    EXPECT_EQ(dialog->shown.size(), 1U);
    EXPECT_EQ(Entries(), std::vector<std::string>{"C:\\x.mp3"});
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    // Still true although the list holds an entry: Fill puts entries in without touching the
    // document's flags, so a change seen here would come from the add.
    EXPECT_TRUE(window->Editor().Document().boolEmpty);
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "C:\\Old\\");
    EXPECT_TRUE(player->written.empty());
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(AddDropTest, AnAddPastTheLimitKeepsWhatFittedShowsTheErrorAndPlaysTheLastThatFitted) {
    Make(PathStyle::Posix);
    std::string answer = "/m";
    // The loop runs to kMaxEntries inclusive, which makes one name too many. The names 0 to 32766
    // fill the 32767 places, and the name 32767 is the one that fails.
    for (int i = 0; i <= EntryList::kMaxEntries; ++i) {
        answer += '\0' + std::to_string(i);
    }
    dialog->answers = {answer};
    window->Editor().AddFile();
    EXPECT_EQ(window->Editor().PlayList().ListCount(), EntryList::kMaxEntries);
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
    EXPECT_EQ(player->started, std::vector<std::string>{"/m/32766"});
    EXPECT_EQ(window->PlayIndex(), 32766);
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    EXPECT_FALSE(window->Editor().Document().boolEmpty);
}

TEST_F(AddDropTest, DroppedFilesAreAppendedInOrderAndTheLastPlaysOtherDataDoesNothing) {
    Make(PathStyle::Posix);
    Fill({"/old.mp3"});
    DocOf(window->Editor()).strDefaultDir = "/kept/";

    QMimeData text;
    text.setText(QStringLiteral("/a.mp3"));
    EXPECT_FALSE(Drop(&text));
    EXPECT_EQ(Entries(), std::vector<std::string>{"/old.mp3"});
    EXPECT_FALSE(window->Editor().Document().boolChanged);
    EXPECT_TRUE(window->Editor().Document().boolEmpty);
    EXPECT_TRUE(player->written.empty());

    QMimeData files;
    // The same file twice stays twice, and a folder is added as a path of its own, not replaced by
    // its contents. With the old entry that makes four, so the last one plays at index 3.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/z/c.mp3")),
                   QUrl::fromLocalFile(QStringLiteral("/a/folder")),
                   QUrl::fromLocalFile(QStringLiteral("/z/c.mp3"))});
    EXPECT_TRUE(Drop(&files));
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"/old.mp3", "/z/c.mp3", "/a/folder", "/z/c.mp3"}));
    EXPECT_EQ(player->started, std::vector<std::string>{"/z/c.mp3"});
    EXPECT_EQ(window->PlayIndex(), 3);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{3});
    EXPECT_TRUE(window->Editor().Document().boolChanged);
    EXPECT_FALSE(window->Editor().Document().boolEmpty);
    EXPECT_EQ(window->Editor().Document().strDefaultDir, "/kept/");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(AddDropTest, NamesWithLineBreaksAreRefusedAndNamedAndTheOthersAdded) {
    struct Case {
        const char* way;
        std::function<void()> add;
        std::vector<std::string> added;
        std::vector<QString> named; // as the box shows them
    };
    // The cases are built before the loop calls Make, so these lambdas store the answer or the
    // paths by value and reach the window and dialog through this only when they run, after Make.
    const auto choose = [this](std::string answer) {
        return [this, answer] {
            dialog->answers = {answer};
            window->Editor().AddFile();
        };
    };
    const auto drop = [this](QStringList paths) {
        return [this, paths] {
            QMimeData files;
            QList<QUrl> urls;
            for (const QString& path : paths) {
                urls << QUrl::fromLocalFile(path);
            }
            files.setUrls(urls);
            Drop(&files);
        };
    };
    // A refused name does not stop the ones after it: z.mp3 is still added behind the bad one. The
    // box shows the break as a visible \n or \r, and with more than one refused name it gives
    // their number and lists each.
    const Case cases[] = {
        {"one chosen file", choose("/m/a\nb.mp3"), {}, {"\"/m/a\\nb.mp3\" holds a line break"}},
        {"several chosen files",
         choose("/m\0ok.mp3\0bad\r.mp3\0z.mp3"s),
         {"/m/ok.mp3", "/m/z.mp3"},
         {"\"/m/bad\\r.mp3\" holds a line break"}},
        {"a drop",
         drop({"/d/x.mp3", "/d/one\ntwo.mp3", "/d/three\r\nfour.mp3"}),
         {"/d/x.mp3"},
         {"2 names", "\"/d/one\\ntwo.mp3\"", "\"/d/three\\r\\nfour.mp3\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Make(PathStyle::Posix);
        c.add();
        EXPECT_EQ(Entries(), c.added);
        ASSERT_EQ(boxes->shown.size(), 1U);
        const QString text = boxes->shown[0].text;
        EXPECT_TRUE(text.startsWith("Error Number: 52\r\n")) << text.toStdString();
        for (const QString& part : c.named) {
            EXPECT_TRUE(text.contains(part)) << text.toStdString();
        }
    }
}

TEST_F(AddDropTest, ADropThatFillsTheListKeepsPlaysAndMarksChangedWhatFitted) {
    Make(PathStyle::Posix);
    // Filled through the list itself, which leaves the document's flags alone, so boolChanged
    // below can come only from the drop. Two places remain: a.mp3 and b.mp3 take them, c.mp3
    // raises error 6, and b.mp3 is the one that plays.
    for (int i = 0; i < EntryList::kMaxEntries - 2; ++i) {
        ListOf(window->Editor()).AddItem("/e/" + std::to_string(i));
    }
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/d/a.mp3"), QUrl::fromLocalFile("/d/b.mp3"),
                   QUrl::fromLocalFile("/d/c.mp3")});
    EXPECT_TRUE(Drop(&files));
    EXPECT_EQ(window->Editor().PlayList().ListCount(), EntryList::kMaxEntries);
    EXPECT_EQ(window->Editor().PlayList().List(EntryList::kMaxEntries - 1), "/d/b.mp3");
    EXPECT_TRUE(window->Editor().Document().boolChanged); // closing or New now asks to save
    EXPECT_FALSE(window->Editor().Document().boolEmpty);
    EXPECT_EQ(player->started, std::vector<std::string>{"/d/b.mp3"});
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
}
