/*
 * Does the text work around a file dialog, without any window. ParseFilter turns the filter text
 * into choices, NameWithChosenEnding uses those choices to complete a typed name, and
 * SelectionText joins a folder and the chosen names into one result string.
 */
#include "FileDialogText.h"

#include <algorithm>
#include <cctype>

namespace listora {

namespace {

// The parts are views into text, which has to outlive them. There is always at least one: an empty
// text gives one empty part, and "a|" gives "a" and an empty one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t pos = text.find(separator); pos != std::string_view::npos;
         pos = text.find(separator, start)) {
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The ending a pattern stands for ("*.m3u" gives "m3u"), or "" for any other pattern.
std::string_view EndingOfPattern(std::string_view pattern) {
    if (pattern.size() < 3 || !pattern.starts_with("*.")) {
        return {};
    }
    const std::string_view ending = pattern.substr(2);
    // A further wildcard or dot means the pattern names no single plain ending: "*.m3u*" and
    // "*.tar.gz" both give "".
    return ending.find_first_of("*?[.") == std::string_view::npos ? ending : std::string_view();
}

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    // The name must be longer than the ending, so ".m3u" alone does not count as ending in ".m3u".
    // This also keeps the backward comparison inside the name.
    return name.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::vector<FilterItem> ParseFilter(std::string_view filter) {
    const std::vector<std::string_view> parts = Split(filter, '|');
    std::vector<FilterItem> items;
    // Parts are taken in pairs, and the bound drops a description left over at the end:
    // "Lists|*.m3u|All" has three parts and gives one item.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterItem item{std::string(parts[i]), {}};
        for (std::string_view pattern : Split(parts[i + 1], ';')) {
            if (!pattern.empty()) {
                item.patterns.emplace_back(pattern == "*.*" ? "*" : pattern);
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::string NameWithChosenEnding(const std::string& name, const std::vector<FilterItem>& items,
                                 int chosen) {
    // The index is checked before it is used, and a choice with several patterns leaves open which
    // ending is meant, so the name stays as typed.
    if (name.empty() || chosen < 0 || chosen >= static_cast<int>(items.size()) ||
        items[chosen].patterns.size() != 1) {
        return name;
    }
    const std::string_view ending = EndingOfPattern(items[chosen].patterns.front());
    if (ending.empty()) {
        return name;
    }
    for (const FilterItem& item : items) {
        for (const std::string& pattern : item.patterns) {
            const std::string_view offered = EndingOfPattern(pattern);
            // With "*.m3u" chosen and "*.pls" also offered, "list.PLS" stays as it is, while
            // "list.v2" becomes "list.v2.m3u".
            if (!offered.empty() && EndsWithNoCase(name, "." + std::string(offered))) {
                return name;
            }
        }
    }
    return name + "." + std::string(ending);
}

std::string SelectionText(const std::string& folder, const std::vector<std::string>& names,
                          PathStyle style) {
    // A root already ends in the separator: "/" and "a.ogg" give "/a.ogg", not "//a.ogg".
    if (names.size() == 1) {
        const char separator = Separator(style);
        const bool hasSeparator = !folder.empty() && folder.back() == separator;
        return hasSeparator ? folder + names.front() : folder + separator + names.front();
    }
    std::string text = folder;
    for (const std::string& name : names) {
        // Appended as a character, since the string literal "\0" would count as empty and add
        // nothing.
        text += '\0';
        text += name;
    }
    return text;
}

} // namespace listora
