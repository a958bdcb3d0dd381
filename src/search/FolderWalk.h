#pragma once

#include <string>
#include <string_view>

namespace listora {

class WildcardPattern;

// What a folder walk reports and asks while it runs.
class FolderWalkHooks {
public:
    virtual ~FolderWalkHooks() = default;
    // The folder now being searched; "" once the walk has finished.
    virtual void CurrentFolder(const std::string& folder) = 0;
    // A matching file: its folder (with the trailing separator) followed by its name. Throwing
    // ends the walk.
    virtual void FileFound(const std::string& path) = 0;
    // Pending window events may run now; returns true when the walk should stop.
    virtual bool LetEventsRun() = 0;
    // A sub folder the user may not read: the walk leaves it out and goes on.
    virtual void FolderSkipped(const std::string& folder) = 0;
};

// Breadth-first search for files whose names match the pattern, starting at startingDir, which
// ends with the separator. In each folder the matching files are reported in the file system's
// order before its sub folders are queued behind the folders already waiting. Names beginning
// with "." (hidden files and folders) are skipped; links to files count as files, links to
// folders are not entered, so a link loop cannot keep the walk going.
//
// With subFolders, events may run once after the start folder and once after each queued
// folder's files; a stop request there ends the walk at once. Without it only the start folder
// is read and events never run. A sub folder the user may not read is reported to FolderSkipped
// and left out, so one locked folder does not hide the rest of the tree. Any other folder that
// cannot be read (the start folder, one that vanished) ends the walk with a RuntimeError naming
// it; what was found before stays reported.
void WalkFolders(const std::string& startingDir, const WildcardPattern& pattern, bool subFolders,
                 char separator, FolderWalkHooks& hooks);

} // namespace listora
