// The editor with no window: what it would show goes to a recording view.
#include "EditorOnFakes.h"
#include "EditorTestAccess.h"
#include "EntryText.h"
#include "RuntimeError.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace listora;
using namespace listora::test;

namespace {

// Binary mode keeps line ends as they are on disk, so saved files can be compared byte by byte. A
// file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives every test its own editor on fakes and its own folder holding a playlist of three entries.
class PlaylistEditorTest : public ::testing::Test, protected EditorOnFakes {
protected:
    void SetUp() override {
        dir = MakeTempDir("editor").toStdString() + "/";
        list = dir + "party.m3u";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before an editor opens it.
        std::ofstream(list, std::ios::binary) << "/music/a.mp3\n/music/b.mp3\n/music/c.mp3\n";
    }

    // Here "list" is the path of the playlist file, not a list of entries; the folder path ends
    // with a slash.
    std::string dir, list;
};

TEST_F(PlaylistEditorTest, OpensAPlaylistAndShowsItThroughTheView) {
    editor.Start(list);

    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/b.mp3 /music/c.mp3");
    EXPECT_EQ(player.FileName(), "/music/a.mp3");
    // Opening a playlist hands its first entry to the player but does not ask it to start.
    EXPECT_FALSE(player.autoStart);
    EXPECT_EQ(editor.PlayingRow(), 0);
    EXPECT_EQ(view.fileName, list);
    EXPECT_EQ(view.title, "Listora [a.mp3]");
    EXPECT_EQ(view.revealed, std::vector<int>{0});
    EXPECT_EQ(view.missingChecks, 1);
    // Without this the next check could pass with both counters at zero.
    EXPECT_GT(view.held, 0);
    EXPECT_EQ(view.released, view.held); // no command leaves the view held back
    EXPECT_FALSE(editor.Document().boolChanged);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_TRUE(boxes.shown.empty());
}

// The clean point is the state last saved, not the state first opened. The save comes after the
// removal, so undoing the removal makes the document changed and redoing it makes it unchanged
// again.
TEST_F(PlaylistEditorTest, RemoveSaveUndoAndRedoKeepTheFileAndTheCleanPoint) {
    editor.Start(list);
    // Opening selected the first entry, so it is deselected here to leave only b.mp3 for the
    // removal.
    editor.Selection().Selected(0, false);
    editor.Selection().Selected(1, true);

    editor.RemoveSelected();
    ASSERT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/c.mp3");
    EXPECT_EQ(player.FileName(), "/music/a.mp3"); // the playing entry stayed
    DocOf(editor).boolChanged = true;             // as the Edit menu marks it
    ASSERT_TRUE(editor.FileSave());
    EXPECT_EQ(ReadBytes(list), "/music/a.mp3\n/music/c.mp3\n");

    editor.UndoChange();
    // Undo brings back the selection from before the command along with the entry; the redo below
    // likewise restores the selection that followed the removal.
    EXPECT_EQ(EntriesText(editor.PlayList()), "/music/a.mp3 [/music/b.mp3] /music/c.mp3");
    EXPECT_TRUE(editor.Document().boolChanged); // away from what was saved
    editor.RedoChange();
    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/c.mp3");
    EXPECT_FALSE(editor.Document().boolChanged); // back at what was saved
    EXPECT_EQ(view.released, view.held);
}

// The one way entries come in: each call is one step, checked for missing files, and a refused
// name keeps what entered, its failure coming after.
TEST_F(PlaylistEditorTest, EntriesAddedTogetherAreOneStepAndGetChecked) {
    editor.Start("");
    // Opening may already have held and released the view, so the count is noted to show that
    // adding does so as well.
    const int released = view.released;
    editor.AddEntries({"/found/1.mp3", "/found/2.mp3"}, PlaylistEditor::AfterAdding::Nothing);
    EXPECT_EQ(view.released, view.held);
    EXPECT_GT(view.released, released);
    EXPECT_EQ(view.missingChecks, 1);
    EXPECT_EQ(player.FileName(), ""); // nothing was asked to play
    EXPECT_TRUE(editor.Document().boolChanged);
    EXPECT_FALSE(editor.Document().boolEmpty);

    // The name in the middle contains a line break and is refused. The names before and after it
    // still enter, and the last one is played, before the error reaches the caller.
    EXPECT_THROW(editor.AddEntries({"/found/3.mp3", "/two\nlines.mp3", "/found/4.mp3"},
                                   PlaylistEditor::AfterAdding::PlayLast),
                 RuntimeError);
    EXPECT_EQ(EntriesText(editor.PlayList()),
              "/found/1.mp3 /found/2.mp3 /found/3.mp3 [/found/4.mp3]");
    EXPECT_EQ(player.FileName(), "/found/4.mp3");

    // One undo takes out both entries of the second call although that call threw. The next takes
    // out both of the first, leaving nothing to undo and an unchanged document.
    editor.UndoChange();
    EXPECT_EQ(EntriesText(editor.PlayList()), "/found/1.mp3 /found/2.mp3");
    editor.UndoChange();
    EXPECT_EQ(editor.PlayList().ListCount(), 0);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.Document().boolChanged);
}

