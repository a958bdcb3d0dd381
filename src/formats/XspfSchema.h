#pragma once

#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// What the program knows of XSPF version 1's elements.

inline constexpr const char* kXspfNamespace = "http://xspf.org/ns/0/";

// Whether an element is one of XSPF's own (its namespace, or none in a file that has none).
bool IsXspfElement(QStringView ns, QStringView name, const char* expected);

// Where a kept element of a track goes among those the program writes, so that the track's
// children keep the schema's order: after the location (more locations, identifiers), after
// the creator (annotation, info, image), or at the end (links, meta, extensions, anything else).
enum class TrackSlot { AfterLocation, AfterCreator, AtEnd };
TrackSlot SlotOf(QStringView ns, QStringView name);

// A duration in milliseconds as seconds, the way playlists write lengths ("213", "1.5").
std::string SecondsOf(uint64_t milliseconds);

// A location as a URI: blanks, control characters and bytes that are not UTF-8 percent-encoded,
// everything else as it is.
std::string UriText(std::string_view text);

// Whether the text is a whole number of digits (a non-negative integer).
bool IsDigits(std::string_view text);

} // namespace listora
