#pragma once

#include <array>
#include <string>
#include <string_view>

namespace listora {

struct HostScan;

// Reading the markup of an ASX file, which need not be well-formed XML.

// Blanks, tabs and line breaks. Inline, as markup is read character by character.
inline bool IsMarkupSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Letters, digits, "_", "-", ":" and ".", by table.
inline constexpr auto kNameChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == ':' || c == '.';
    }
    return table;
}();

inline bool IsNameChar(char c) {
    return kNameChars[static_cast<unsigned char>(c)];
}

struct Tag {
    bool closing = false;
    bool selfClosing = false;
    std::string_view name;
    std::string_view attributes; // the text between the name and the end of the tag
};

// The value of an attribute in a tag's attribute text, undecoded; false when it is not there.
bool AttributeValue(std::string_view text, std::string_view lowerName, std::string_view& value);

// The value of an attribute as the entry (see WithoutLineBreaks), entities decoded; a view that
// lasts as long as the scan.
std::string_view EntryOfValue(std::string_view value, HostScan& scan);

// Text kept as the file holds it, each line break made "\n".
std::string KeptText(std::string_view raw);

// Whether text holds `lower` in any letter case.
bool HoldsNoCase(std::string_view text, std::string_view lower);

} // namespace listora
