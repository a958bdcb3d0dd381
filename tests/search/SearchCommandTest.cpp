/*
 * Drives the search window's Search button over temporary trees and checks what the user gets:
 * message boxes, results, button states and the current folder label. Load opens and closes the
 * window once so that it is loaded, then Search fills in the fields and clicks. The whole walk
 * runs inside that click, so anything a test wants to do during a search is queued beforehand with
 * a zero timer and runs when the walk lets events run. The boxes are fakes that keep a record,
 * which a test clears when earlier boxes would blur its counts.
 */
#include "EntryList.h"
#include "FileModesApply.h"
#include "ResultList.h"
#include "RuntimeError.h"
#include "SearchWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace listora::test {
namespace {

using Strings = std::vector<std::string>;

// One search and the box it must bring. The files are paths below the tree's root, and addEnabled
// is the state of both Add buttons afterwards. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct MessageCase {
    const char* name;
    std::vector<const char*> files;
    const char* pattern;
    const char* text;
    const char* title;
    MsgIcon icon;
    bool addEnabled;
};

// Adds a parameter to the common fixture, so these cases use the same Load and Search helpers as
// the plain tests.
class SearchMessageTest : public SearchWindowTest,
                          public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SearchMessageTest, TellsTheUserWhatTheSearchFound) {
    const MessageCase& c = GetParam();
    TempTree tree("message");
    for (const char* file : c.files) {
        tree.File(file);
    }
    Load(tree.Root());
    // A previous search's results and buttons must not leak into this one.
    Search(tree.Root(), "*");
    // Drops the box of the "*" search, so the one counted below belongs to the search under test.
    boxes->shown.clear();

    Search(tree.Root(), c.pattern);

    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(boxes->shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(boxes->shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes->shown[0].icon, c.icon);
    // The "*" search found files and enabled both buttons. A search without hits must disable them
    // again, while a refused empty pattern starts no search and leaves them enabled.
    EXPECT_EQ(window->cmdAddAll->isEnabled(), c.addEnabled);
    EXPECT_EQ(window->cmdAddSelected->isEnabled(), c.addEnabled);
    EXPECT_EQ(window->cmdSearch->text(), "&Search");
    EXPECT_TRUE(window->cmdClose->isEnabled());
    EXPECT_TRUE(window->lblCurrDir->text().isEmpty());
}

// The pattern has to cover the whole name: "song" does not find song.mp3, and a single blank is
// searched for as it stands. Only the empty pattern is refused, with the application's title and
// the error icon instead of those of a result.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchMessageTest,
    ::testing::Values(MessageCase{"OneHitKeepsThePlural",
                                  {"song.mp3", "b/other.ogg"},
                                  "*.MP3",
                                  "Found 1 files matching your search criteria.",
                                  "Search Results",
                                  MsgIcon::Information,
                                  true},
                      MessageCase{"SeveralHits",
                                  {"a.mp3", "b/c.mp3", "b/d/e.mp3"},
                                  "*.mp3",
                                  "Found 3 files matching your search criteria.",
                                  "Search Results",
                                  MsgIcon::Information,
                                  true},
                      MessageCase{"NoHit",
                                  {"song.mp3"},
                                  "song",
                                  "Your search returned no results.",
                                  "Search Results",
                                  MsgIcon::Information,
                                  false},
                      MessageCase{"BlanksAreAPattern",
                                  {"song.mp3"},
                                  " ",
                                  "Your search returned no results.",
                                  "Search Results",
                                  MsgIcon::Information,
                                  false},
                      MessageCase{"EmptyPatternIsRefused",
                                  {"song.mp3"},
                                  "",
                                  "Please enter a string to search for.",
                                  "Listora 1.4",
                                  MsgIcon::Error,
                                  true}),
    [](const ::testing::TestParamInfo<MessageCase>& test) { return test.param.name; });

