#pragma once

#include "Paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// One choice of a file dialog's filter: its description and the name patterns it shows.
struct FilterItem {
    std::string description;
    std::vector<std::string> patterns;

    bool operator==(const FilterItem&) const = default;
};

// Splits a filter text "description|patterns|description|patterns|..." into its choices. The
// descriptions stay exactly as written, blanks included; patterns are separated by ";". "*.*"
// becomes "*", since it stands for every file, names without a dot too. A description without
// a pattern list after it is no choice.
std::vector<FilterItem> ParseFilter(std::string_view filter);

// The name a Save dialog takes for a typed name: one whose ending is none that the filter
// offers gets the ending of the chosen choice (index into items), as desktop dialogs do, when
// that choice stands for one ending ("*.m3u"; "All Files" stands for none). Endings compare in
// any letter case.
std::string NameWithChosenEnding(const std::string& name, const std::vector<FilterItem>& items,
                                 int chosen);

// The result text for names chosen in one folder, given as the file system names it (a trailing
// separator only on a root). One name gives its full path; several give the folder, a NUL, then
// the names separated by NUL, with no NUL at the end.
std::string SelectionText(const std::string& folder, const std::vector<std::string>& names,
                          PathStyle style);

} // namespace listora
