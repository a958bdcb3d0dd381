/*
 * Runs the folder walk over small temporary trees and compares what it reports with exact lists.
 * Each test builds a tree, lets Walk drive a Recorder through the walk's hooks, and then reads the
 * recorded folders, files, skipped folders and event points. The Recorder also steers the walk:
 * the answer at an event point can stop it, and a callback on each folder can change the tree
 * under it. Directory order is up to the file system, so the tests either read it with ReadOrder
 * or use trees where it cannot change the result.
 */
#include "FolderWalk.h"
#include "FileModesApply.h"
#include "RuntimeError.h"
#include "TempTree.h"
#include "Wildcard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace listora {
namespace {

using test::FileModesApply;
using test::ReadOrder;
using test::TempTree;
using Strings = std::vector<std::string>;

// Records what the walk reports; the test decides at which event point to stop.
class Recorder final : public FolderWalkHooks {
public:
    // Records the folder before running the callback, so the list is complete even for a folder
    // whose reading then fails.
    void CurrentFolder(const std::string& folder) override {
        folders.push_back(folder);
        if (onFolder) {
            onFolder(folder);
        }
    }
    void FileFound(const std::string& path) override { files.push_back(path); }
    bool LetEventsRun() override {
        // Counted before the comparison, so the first point is number 1 and a stopAtPoint of 0
        // matches none.
        ++eventPoints;
        // A walk that keeps going through a link loop would never end: cut it off.
        return eventPoints == stopAtPoint || eventPoints > 1000;
    }
    void FolderSkipped(const std::string& folder) override { skipped.push_back(folder); }

    // In the order reported. A walk that runs to its end adds an empty string last; a stopped or
    // failed one does not.
    Strings folders;
    Strings files;
    Strings skipped;
    int eventPoints = 0;
    int stopAtPoint = 0; // 0: never
    std::function<void(const std::string&)> onFolder;
};

// The temporary pattern lives until WalkFolders returns, because the call is one full expression.
void Walk(const std::string& start, const char* pattern, bool subFolders, Recorder& recorder) {
    WalkFolders(start, WildcardPattern(pattern), subFolders, '/', recorder);
}

TEST(FolderWalkTest, WalksBreadthFirstWithEachFoldersFilesBeforeItsSubFolders) {
    TempTree tree("order");
    tree.File("A/x.mp3");
    tree.File("A/y.mp3");
    tree.File("A/B/b.mp3");
    tree.File("A/B/D/d.mp3");
    tree.File("A/C/c.mp3");
    const std::string a = tree.Path("A/");

    Recorder recorder;
    Walk(a, "*.mp3", true, recorder);

    // Sub folders and files keep the file system's order.
    Strings levelOne;
    Strings filesOfA;
    // The folders B and C have no ".mp3" ending, so the ending alone tells files from folders.
    for (const std::string& name : ReadOrder(a)) {
        (name.ends_with(".mp3") ? filesOfA : levelOne).push_back(name);
    }
    ASSERT_EQ(levelOne.size(), 2u);
    // D is last whichever of B and C is read first: it joins the queue only when B is read, behind
    // both folders of level one.
    const Strings expectedFolders{a, a + levelOne[0] + "/", a + levelOne[1] + "/", a + "B/D/", ""};
    EXPECT_EQ(recorder.folders, expectedFolders);
    const auto fileIn = [&](const std::string& folder) {
        return a + folder + "/" + (folder == "B" ? "b.mp3" : "c.mp3");
    };
    const Strings expectedFiles{a + filesOfA[0], a + filesOfA[1], fileIn(levelOne[0]),
                                fileIn(levelOne[1]), a + "B/D/d.mp3"};
    EXPECT_EQ(recorder.files, expectedFiles);
    EXPECT_EQ(recorder.eventPoints, 4) << "once after the start folder, once per queued folder";
}

// The names cached.mp3 and .trash.mp3 test different rules: the first is not hidden itself and
// stays out only because .cache is not entered, the second is a hidden file in a folder that is
// entered. The find tune.MP3 shows that the pattern ignores case.
TEST(FolderWalkTest, SkipsHiddenFilesAndFoldersAndNonMatchingNames) {
    TempTree tree("hidden");
    tree.File("A/.secret.mp3");
    tree.File("A/song.mp3");
    tree.File("A/cover.jpg");
    tree.File("A/.cache/cached.mp3");
    tree.File("A/Music/.trash.mp3");
    tree.File("A/Music/tune.MP3");

    Recorder recorder;
    Walk(tree.Path("A/"), "*.mp3", true, recorder);

    EXPECT_EQ(recorder.files, (Strings{tree.Path("A/song.mp3"), tree.Path("A/Music/tune.MP3")}));
    EXPECT_EQ(recorder.folders, (Strings{tree.Path("A/"), tree.Path("A/Music/"), ""}));
}

TEST(FolderWalkTest, WithoutSubFoldersReadsOnlyTheStartFolderAndLetsNoEventsRun) {
    TempTree tree("flat");
    tree.File("A/top.mp3");
    tree.File("A/B/deep.mp3");

    Recorder recorder;
    Walk(tree.Path("A/"), "*.mp3", false, recorder);

    EXPECT_EQ(recorder.files, Strings{tree.Path("A/top.mp3")});
    EXPECT_EQ(recorder.folders, (Strings{tree.Path("A/"), ""}));
    // Event points belong to walks with sub folders; a flat walk has none, so it cannot be stopped
    // by one.
    EXPECT_EQ(recorder.eventPoints, 0);
}

TEST(FolderWalkTest, AStopRequestEndsTheWalkAtThatEventPoint) {
    TempTree tree("stop");
    tree.File("A/a.mp3");
    tree.File("A/B/b.mp3");
    tree.File("A/B/C/c.mp3");
    const std::string a = tree.Path("A/");

    struct Case {
        int stopAt;
        Strings folders;
        Strings files;
    };
    // An event point comes after a folder's files were reported. Stopping at point 1 therefore
    // keeps a.mp3 from the start folder, and stopping at point 2 adds B with b.mp3 but never
    // reaches C.
    for (const Case& c :
         {Case{1, {a}, {a + "a.mp3"}}, Case{2, {a, a + "B/"}, {a + "a.mp3", a + "B/b.mp3"}}}) {
        Recorder recorder;
        recorder.stopAtPoint = c.stopAt;
        Walk(a, "*.mp3", true, recorder);
        EXPECT_EQ(recorder.folders, c.folders) << "stop at point " << c.stopAt;
        EXPECT_EQ(recorder.files, c.files) << "stop at point " << c.stopAt;
        EXPECT_EQ(recorder.eventPoints, c.stopAt);
    }
}

TEST(FolderWalkTest, FindsLinksToFilesButDoesNotEnterLinksToFolders) {
    TempTree tree("links");
    tree.File("A/real/r.mp3");
    // Both loop and up lead back to A, one by an absolute path and one by a relative one. Entering
    // either would report the same files again.
    tree.Link("A/loop", tree.Path("A"));
    tree.Link("A/real/up", "..");
    tree.Link("A/alias.mp3", "real/r.mp3");
    tree.Link("A/broken.mp3", "nowhere.mp3");
    // The name matches the pattern but the target is a folder, so it counts neither as a file nor
    // as a folder to enter.
    tree.Link("A/folder.mp3", "real");

    Recorder recorder;
    Walk(tree.Path("A/"), "*.mp3", true, recorder);

    // A link to a file is reported under its own path, not its target's. It comes first because
    // the start folder's files precede those of real.
    EXPECT_EQ(recorder.files, (Strings{tree.Path("A/alias.mp3"), tree.Path("A/real/r.mp3")}));
    EXPECT_EQ(recorder.folders, (Strings{tree.Path("A/"), tree.Path("A/real/"), ""}));
}

TEST(FolderWalkTest, AFolderThatVanishesEndsTheWalkWithAnErrorNamingItAndKeepsTheFinds) {
    TempTree tree("vanish");
    tree.File("A/a.mp3");
    tree.File("A/B/b.mp3");
    tree.File("A/C/c.mp3");
    const std::string a = tree.Path("A/");

    // Whichever sub folder comes first takes the other one away.
    std::string removed;
    Recorder recorder;
    recorder.onFolder = [&](const std::string& folder) {
        // Acts once, on the first sub folder. If that is B, C is removed while already queued, so
        // B still yields b.mp3 and the walk fails when it gets to C.
        if (removed.empty() && folder != a) {
            removed = folder == a + "B/" ? "A/C/" : "A/B/";
            tree.Remove(removed);
        }
    };
    try {
        Walk(a, "*.mp3", true, recorder);
        FAIL() << "the walk went on past a vanished folder";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::PathNotFound);
        EXPECT_NE(e.Description().find(tree.Path(removed)), std::string::npos) << e.what();
    }
    // The file at the top and the one in the surviving sub folder.
    ASSERT_EQ(recorder.files.size(), 2u);
    EXPECT_EQ(recorder.files[0], a + "a.mp3");
    EXPECT_EQ(recorder.folders.back(), tree.Path(removed));
}