// The box about an empty pattern comes before any search: behind it the window reads "Search"
// with Close enabled, as it does after the box.
TEST_F(SearchWindowTest, BehindTheEmptyPatternBoxTheWindowReadsSearchWithCloseEnabled) {
    TempTree tree("empty-pattern");
    Load(tree.Root());
    // Both start with values the checks reject, so the test also fails if the callback does not
    // run.
    QString caption;
    bool closeEnabled = false;
    // Search returns only after the box is gone, so the state behind it has to be read from within
    // the box.
    boxes->whileShown = [&] {
        caption = window->cmdSearch->text();
        closeEnabled = window->cmdClose->isEnabled();
    };
    Search(tree.Root(), "");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(caption, "&Search");
    EXPECT_TRUE(closeEnabled);
}

// A tree whose walk has many event points: two files at the top, one more in each of 30 levels.
void MakeDeepTree(TempTree& tree) {
    tree.File("a.mp3");
    tree.File("b.mp3");
    std::string deep;
    for (int level = 0; level < 30; ++level) {
        // The path grows with each turn: level0/, then level0/level1/, and so on. Every folder
        // holds one file and at most one sub folder, so the walk goes down a level at a time; with
        // the two at the top that makes 32 files.
        deep += "level" + std::to_string(level) + "/";
        tree.File(deep + "song.mp3");
    }
}

TEST_F(SearchWindowTest, StopEndsADeepSearchAndReportsWhatWasFoundSoFar) {
    TempTree tree("deep");
    MakeDeepTree(tree);
    Load(tree.Root());

    // The Stop click waits in the event queue until the walk lets events run.
    QString captionAfterStop;
    bool closeEnabledAfterStop = false;
    // The lambda writes to locals by reference, which is sound because the timer fires inside
    // Search, before this function returns.
    QTimer::singleShot(0, window.get(), [&] {
        window->cmdSearch->click();
        captionAfterStop = window->cmdSearch->text();
        closeEnabledAfterStop = window->cmdClose->isEnabled();
    });
    Search(tree.Root(), "*.mp3");

    EXPECT_EQ(captionAfterStop, "&Search");
    EXPECT_TRUE(closeEnabledAfterStop);
    EXPECT_TRUE(window->boolStop);
    // The first pause comes when only the top folder has been read, so a stop there leaves its two
    // files and none of the 30 below.
    EXPECT_THAT(Results(), ::testing::UnorderedElementsAre(tree.Path("a.mp3"), tree.Path("b.mp3")));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Found 2 files matching your search criteria.");
    EXPECT_TRUE(window->lblCurrDir->text().isEmpty());
    EXPECT_EQ(window->cmdSearch->text(), "&Search");
}

TEST_F(SearchWindowTest, ASecondClickInTheSamePauseOnlyAsksTheSearchToStop) {
    TempTree tree("twice");
    MakeDeepTree(tree);
    Load(tree.Root());

    // Two clicks wait in the event queue and both run in the walk's first pause: the first asks
    // the walk to stop and puts the caption back to "&Search", the second must not start a
    // search of its own inside the first.
    for (int click = 0; click < 2; ++click) {
        QTimer::singleShot(0, window.get(), [this] { window->cmdSearch->click(); });
    }
    Search(tree.Root(), "*.mp3");

    EXPECT_THAT(Results(), ::testing::UnorderedElementsAre(tree.Path("a.mp3"), tree.Path("b.mp3")));
    // A search started by the second click would have brought a box of its own.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Found 2 files matching your search criteria.");
    EXPECT_EQ(window->cmdSearch->text(), "&Search");
    EXPECT_TRUE(window->cmdClose->isEnabled());
}

