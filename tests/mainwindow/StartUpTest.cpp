// The start as the program runs it, window first, against the start done before any window is
// shown: the same document, settings and boxes, the boxes only once the window is up.

#include "FileNameBox.h"
#include "MainWindowFixture.h"
#include "PlaylistView.h"
#include "TestEnv.h"

#include <QTest>

#include <fstream>

using namespace listora;
using namespace listora::test;

namespace {

struct Outcome {
    std::vector<QString> boxes;
    std::vector<std::string> entries;
    std::vector<bool> flags; // open, changed, new, empty
    std::string currentFile, defaultDir;
    QString title, fileNameBox;
    std::vector<std::string> played;
    SettingValues settings;
    bool operator==(const Outcome&) const = default;
};

struct StartCase {
    const char* name;
    bool playlist;    // a readable playlist on the command line
    bool quoted;      // the command line names it in quotes: the open fails
    const char* left; // the stored "Left"; 40000 fails
    size_t boxes;     // how many boxes the start shows
};

class StartUpTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        dir = MakeTempDir("start").toStdString() + "/";
        std::ofstream(dir + "a.m3u", std::ios::binary) << "/music/a1.mp3\n/music/a2.mp3\n";
    }

    std::string CommandLine() const {
        const StartCase& c = GetParam();
        if (!c.playlist) {
            return "";
        }
        const std::string path = dir + "a.m3u";
        return c.quoted ? "\"" + path + "\"" : path;
    }

    // A fresh window whose store holds settings of a user who ran the program before.
    void MakeWindow() {
        Make(PathStyle::Posix);
        settings->values = {
            {"Visible", "True"}, {"Width", "9000"},         {"Height", "5200"},
            {"Top", "300"},      {"Left", GetParam().left}, {"DefaultPath", "/home/me/"},
            {"LoopMode", "10"},  {"AlwaysOnTop", "True"},   {"ShowDetails", "True"}};
    }

    Outcome Seen() const {
        Outcome seen;
        for (const ShownBox& box : boxes->shown) {
            seen.boxes.push_back(box.text);
        }
        const EntryList& list = window->Editor().PlayList();
        for (int i = 0; i < list.ListCount(); ++i) {
            seen.entries.push_back(list.List(i));
        }
        const DocumentState& doc = window->Editor().Document();
        seen.flags = {doc.boolOpenFile, doc.boolChanged, doc.boolNew, doc.boolEmpty};
        seen.currentFile = doc.strCurrentFile;
        seen.defaultDir = doc.strDefaultDir;
        seen.title = window->windowTitle();
        seen.fileNameBox = window->txtFileName->text();
        seen.played = player->written;
        seen.settings = window->CurrentSettings();
        return seen;
    }

    std::string dir;
};

TEST_P(StartUpTest, TheWindowShowsBeforeTheListIsReadAndEndsAsAStartBeforeShowing) {
    MakeWindow();
    window->Load(CommandLine());
    const Outcome loaded = Seen();
    ASSERT_EQ(loaded.boxes.size(), GetParam().boxes);

    MakeWindow();
    window->ShowAndLoad(CommandLine());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(boxes->shown.empty()) << "a box before the window was drawn";
    EXPECT_EQ(window->Editor().PlayList().ListCount(), 0);
    EXPECT_TRUE(window->lstDetailsView->isVisible()) << "settings not restored";

    EXPECT_TRUE(QTest::qWaitFor([&] { return Seen() == loaded; }));
    QTest::qWait(50); // and nothing more comes
    const Outcome shown = Seen();
    EXPECT_EQ(shown.boxes, loaded.boxes);
    EXPECT_EQ(shown.entries, loaded.entries);
    EXPECT_EQ(shown.flags, loaded.flags);
    EXPECT_EQ(shown.title, loaded.title);
    EXPECT_EQ(shown.played, loaded.played);
    EXPECT_EQ(shown.settings, loaded.settings);
    EXPECT_EQ(shown, loaded);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartUpTest,
                         ::testing::Values(StartCase{"NoPlaylist", false, false, "200", 0},
                                           StartCase{"Playlist", true, false, "200", 0},
                                           StartCase{"FailingOpen", true, true, "200", 1},
                                           StartCase{"FailingOpenAndSetting", true, true, "40000",
                                                     2}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
