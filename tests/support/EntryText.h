/*
 * Converts between entry lists and one-line texts, so that a test can state order and selection
 * together. LoadEntries adds to what the list holds, and EntriesText writes the same form back.
 * Blanks separate entries, so an entry containing one does not survive the round trip.
 */
#pragma once

#include "EntryList.h"

#include <sstream>
#include <string>
#include <vector>

namespace listora::test {

// Lists written as "A [B] C": entries between blanks, the selected ones in brackets.
inline void LoadEntries(EntryList& list, const std::string& text) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const bool selected = word.front() == '[';
        // "[B]" has size 3, so substr(1, 1) leaves "B".
        list.AddItem(selected ? word.substr(1, word.size() - 2) : word);
        if (selected) {
            list.Selected(list.ListCount() - 1, true);
        }
    }
}

inline std::string EntriesText(const EntryList& list) {
    std::string text;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += list.Selected(i) ? "[" + list.List(i) + "]" : list.List(i);
    }
    return text;
}

inline std::vector<std::string> Texts(const EntryList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) {
        out.push_back(list.List(i));
    }
    return out;
}

} // namespace listora::test
