#pragma once

#include <string>

namespace listora {

// What a playlist file says about one entry beyond its path. Entries without any carry none, so
// a plain list costs nothing extra.
struct EntryInfo {
    std::string title{};  // "" when the file gave none
    std::string length{}; // seconds as the file wrote them ("-1": unknown); "" when none
    // The entry exactly as its file wrote it, kept where the writer's own form would differ
    // (a relative path written differently, a file:// address). "" when not kept.
    std::string written{};
    std::string creator{};  // "" when none
    std::string album{};    // "" when none
    std::string trackNum{}; // the track's number as written; "" when none
    // The entry's own line exactly as its file holds it, line end included, where that is not
    // just the entry and the file's line end (blanks around it, another line end). M3U only.
    std::string line{};
    // Whatever else its file holds for the entry, in that file's format, so that a save in the
    // same format writes it back: the M3U lines before the entry's own, the PLS keys of its
    // number, the ASX or XSPF elements the program does not show.
    std::string kept{};
    bool reference = false; // the entry names another playlist (an ASX <EntryRef>)

    bool HasTitleOrLength() const { return !title.empty() || !length.empty(); }

    // Calls f with each text the information holds.
    template <typename F> void ForEachText(F&& f) const {
        for (const std::string* text :
             {&title, &length, &creator, &album, &trackNum, &written, &line, &kept}) {
            f(*text);
        }
    }
};

} // namespace listora
