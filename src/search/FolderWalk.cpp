/*
 * Searches a folder tree with an explicit queue instead of recursion and reports through the
 * hooks. WalkFolders reads the start folder, then takes sub folders from the front of the queue
 * while SearchFolder adds newly found ones at the back. Queued paths end in the separator, so a
 * file's path is simply folder plus name.
 */
#include "FolderWalk.h"

#include "DirectoryReader.h"
#include "RuntimeError.h"
#include "Wildcard.h"

#include <deque>
#include <optional>

namespace listora {

namespace {

bool IsHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// Reads a folder once: reports its matching files, and queues its sub folders when asked to.
void SearchFolder(DirectoryReader& reader, const std::string& folder,
                  const WildcardPattern& pattern, char separator, FolderWalkHooks& hooks,
                  std::deque<std::string>* queue) {
    std::string path = folder;
    std::string_view name;
    EntryKind kind;
    while (reader.Next(name, kind)) {
        if (IsHidden(name)) {
            continue;
        }
        if (kind == EntryKind::Folder) {
            if (queue) {
                std::string sub;
                sub.reserve(folder.size() + name.size() + 1);
                // "/a/" and "b" with separator '/' give "/a/b/": 3 + 1 + 1 bytes, the size
                // reserved above.
                sub.append(folder).append(name).push_back(separator);
                queue->push_back(std::move(sub));
            }
            continue;
        }
        if (kind == EntryKind::Other || !pattern.Matches(name)) {
            continue;
        }
        // The target is looked up only once the link's own name has matched, which spares the
        // lookup for other links.
        if (kind == EntryKind::Link && reader.TargetKind(name) != EntryKind::File) {
            continue;
        }
        // Cuts off the previous file's name and keeps the folder part, so one buffer serves every
        // match.
        path.resize(folder.size());
        path.append(name);
        hooks.FileFound(path);
    }
}

// A queued sub folder the user may not open is skipped; every other failure ends the walk.
void SearchSubFolder(const std::string& folder, const WildcardPattern& pattern, char separator,
                     FolderWalkHooks& hooks, std::deque<std::string>& queue) {
    // Kept outside the try block so that only opening the folder is guarded. A PermissionDenied
    // thrown later, by reading or by a hook, still ends the walk.
    std::optional<DirectoryReader> reader;
    try {
        reader.emplace(folder);
    } catch (const RuntimeError& e) {
        if (e.Number() != ErrorNumber::PermissionDenied) {
            throw;
        }
        hooks.FolderSkipped(folder);
        return;
    }
    SearchFolder(*reader, folder, pattern, separator, hooks, &queue);
}

} // namespace

void WalkFolders(const std::string& startingDir, const WildcardPattern& pattern, bool subFolders,
                 char separator, FolderWalkHooks& hooks) {
    std::deque<std::string> queue;
    hooks.CurrentFolder(startingDir);
    {
        // The inner block destroys this reader before events run and before queued folders are
        // opened.
        DirectoryReader start(startingDir);
        SearchFolder(start, startingDir, pattern, separator, hooks, subFolders ? &queue : nullptr);
    }
    if (subFolders) {
        if (hooks.LetEventsRun()) {
            return;
        }
        while (!queue.empty()) {
            // Moved out before pop_front destroys the element; the search below also appends to
            // this queue.
            const std::string folder = std::move(queue.front());
            queue.pop_front();
            hooks.CurrentFolder(folder);
            SearchSubFolder(folder, pattern, separator, hooks, queue);
            if (hooks.LetEventsRun()) {
                return;
            }
        }
    }
    // Reached only when the walk ran to its end; a stop returns earlier and leaves the last folder
    // reported.
    hooks.CurrentFolder(std::string());
}

} // namespace listora