TEST(FolderWalkTest, FoldersTheUserMayNotReadAreSkippedAndTheWalkGoesOn) {
    TempTree tree("locked");
    tree.File("A/a.mp3");
    tree.File("A/B/hidden-by-mode.mp3");
    tree.File("A/C/c.mp3");
    tree.File("A/C/D/deep.mp3");
    tree.File("A/C/E/e.mp3");
    std::filesystem::permissions(tree.Path("A/B"), std::filesystem::perms::none);
    std::filesystem::permissions(tree.Path("A/C/D"), std::filesystem::perms::none);
    const std::string a = tree.Path("A/");

    Recorder recorder;
    {
        const FileModesApply asAUser;
        Walk(a, "*.mp3", true, recorder);
    }

    // The order is fixed although B and C may be read either way round: B yields no file, and D
    // and E lie one level deeper than c.mp3.
    EXPECT_EQ(recorder.files, (Strings{a + "a.mp3", a + "C/c.mp3", a + "C/E/e.mp3"}));
    EXPECT_EQ(recorder.skipped, (Strings{a + "B/", a + "C/D/"}));
    EXPECT_EQ(recorder.folders.back(), "") << "the walk ran to its end";
}

TEST(FolderWalkTest, AStartFolderTheUserMayNotReadIsPermissionDenied) {
    TempTree tree("lockedstart");
    tree.File("A/a.mp3");
    std::filesystem::permissions(tree.Path("A"), std::filesystem::perms::none);

    Recorder recorder;
    try {
        // Ends when the exception leaves the try block, before the checks in the handler.
        const FileModesApply asAUser;
        Walk(tree.Path("A/"), "*", true, recorder);
        FAIL() << "a folder that may not be read was searched";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::PermissionDenied);
        EXPECT_NE(e.Description().find(tree.Path("A/")), std::string::npos) << e.what();
    }
    // The start folder is not treated like a locked sub folder: it raises an error instead of
    // being skipped.
    EXPECT_TRUE(recorder.skipped.empty());
}

TEST(FolderWalkTest, AMissingStartFolderIsPathNotFound) {
    TempTree tree("missing");
    Recorder recorder;
    try {
        Walk(tree.Path("gone/"), "*", true, recorder);
        FAIL() << "a missing folder was searched";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::PathNotFound);
    }
    EXPECT_TRUE(recorder.files.empty());
}

} // namespace
} // namespace listora