TEST_F(PlaylistEditorTest, DirectivesOfAnM3uMoveWithTheirEntryThroughEditsAndUndo) {
    // The first entry has an #EXTINF and an #EXTVLCOPT line, the second only an #EXTINF. The
    // header and the end line belong to the file as a whole.
    const std::string original = "#EXTM3U x-tvg-url=\"http://epg.example/x.xml\"\n"
                                 "#EXTINF:-1 tvg-id=\"a\",A\n#EXTVLCOPT:network-caching=1000\n"
                                 "http://a.example/1\n"
                                 "#EXTINF:10,B\n/music/b.mp3\n"
                                 "#EXT-X-ENDLIST\n";
    std::ofstream(list, std::ios::binary) << original;
    editor.Start(list);
    editor.SortSongs_Ascending();
    ASSERT_TRUE(editor.FileSave());
    // The /music path sorts before the http address, so the two blocks trade places with their
    // directives, while the header stays first and the end line last.
    EXPECT_EQ(ReadBytes(list), "#EXTM3U x-tvg-url=\"http://epg.example/x.xml\"\n"
                               "#EXTINF:10,B\n/music/b.mp3\n"
                               "#EXTINF:-1 tvg-id=\"a\",A\n#EXTVLCOPT:network-caching=1000\n"
                               "http://a.example/1\n"
                               "#EXT-X-ENDLIST\n");
    editor.UndoChange();
    ASSERT_TRUE(editor.FileSave());
    // After the undo a save must give back the opened file byte for byte, attributes included.
    EXPECT_EQ(ReadBytes(list), original);
    EXPECT_TRUE(boxes.shown.empty()); // nothing of an M3U is lost, so nothing is asked
}

TEST_F(PlaylistEditorTest, APlaylistThatGaveNoEntryIsNotSavedOver) {
    const std::string asx = dir + "refs.asx";
    // The entry names an author but no media address, so the file is readable yet yields no
    // entries.
    const std::string original = "<asx><entry><author>nobody</author></entry></asx>\n";
    std::ofstream(asx, std::ios::binary) << original;
    editor.Start(asx);
    EXPECT_EQ(editor.PlayList().ListCount(), 0);
    // The document is empty but not new: it still belongs to the opened file, which is why a save
    // could overwrite it.
    EXPECT_TRUE(editor.Document().boolEmpty);
    EXPECT_FALSE(editor.Document().boolNew);
    // FileSave returns true here although it writes nothing; only the message and the untouched
    // bytes show that the save was turned down.
    EXPECT_TRUE(editor.FileSave());
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text, "List Is Empty\r\nCan't Save it");
    EXPECT_EQ(ReadBytes(asx), original);
}