TEST_F(SearchWindowTest, AfterAStopClickTheTitleBarCloseWaitsUntilTheWalkHasEnded) {
    TempTree tree("stopclose");
    MakeDeepTree(tree);
    Load(tree.Root());

    bool visibleAfterClose = false;
    QTimer::singleShot(0, window.get(), [&] {
        // After this click the caption already reads "&Search", yet the walk is still on the call
        // stack below this lambda. Whether closing is allowed must therefore not depend on the
        // caption.
        window->cmdSearch->click();
        window->close();
        visibleAfterClose = window->isVisible();
    });
    Search(tree.Root(), "*.mp3");

    EXPECT_TRUE(visibleAfterClose);
    // Unloading empties the pattern field, so the text still being there proves that the window
    // stayed loaded.
    EXPECT_EQ(window->txtFileName->text(), "*.mp3") << "the window was not unloaded";
    EXPECT_EQ(window->lstResult->Count(), 2);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Found 2 files matching your search criteria.");
}

TEST_F(SearchWindowTest, ResultsAndTheCurrentFolderShowWhileTheWalkRuns) {
    TempTree tree("progress");
    MakeDeepTree(tree);
    Load(tree.Root());

    // The first pause comes after the start folder was read.
    Strings shownInPause;
    QString folderInPause;
    QTimer::singleShot(0, window.get(), [&] {
        shownInPause = Results();
        folderInPause = window->lblCurrDir->text();
    });
    Search(tree.Root(), "*.mp3");

    EXPECT_THAT(shownInPause,
                ::testing::UnorderedElementsAre(tree.Path("a.mp3"), tree.Path("b.mp3")));
    EXPECT_EQ(folderInPause, QString::fromStdString(tree.Root()));
    // Two files at the top and one in each of the 30 levels.
    EXPECT_EQ(window->lstResult->Count(), 32) << "the walk went on to its end";
    EXPECT_TRUE(window->lblCurrDir->text().isEmpty());
}

TEST_F(SearchWindowTest, ClosingFromTheTitleBarIsRefusedWhileASearchRuns) {
    TempTree tree("refuse");
    tree.File("a.mp3");
    tree.File("sub/b.mp3");
    Load(tree.Root());

    bool visibleAfterClose = false;
    QString captionAfterClose;
    QTimer::singleShot(0, window.get(), [&] {
        window->close();
        visibleAfterClose = window->isVisible();
        captionAfterClose = window->cmdSearch->text();
    });
    Search(tree.Root(), "*.mp3");

    EXPECT_TRUE(visibleAfterClose);
    // A refused close is no stop request: the button still offers Stop and the walk goes on to
    // sub/b.mp3.
    EXPECT_EQ(captionAfterClose, "&Stop");
    EXPECT_EQ(window->lstResult->Count(), 2) << "the search ran to its end";
    EXPECT_EQ(window->txtFileName->text(), "*.mp3") << "the window was not unloaded";
}

TEST_F(SearchWindowTest, AFolderThatVanishesDuringTheSearchShowsTheErrorAndKeepsTheResults) {
    TempTree tree("vanish");
    tree.File("a.mp3");
    tree.File("gone/b.mp3");
    Load(tree.Root());

    // The folder goes while the walk lets events run, after it was queued.
    QTimer::singleShot(0, window.get(), [&] { tree.Remove("gone"); });
    Search(tree.Root(), "*.mp3");

    // The walk had reported a.mp3 before the pause in which the folder went away.
    EXPECT_EQ(Results(), Strings{tree.Path("a.mp3")});
    // The error does not replace the summary: first comes the error box, then the usual count of
    // what was found until then.
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 76\r\nDescription : Path not found"))
        << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains(QString::fromStdString(tree.Path("gone/"))));
    EXPECT_EQ(boxes->shown[0].icon, MsgIcon::None);
    EXPECT_EQ(boxes->shown[0].title, kAppTitle);
    EXPECT_EQ(boxes->shown[1].text, "Found 1 files matching your search criteria.");
    // After a finished or stopped walk the label is empty; after an error it keeps the folder that
    // could not be read.
    EXPECT_EQ(window->lblCurrDir->text(), QString::fromStdString(tree.Path("gone/")));
    EXPECT_EQ(window->cmdSearch->text(), "&Search");
}

