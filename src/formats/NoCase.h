/*
 * Compares text byte by byte with only A to Z folded, so other bytes must match exactly and a
 * capital letter in `lower` never matches.
 */
#pragma once

#include <string_view>

namespace listora {

// Comparisons that ignore ASCII letter case; `lower` is written in lower case.

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && EqualsNoCase(text.substr(0, lower.size()), lower);
}

inline bool EndsWithNoCase(std::string_view text, std::string_view lower) {
    // The size test must come first: with a shorter text the subtraction would wrap around and
    // substr would throw.
    return text.size() >= lower.size() &&
           EqualsNoCase(text.substr(text.size() - lower.size()), lower);
}

} // namespace listora