// The sorts by tag keep what plays and start nothing; each is one step, and one that changes
// nothing records nothing and leaves the document as it was.
TEST_F(PlaylistEditorTest, SortByAndReverseKeepThePlayingEntryAndAreOneStepEach) {
    editor.Start(list); // a.mp3 plays
    // The titles run against the path order, Alpha for c.mp3 up to Zulu for a.mp3, so sorting by
    // title exactly reverses the list and moves the playing entry from row 0 to row 2.
    editor.TakeTags({{"/music/a.mp3", {1, 1}, true, {"Zulu", "", "", 0, 1000}},
                     {"/music/b.mp3", {1, 1}, true, {"Mike", "", "", 0, 3000}},
                     {"/music/c.mp3", {1, 1}, true, {"Alpha", "", "", 0, 2000}}});
    // Starting an entry reveals its row, as opening the list did, so an unchanged count after the
    // sort shows that nothing was started again.
    const int titlesShown = view.revealed.size();

    editor.SortBy(SortKey::Title);
    EXPECT_EQ(EntriesText(editor.PlayList()), "/music/c.mp3 /music/b.mp3 [/music/a.mp3]");
    EXPECT_EQ(editor.PlayingRow(), 2);
    EXPECT_EQ(player.FileName(), "/music/a.mp3");
    EXPECT_EQ(view.revealed.size(), titlesShown); // nothing new started
    EXPECT_TRUE(editor.Document().boolChanged);

    editor.ReverseOrder();
    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/b.mp3 /music/c.mp3");
    EXPECT_EQ(editor.PlayingRow(), 0);

    editor.UndoChange();
    EXPECT_EQ(EntriesText(editor.PlayList()), "/music/c.mp3 /music/b.mp3 [/music/a.mp3]");
    EXPECT_EQ(editor.PlayingRow(), 2);
    editor.UndoChange();
    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/b.mp3 /music/c.mp3");
    EXPECT_FALSE(editor.Document().boolChanged); // back at the file as opened
    EXPECT_FALSE(editor.CanUndo());

    // The two undos have restored path order, so this sort has nothing to move and must not record
    // a step.
    editor.SortBy(SortKey::Path); // already in path order
    EXPECT_FALSE(editor.Document().boolChanged);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(PlaylistEditorTest, CleanUpsRemoveWhatTheyNameAsOneStepAndMarkOnlyARealChange) {
    // The third line names the same file as the first through a "." folder, and the last repeats
    // the second.
    std::ofstream(list, std::ios::binary)
        << "/music/a.mp3\n/music/b.mp3\n/music/./a.mp3\n/gone/x.mp3\n/music/b.mp3\n";
    editor.Start(list);

    // Entries count as missing only once SetMissing has named them; the removal itself does not
    // look for files, so /gone/x.mp3 stays for now.
    EXPECT_EQ(editor.RemoveMissingFiles(), 0); // nothing found missing yet
    EXPECT_FALSE(editor.Document().boolChanged);

    // The later copies go, rows 2 and 4, and the first of each stays, so the playing entry is
    // kept.
    EXPECT_EQ(editor.RemoveDuplicates(), 2);
    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/b.mp3 /gone/x.mp3");
    EXPECT_EQ(player.FileName(), "/music/a.mp3");
    EXPECT_TRUE(editor.Document().boolChanged);
    EXPECT_EQ(editor.RemoveDuplicates(), 0);

    editor.SetMissing(std::make_shared<PathSet>(PathSet{"/gone/x.mp3"}));
    EXPECT_EQ(editor.RemoveMissingFiles(), 1);
    EXPECT_EQ(EntriesText(editor.PlayList()), "[/music/a.mp3] /music/b.mp3");

    // Two undos are enough to reach the opened list because the calls that removed nothing
    // recorded no step.
    editor.UndoChange();
    editor.UndoChange();
    EXPECT_EQ(EntriesText(editor.PlayList()),
              "[/music/a.mp3] /music/b.mp3 /music/./a.mp3 /gone/x.mp3 /music/b.mp3");
    EXPECT_FALSE(editor.Document().boolChanged);
    EXPECT_EQ(view.released, view.held);
}

TEST_F(PlaylistEditorTest, TagsAreAskedOnceAFileForLocalEntriesWithTheStampLastRead) {
    std::ofstream(list, std::ios::binary)
        << "/music/a.mp3\nhttp://radio/live\n/music/a.mp3\n/music/b.mp3\n";
    editor.Start(list);
    // Gives b.mp3 a known stamp, so that its request can be told from that of a file never read.
    editor.TakeTags({{"/music/b.mp3", {10, 20}, true, {"B", "", "", 0, -1}}});

    // Collects the paths already asked for. It is passed to both calls, which is how the second
    // knows what to leave out.
    PathSet asked;
    const std::vector<TagRequest> requests = editor.TagRequests(asked);
    // Four entries give two requests: the http address has no file to read, and a.mp3 is listed
    // twice but asked for once.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/music/a.mp3");
    EXPECT_EQ(requests[0].known.size, -1); // never read
    EXPECT_EQ(requests[1].path, "/music/b.mp3");
    EXPECT_EQ(requests[1].known, (FileStamp{10, 20}));
    EXPECT_EQ(editor.Tags().Find("/music/b.mp3")->title, "B");
    // Files already asked for are not asked again; a new one is.
    editor.AddEntries({"/music/c.mp3", "/music/a.mp3"}, PlaylistEditor::AfterAdding::Nothing);
    const std::vector<TagRequest> more = editor.TagRequests(asked);
    // The second a.mp3 and the old entries are in the set already, so only c.mp3 is left to ask
    // for.
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].path, "/music/c.mp3");
}

