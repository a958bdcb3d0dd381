/*
 * Settles which element names count as XSPF's own and where a kept one belongs in a track, and
 * turns lengths and locations into the text that playlists carry. The functions share no state and
 * may be called in any order. SlotOf judges through IsXspfElement, so an element named "image"
 * from another namespace goes to the end of the track.
 */
#include "XspfSchema.h"

#include "EntryForms.h"
#include "TextEncoding.h"

#include <QString>

namespace listora {

bool IsXspfElement(QStringView ns, QStringView name, const char* expected) {
    return (ns.isEmpty() || ns == QLatin1String(kXspfNamespace)) && name == QLatin1String(expected);
}

TrackSlot SlotOf(QStringView ns, QStringView name) {
    for (const char* early : {"location", "identifier"}) {
        if (IsXspfElement(ns, name, early)) {
            return TrackSlot::AfterLocation;
        }
    }
    for (const char* middle : {"annotation", "info", "image"}) {
        if (IsXspfElement(ns, name, middle)) {
            return TrackSlot::AfterCreator;
        }
    }
    return TrackSlot::AtEnd;
}

// Adding 1000 to the rest keeps its leading zeros: 1050 ms gives 1 and a rest of 50, "1050"
// without its first digit is "050", and trimming leaves "1.05".
std::string SecondsOf(uint64_t milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    if (const uint64_t rest = milliseconds % 1000) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        while (fraction.ends_with('0')) {
            fraction.pop_back();
        }
        text += "." + fraction;
    }
    return text;
}

// A percent sign passes through unchanged, so a location that is already escaped is not escaped a
// second time.
std::string UriText(std::string_view text) {
    const bool utf8 = IsUtf8(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // U+FFFE and U+FFFF are UTF-8 that XML cannot hold: escaped, they come back as they were.
        if (utf8 && text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            out += PercentEncoded(text.substr(i, 3));
            // Two bytes are skipped here and the loop's own step passes the third.
            i += 2;
            continue;
        }
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            out += PercentEncoded(std::string_view(&c, 1));
        } else {
            out += c;
        }
    }
    return out;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace listora
