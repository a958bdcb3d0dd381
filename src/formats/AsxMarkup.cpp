/*
 * Small text helpers for reading ASX markup tolerantly: finding an attribute, turning its value
 * into an entry, and copying or searching raw text. Results are views into the caller's text where
 * possible, and text that had to be changed is handed to the HostScan to own.
 */
#include "AsxMarkup.h"

#include "HostLines.h"
#include "HostScan.h"
#include "XmlText.h"

namespace listora {

// Walks the attributes from left to right and takes the first whose name matches, ignoring case.
// An attribute without an equals sign is found with an empty value; when nothing matches, value is
// left as it was.
bool AttributeValue(std::string_view text, std::string_view lowerName, std::string_view& value) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsMarkupSpace(text[i]) || text[i] == '/')) {
            ++i;
        }
        const size_t nameStart = i;
        while (i < text.size() && IsNameChar(text[i])) {
            ++i;
        }
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (name.empty()) {
            // Without this step a character that can't start a name would hold the loop in place
            // forever.
            ++i; // a stray character
            continue;
        }
        while (i < text.size() && IsMarkupSpace(text[i])) {
            ++i;
        }
        std::string_view found;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsMarkupSpace(text[i])) {
                ++i;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const size_t close = text.find(quote, i);
                // An unclosed quote takes the rest of the text as the value. i may then end up one
                // past the size, which the outer loop's test handles.
                const size_t end = close == std::string_view::npos ? text.size() : close;
                found = text.substr(i, end - i);
                i = end + 1;
            } else {
                const size_t start = i;
                while (i < text.size() && !IsMarkupSpace(text[i]) && text[i] != '>') {
                    ++i;
                }
                found = text.substr(start, i - start);
                if (found.ends_with('/') && i == text.size()) {
                    found.remove_suffix(1); // <ref href=x/>
                }
            }
        }
        if (EqualsNoCase(name, lowerName)) {
            value = found;
            return true;
        }
    }
    return false;
}

std::string_view EntryOfValue(std::string_view value, HostScan& scan) {
    std::string store;
    const std::string_view entry = WithoutLineBreaks(value, store);
    if (entry.find('&') != std::string_view::npos) {
        return scan.Keep(XmlDecoded(entry));
    }
    // store dies with this function, so a view into it must not be returned. Equal data pointers
    // show that the line breaks were removed into store, which then moves to the scan; otherwise
    // entry still points into value.
    return entry.data() == store.data() ? scan.Keep(std::move(store)) : entry;
}

// Every line ending becomes a single "\n", and a last line without an ending doesn't gain one.
std::string KeptText(std::string_view raw) {
    std::string out;
    ForEachHostLine(raw, [&out](std::string_view line, std::string_view end) {
        out.append(line);
        if (!end.empty()) {
            out += '\n';
        }
    });
    return out;
}

bool HoldsNoCase(std::string_view text, std::string_view lower) {
    // The length is added to i, not subtracted from the text's size, because that unsigned
    // difference would wrap around when the text is shorter than the word sought.
    for (size_t i = 0; i + lower.size() <= text.size(); ++i) {
        if (EqualsNoCase(text.substr(i, lower.size()), lower)) {
            return true;
        }
    }
    return false;
}

} // namespace listora
