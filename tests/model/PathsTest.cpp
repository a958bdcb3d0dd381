/*
 * Checks the path functions, which work on the text alone and take the path style as an argument,
 * so Windows paths can be tested on a Posix host. They split a path into folder and file title,
 * and tell full paths and URLs from other playlist lines, such as comments and relative names.
 */
#include "Paths.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;

namespace {

// The folder keeps its closing separator, so folder and title joined give the path again. Without
// a separator the folder is empty and the title is the whole text.
struct PathCase {
    PathStyle style;
    const char* path;
    const char* folder;
    const char* title;
};

} // namespace

TEST(Paths, FolderOfAndFileTitleOfSplitAtTheLastSeparatorOfTheStyle) {
    const PathCase cases[] = {
        {PathStyle::Windows, "C:\\Music\\list.m3u", "C:\\Music\\", "list.m3u"},
        {PathStyle::Windows, "list.m3u", "", "list.m3u"},
        {PathStyle::Windows, "C:\\Music\\", "C:\\Music\\", ""},
        {PathStyle::Windows, "C:/Music/a.mp3", "", "C:/Music/a.mp3"}, // only "\" separates
        {PathStyle::Windows, "", "", ""},
        {PathStyle::Posix, "/home/u/Music/list.m3u", "/home/u/Music/", "list.m3u"},
        {PathStyle::Posix, "list.m3u", "", "list.m3u"},
        {PathStyle::Posix, "/", "/", ""},
        {PathStyle::Posix, "/a\\b.mp3", "/", "a\\b.mp3"}, // a backslash is a name character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path, c.style), c.folder);
        EXPECT_EQ(FileTitleOf(c.path, c.style), c.title);
    }
}

TEST(Paths, FolderOfFailsForAPathLongerThan32767Characters) {
    // One character over the limit, with no separator in it: the length alone makes the call fail.
    const std::string longPath(32768, 'a');
    EXPECT_THROW(FolderOf(longPath, PathStyle::Posix), RuntimeError);
    EXPECT_NO_THROW(FolderOf(std::string(32767, 'a'), PathStyle::Posix));
}

TEST(Paths, IsDrivePathAcceptsOnlyFullPathsOfTheStyle) {
    struct Case {
        PathStyle style;
        std::string candidate;
        bool accepted;
    };
    // The Windows style needs a letter, a colon and a backslash, so "z:\" is enough while "C:", a
    // network share and "1:\" are refused. The Posix style needs only the leading slash.
    const Case cases[] = {
        {PathStyle::Windows, "C:\\a.mp3", true},
        {PathStyle::Windows, "d:\\x.wav", true},
        {PathStyle::Windows, "z:\\", true},
        {PathStyle::Windows, "C:", false},
        {PathStyle::Windows, "C:/a.mp3", false},
        {PathStyle::Windows, "\\\\server\\share\\a.mp3", false},
        {PathStyle::Windows, "music\\a.mp3", false},
        {PathStyle::Windows, "http://host/a.mp3", false},
        {PathStyle::Windows, "#EXTINF:12,Title", false},
        {PathStyle::Windows, "", false},
        {PathStyle::Windows, "1:\\a.mp3", false},
        {PathStyle::Windows,
         "\xEF\xBB\xBF"
         "C:\\a.mp3",
         false}, // a byte-order mark spoils it
        {PathStyle::Posix, "/music/a.mp3", true},
        {PathStyle::Posix, "/", true},
        {PathStyle::Posix, "music/a.mp3", false},
        {PathStyle::Posix, "C:\\a.mp3", false},
        {PathStyle::Posix, "http://host/a.mp3", false},
        {PathStyle::Posix, "#EXTM3U", false},
        {PathStyle::Posix, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(IsDrivePath(c.candidate, c.style), c.accepted);
    }
}

TEST(Paths, IsUrlNeedsASchemeOfTwoOrMoreCharactersAndTwoSlashes) {
    // The scheme starts with a letter and may go on with signs such as "+", "." and "-". A single
    // letter is refused, so that a drive like "C:" does not pass for a scheme, and a slash before
    // the scheme makes the text a path.
    const std::pair<const char*, bool> cases[] = {
        {"http://host/a.mp3", true},
        {"HTTPS://host", true},
        {"rtsp://cam/live", true},
        {"mms://x", true},
        {"file:///a%20b", true},
        {"a+b.c-d://x", true},
        {"C://x", false},
        {"C:\\a.mp3", false},
        {"/http://x", false},
        {"mailto:x@y", false},
        {"1http://x", false},
        {"", false},
        {"http:/x", false},
        {"rel/http://x", false},
    };
    for (const auto& [entry, url] : cases) {
        EXPECT_EQ(IsUrl(entry), url) << entry;
    }
}

TEST(Paths, HostStyleIsPosixOnThisSystem) {
    // Holds only where the program is built for a Posix system; on a Windows host this test would
    // fail.
    EXPECT_EQ(HostPathStyle(), PathStyle::Posix);
    EXPECT_EQ(Separator(HostPathStyle()), '/');
}
