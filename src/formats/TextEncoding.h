#pragma once

#include "PlaylistForm.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// The text encodings of playlist files on the host. Text is held as UTF-8 bytes; a UTF-16 file
// with its byte-order mark is decoded on reading and encoded again on writing.
//
// Bytes that are not UTF-8 survive the way through UTF-16 both ways: on encoding, each byte of
// a sequence that is not UTF-8 becomes the lone code unit U+DC80 + (byte - 0x80), which decoding
// turns back into that byte. Any other lone surrogate is decoded as its three-byte form.

// The encoding a file's byte-order mark names; UTF-8 when it has none.
TextEncoding EncodingOf(std::string_view bytes);

// The UTF-8 text of UTF-16 bytes that follow their byte-order mark. A last odd byte cannot be
// decoded: it is left out and `oddByte` set.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian, bool& oddByte);

// The bytes of UTF-8 text in an encoding, a UTF-16 byte-order mark first.
std::string Encoded(std::string utf8, TextEncoding encoding);

// The byte-order mark of an encoding's file, as it stands before the text.
std::string_view ByteOrderMarkOf(TextEncoding encoding);

// Whether the bytes are valid UTF-8.
bool IsUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point (surrogates included, as three bytes).
void AppendUtf8(std::string& out, uint32_t code);

// The UTF-8 text of bytes taken as Latin-1 (ISO 8859-1).
std::string Utf8FromLatin1(std::string_view bytes);

} // namespace listora
