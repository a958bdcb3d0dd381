#include "FileDialogText.h"

namespace listora {

namespace {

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

} // namespace

std::vector<FilterItem> ParseFilter(std::string_view filter) {
    const std::vector<std::string_view> parts = Split(filter, '|');
    std::vector<FilterItem> items;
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

std::string SelectionText(const std::string& folder, const std::vector<std::string>& names,
                          PathStyle style) {
    if (names.size() == 1) {
        const char separator = Separator(style);
        const bool hasSeparator = !folder.empty() && folder.back() == separator;
        return hasSeparator ? folder + names.front() : folder + separator + names.front();
    }
    std::string text = folder;
    for (const std::string& name : names) {
        text += '\0';
        text += name;
    }
    return text;
}

} // namespace listora
