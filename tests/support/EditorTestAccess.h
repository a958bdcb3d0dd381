#pragma once

#include "PlaylistEditor.h"

namespace listora::test {

// Sets a document up for a test without running the commands that would make it.
struct EditorTestAccess {
    static EntryList& List(PlaylistEditor& editor) { return editor.lstPlayList; }
    static const EntryList& Sorted(const PlaylistEditor& editor) { return editor.lstSorted; }
    static DocumentState& Doc(PlaylistEditor& editor) { return editor.doc; }
};

inline EntryList& ListOf(PlaylistEditor& editor) {
    return EditorTestAccess::List(editor);
}

inline DocumentState& DocOf(PlaylistEditor& editor) {
    return EditorTestAccess::Doc(editor);
}

} // namespace listora::test
