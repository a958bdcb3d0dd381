#pragma once

#include <string>

namespace listora {

// What a playlist file says about one entry beyond its path. Entries without any carry none, so
// a plain list costs nothing extra.
struct EntryInfo {
    std::string title;  // "" when the file gave none
    std::string length; // seconds as the file wrote them ("-1": unknown); "" when none
    // The entry exactly as its file wrote it, kept where the writer's own form would differ
    // (a relative path written differently, a file:// address). "" when not kept.
    std::string written;

    bool HasTitleOrLength() const { return !title.empty() || !length.empty(); }
};

} // namespace listora