// Each command with every entry's collation key made by a first sort, then undone and redone.
struct KeptKeyCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(PlaylistEditor&)> command;
    // The number of undo steps the command records. If it were too small, the test would not get
    // back to the state before the command.
    int undos; // then as many redos and undos again
};

class KeptSortKeyTest : public PlaylistEditorTest,
                        public ::testing::WithParamInterface<KeptKeyCase> {
protected:
    // The entries that do not carry the key their text gives, taking every entry out.
    std::vector<std::string> WithoutTheirKey() {
        // The keys are made afresh here from the entry texts, so the check does not depend on the
        // ones the editor holds. An entry with no key counts as wrong, just like one with a
        // different key. The editor's list is empty afterwards, so this has to be the last step of
        // a test.
        const QCollator collator = MakeEntryCollator();
        std::vector<std::string> wrong;
        for (EntryList::TakenEntry& entry : ListOf(editor).TakeAll()) {
            if (!entry.key || entry.key->compare(collator.sortKey(SortKeyText(entry.text))) != 0) {
                wrong.push_back(entry.text);
            }
        }
        return wrong;
    }
};

// Undoes, redoes and undoes again, so that entries pass through the history in both directions. It
// ends on an undo because only then are all five entries back, even after a removal or a clear.
TEST_P(KeptSortKeyTest, EveryEntryKeepsItsKeyThroughTheCommandAndItsUndo) {
    std::ofstream(list, std::ios::binary)
        << "/music/e.mp3\n/music/B.mp3\n/music/d.mp3\n/music/a.mp3\n/music/C.mp3\n";
    editor.Start(list);
    // The sort is what makes the keys; without it the entries would have none to keep.
    editor.SortSongs_Ascending();
    // Gives the commands that act on the selection, the moves, the drag and the removal, something
    // to work on.
    for (int i : {1, 3}) {
        editor.Selection().Selected(i, true);
    }
    GetParam().command(editor);
    for (int k = 0; k < GetParam().undos; ++k) {
        editor.UndoChange();
    }
    for (int k = 0; k < GetParam().undos; ++k) {
        editor.RedoChange();
    }
    for (int k = 0; k < GetParam().undos; ++k) {
        editor.UndoChange();
    }
    ASSERT_EQ(editor.PlayList().ListCount(), 5);
    // Comparing with an empty vector instead of testing for emptiness makes a failure print the
    // entries that lost their key.
    EXPECT_EQ(WithoutTheirKey(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeptSortKeyTest,
    ::testing::Values(KeptKeyCase{"MoveUp", [](PlaylistEditor& e) { e.MoveSelectedUp(); }, 1},
                      KeptKeyCase{"MoveDown", [](PlaylistEditor& e) { e.MoveSelectedDown(); }, 1},
                      KeptKeyCase{"Drag", [](PlaylistEditor& e) { e.MoveSelectedTo(0); }, 1},
                      KeptKeyCase{"Remove", [](PlaylistEditor& e) { e.RemoveSelected(); }, 1},
                      KeptKeyCase{"Clear", [](PlaylistEditor& e) { e.ClearList(); }, 1},
                      KeptKeyCase{"Randomize", [](PlaylistEditor& e) { e.RandomizeSongs(); }, 1},
                      KeptKeyCase{"SortDescending",
                                  [](PlaylistEditor& e) { e.SortSongs_Descending(); }, 1},
                      KeptKeyCase{"Reverse", [](PlaylistEditor& e) { e.ReverseOrder(); }, 1},
                      KeptKeyCase{"RemoveThenShuffle",
                                  [](PlaylistEditor& e) {
                                      // Two commands in one case make two steps, hence the count
                                      // of 2. The shuffle works on a list from which entries are
                                      // already gone.
                                      e.RemoveSelected();
                                      e.RandomizeSongs();
                                  },
                                  2}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
