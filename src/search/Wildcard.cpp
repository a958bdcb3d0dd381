#include "Wildcard.h"

#include <QChar>

namespace listora {

namespace {

// Markers outside the range of code points, so no character of a name can equal them.
constexpr char32_t kAnyRun = 0xFFFFFFFF;
constexpr char32_t kAnyOne = 0xFFFFFFFE;
// An invalid byte stands for itself in the surrogate range, which valid UTF-8 never yields.
constexpr char32_t kInvalidByteBase = 0xDC00;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the character at text[pos] and moves pos past it.
char32_t DecodeOne(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // Sequence length, payload bits of the lead byte, and the smallest value of that length.
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kInvalidByteBase + lead;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            ++pos;
            return kInvalidByteBase + lead;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kInvalidByteBase + lead;
    }
    pos += length;
    return value;
}

char32_t Fold(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }
    return QChar::toCaseFolded(c);
}

char32_t NextFolded(std::string_view text, size_t& pos) {
    return Fold(DecodeOne(text, pos));
}

} // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) {
    size_t pos = 0;
    while (pos < pattern.size()) {
        if (pattern[pos] == '*') {
            ++pos;
            // A run of asterisks means the same as one.
            if (units_.empty() || units_.back() != kAnyRun) {
                units_.push_back(kAnyRun);
            }
        } else if (pattern[pos] == '?') {
            ++pos;
            units_.push_back(kAnyOne);
        } else {
            units_.push_back(NextFolded(pattern, pos));
        }
    }
}

bool WildcardPattern::Matches(std::string_view name) const {
    // Greedy matching that, on a mismatch, lets the last asterisk take one more character.
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t unit = 0;
    size_t pos = 0;
    size_t starUnit = kNone;
    size_t starPos = 0;
    while (pos < name.size()) {
        if (unit < units_.size() && units_[unit] == kAnyRun) {
            starUnit = unit++;
            starPos = pos;
            continue;
        }
        size_t next = pos;
        const char32_t c = NextFolded(name, next);
        if (unit < units_.size() && (units_[unit] == kAnyOne || units_[unit] == c)) {
            ++unit;
            pos = next;
            continue;
        }
        if (starUnit == kNone) {
            return false;
        }
        unit = starUnit + 1;
        DecodeOne(name, starPos);
        pos = starPos;
    }
    while (unit < units_.size() && units_[unit] == kAnyRun) {
        ++unit;
    }
    return unit == units_.size();
}

} // namespace listora