TEST_F(SearchWindowTest, FoldersTheUserMayNotReadAreCountedAfterTheResultAndTheFirstIsNamed) {
    struct Case {
        std::vector<const char*> locked;
        const char* pattern;
        QString text;
    };
    TempTree tree("locked");
    tree.File("a.mp3");
    tree.File("x/b.mp3");
    tree.File("y/c.mp3");
    tree.File("y/z/d.mp3");
    const QString x = QString::fromStdString(tree.Path("x/"));
    // Both locked folders sit at the top; the walk meets them in the file system's order.
    QString firstLocked;
    for (const std::string& name : ReadOrder(tree.Root())) {
        // The isEmpty check keeps the first match, so a later x or y does not overwrite it.
        if (firstLocked.isEmpty() && (name == "x" || name == "y")) {
            firstLocked = QString::fromStdString(tree.Path(name + "/"));
        }
    }
    // With x locked there is one folder and the singular text. With x and y locked only a.mp3 is
    // left, and the count is 2, not 3, because y/z is never seen behind the locked y. With nothing
    // locked all four files are found and the second paragraph is absent.
    const std::vector<Case> cases{
        {{"x"},
         "*.ogg",
         "Your search returned no results.\n\n1 folder was not searched because you do not "
         "have permission to read it:\n" +
             x},
        {{"y", "x"},
         "*.mp3",
         "Found 1 files matching your search criteria.\n\n2 folders were not searched because "
         "you do not have permission to read them. The first of them:\n" +
             firstLocked},
        {{}, "*.mp3", "Found 4 files matching your search criteria."},
    };
    Load(tree.Root());
    for (const Case& c : cases) {
        // The cases share one tree, so the locks of the case before must go first; otherwise the
        // last case would still find x and y closed.
        for (const char* folder : {"x", "y"}) {
            std::filesystem::permissions(tree.Path(folder), std::filesystem::perms::owner_all);
        }
        for (const char* folder : c.locked) {
            std::filesystem::permissions(tree.Path(folder), std::filesystem::perms::none);
        }
        boxes->shown.clear();
        {
            const FileModesApply asAUser;
            Search(tree.Root(), c.pattern);
        }
        ASSERT_EQ(boxes->shown.size(), 1u) << c.pattern;
        EXPECT_EQ(boxes->shown[0].text, c.text);
        EXPECT_EQ(boxes->shown[0].title, "Search Results");
        EXPECT_EQ(boxes->shown[0].icon, MsgIcon::Information);
    }
}

TEST_F(SearchWindowTest, AFullResultListEndsTheSearchWithAClearError) {
    TempTree tree("full");
    // The bound is inclusive, which makes one file more than the list can hold: 32768 files for
    // 32767 entries.
    for (int i = 0; i <= EntryList::kMaxEntries; ++i) {
        const std::string path = tree.Path(std::to_string(i) + ".mp3");
        close(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
    Load(tree.Root());

    // All the files lie in the root, so sub folders are left out of this search.
    Search(tree.Root(), "*.mp3", false);

    EXPECT_EQ(window->lstResult->Count(), EntryList::kMaxEntries);
    // The overflow ends the walk with an error box, and the summary that follows counts the
    // entries that did fit.
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 6\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("32767")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(boxes->shown[1].text, "Found 32767 files matching your search criteria.");
}

TEST_F(SearchWindowTest, WithoutAChosenFolderTheSearchFailsAndFindsNothing) {
    TempTree tree("nofolder");
    Load(tree.Path("missing/"));
    // Loading with a missing default folder may show boxes of its own; only those of the search
    // count here.
    boxes->shown.clear();
    ASSERT_TRUE(window->txtDirectory->text().isEmpty());

    // Done by hand because the Search helper would write a folder into the directory field, which
    // has to stay empty.
    window->show();
    window->txtFileName->setText("*");
    window->cmdSearch->click();

    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error Number: 5\r\n"));
    EXPECT_EQ(boxes->shown[1].text, "Your search returned no results.");
}

} // namespace
} // namespace listora::test
