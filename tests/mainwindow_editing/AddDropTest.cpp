#include "MainWindowFixture.h"
#include "PlaylistView.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>

using namespace listora;
using namespace listora::test;
using namespace std::string_literals;

namespace {

const char* const kAddFilter =
    "All Media Files |*.avi;*.mp3;*.dat;*.wav;*.mpg;*.wma;*.wmv;*.mid;*.rmi;*.asf| Avi "
    "Files(*.avi)|*.avi|Mpeg Files(*.mpg)|*.mpg|Dat Files (*.dat)|*.dat|Asf Files "
    "(*.asf)|*.asf|Wav Files (*.wav)|*.wav|Mp3 Files(*.mp3)|*.mp3|Windows Media "
    "Files(*.wma)|*.wma|Midi Files (*.mid)|*.mid|All Files (*.*)|*.*|";

class AddDropTest : public MainWindowTest {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < window->lstPlayList.ListCount(); ++i) {
            out.push_back(window->lstPlayList.List(i));
        }
        return out;
    }

    // Drags the data over the list and drops it; returns whether the list took the drag.
    bool Drop(QMimeData* data) {
        QWidget* viewport = window->lstPlayListView->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return enter.isAccepted();
    }
};

} // namespace

TEST_F(AddDropTest, AddSetsUpTheDialogAppendsTheChosenFileAndPlaysIt) {
    Fill({"C:\\x.mp3"});
    window->doc.strDefaultDir = "C:\\Old\\";
    dialog->FileName = "stale";
    dialog->answers = {"C:\\Music\\a.mp3"};
    window->AddFile();
    ASSERT_EQ(dialog->shown.size(), 1U);
    EXPECT_FALSE(dialog->shown[0].save);
    EXPECT_EQ(dialog->shown[0].filter, kAddFilter);
    EXPECT_EQ(dialog->shown[0].flags, 0x280208);
    EXPECT_EQ(dialog->shown[0].fileNameBefore, "");
    EXPECT_EQ(dialog->shown[0].initDir, "C:\\Old\\");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"C:\\x.mp3", "C:\\Music\\a.mp3"}));
    EXPECT_EQ(window->doc.strDefaultDir, "C:\\Music\\");
    EXPECT_TRUE(window->doc.boolChanged);
    EXPECT_FALSE(window->doc.boolEmpty);
    EXPECT_EQ(player->started, std::vector<std::string>{"C:\\Music\\a.mp3"});
    EXPECT_EQ(window->PlayIndex(), 1);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});
    EXPECT_EQ(window->windowTitle(), "Listora [a.mp3]");
    EXPECT_TRUE(boxes->shown.empty());

    // The next Add opens where the last one took its file.
    window->AddFile();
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
        EXPECT_EQ(window->doc.strDefaultDir, c.folder);
        EXPECT_EQ(player->started, std::vector<std::string>{c.added.back()});
        EXPECT_EQ(window->PlayIndex(), int(expected.size()) - 1);
    }
}

TEST_F(AddDropTest, CancelledAddChangesNothingAndShowsNothing) {
    window->Load(""); // switches the dialog's cancel error on
    Fill({"C:\\x.mp3"});
    window->doc.strDefaultDir = "C:\\Old\\";
    window->doc.intPlayIndex = 0;
    window->tbrToolBar_ButtonClick(5);
    EXPECT_EQ(dialog->shown.size(), 1U);
    EXPECT_EQ(Entries(), std::vector<std::string>{"C:\\x.mp3"});
    EXPECT_FALSE(window->doc.boolChanged);
    EXPECT_TRUE(window->doc.boolEmpty);
    EXPECT_EQ(window->doc.strDefaultDir, "C:\\Old\\");
    EXPECT_TRUE(player->written.empty());
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(AddDropTest, AnAddPastTheLimitKeepsWhatFittedShowsTheErrorAndPlaysTheLastThatFitted) {
    Make(PathStyle::Posix);
    std::string answer = "/m";
    for (int i = 0; i <= EntryList::kMaxEntries; ++i) {
        answer += '\0' + std::to_string(i);
    }
    dialog->answers = {answer};
    window->AddFile();
    EXPECT_EQ(window->lstPlayList.ListCount(), EntryList::kMaxEntries);
    ASSERT_EQ(boxes->shown.size(), 1U);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
    EXPECT_EQ(player->started, std::vector<std::string>{"/m/32766"});
    EXPECT_EQ(window->PlayIndex(), 32766);
    EXPECT_TRUE(window->doc.boolChanged);
    EXPECT_FALSE(window->doc.boolEmpty);
}

TEST_F(AddDropTest, DroppedFilesAreAppendedInOrderAndTheLastPlaysOtherDataDoesNothing) {
    Make(PathStyle::Posix);
    Fill({"/old.mp3"});
    window->doc.strDefaultDir = "/kept/";

    QMimeData text;
    text.setText(QStringLiteral("/a.mp3"));
    EXPECT_FALSE(Drop(&text));
    EXPECT_EQ(Entries(), std::vector<std::string>{"/old.mp3"});
    EXPECT_FALSE(window->doc.boolChanged);
    EXPECT_TRUE(window->doc.boolEmpty);
    EXPECT_TRUE(player->written.empty());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/z/c.mp3")),
                   QUrl::fromLocalFile(QStringLiteral("/a/folder")),
                   QUrl::fromLocalFile(QStringLiteral("/z/c.mp3"))});
    EXPECT_TRUE(Drop(&files));
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"/old.mp3", "/z/c.mp3", "/a/folder", "/z/c.mp3"}));
    EXPECT_EQ(player->started, std::vector<std::string>{"/z/c.mp3"});
    EXPECT_EQ(window->PlayIndex(), 3);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{3});
    EXPECT_TRUE(window->doc.boolChanged);
    EXPECT_FALSE(window->doc.boolEmpty);
    EXPECT_EQ(window->doc.strDefaultDir, "/kept/");
    EXPECT_TRUE(boxes->shown.empty());
}
