/*
 * Decodes and encodes XML references and unwraps values broken over several lines. XmlDecoded
 * copies its text in one pass and replaces the references it recognises, using NumericReference
 * for those that begin with "#". XmlEncoded is the way back for the markup characters, and
 * WithoutLineBreaks works on plain blanks and line breaks without looking at references.
 */
#include "XmlText.h"

#include "TextEncoding.h"

#include <cstdint>

namespace listora {

namespace {

// The code point of a numeric reference's digits ("233", "xE9"); false when they are none.
bool NumericReference(std::string_view digits, uint32_t& code) {
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    // Eight digits at most keep the sum within 32 bits, even for FFFFFFFF, so the range test at
    // the end sees the true value.
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    code = 0;
    for (const char c : digits) {
        int value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        }
        if (value < 0) {
            return false;
        }
        code = code * static_cast<uint32_t>(base) + static_cast<uint32_t>(value);
    }
    // Zero and surrogates are refused along with values past the Unicode range; the reference then
    // stays in the text as written. "xE9" gives 14 * 16 + 9 = 233 and passes.
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

std::string XmlDecoded(std::string_view text) {
    if (text.find('&') == std::string_view::npos) {
        return std::string(text);
    }
    struct Named {
        std::string_view name;
        char c;
    };
    static constexpr Named kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
        // The name can have up to 11 characters, room for "#x" and eight digits. A semicolon
        // further away does not belong to a reference, and the "&" is copied as text.
        if (semicolon != std::string_view::npos && semicolon - i <= 12) {
            const std::string_view name = text.substr(i + 1, semicolon - i - 1);
            bool decoded = false;
            uint32_t code = 0;
            if (name.starts_with('#') && NumericReference(name.substr(1), code)) {
                AppendUtf8(out, code);
                decoded = true;
            }
            for (const Named& named : kNamed) {
                if (!decoded && name == named.name) {
                    out += named.c;
                    decoded = true;
                }
            }
            if (decoded) {
                // Goes on behind the semicolon, so decoded output is not read again: "&amp;lt;"
                // gives "&lt;", not "<".
                i = semicolon + 1;
                continue;
            }
        }
        // Moves on by one character only, so that a reference after a bare "&" is still found: "&
        // b &amp;" gives "& b &".
        out += text[i++];
    }
    return out;
}

std::string XmlEncoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // References already in the text are encoded again, "&amp;" becoming "&amp;amp;", so pass
    // decoded text. An apostrophe is left alone, which means an attribute has to be quoted with
    // double quotes.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view WithoutLineBreaks(std::string_view text, std::string& store) {
    // By hand rather than with find_first_of and the like, which look up every character of a
    // long value in the set one by one.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos) {
        // Without a line break inside, the result is a view into the caller's text and store is
        // untouched. Otherwise it is a view of store, which must then outlive it and must not be
        // what text points into.
        return text;
    }
    // Each line break goes with the blanks around it; the text ends with no blank, so something
    // follows every line break.
    store.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\r' && text[i] != '\n') {
            store += text[i++];
            continue;
        }
        // Blanks before the break are already in store and are taken off again: "ab \r\n\tcd" has
        // "ab " there, shrinks it to "ab" and ends as "abcd". Blanks away from a break stay.
        while (!store.empty() && (store.back() == ' ' || store.back() == '\t')) {
            store.pop_back();
        }
        while (isSpace(text[i])) {
            ++i;
        }
    }
    return store;
}

} // namespace listora
