/*
 * Converts playlist bytes between UTF-8, UTF-16 and Latin-1 and tests whether bytes are valid
 * UTF-8. EncodingOf looks at the byte-order mark, Utf8FromUtf16 decodes what follows it, and
 * Encoded goes the other way. Utf8Sequence decides what counts as valid: Encoded and IsUtf8 both
 * step through text by the length it returns. The functions share no state, but Encoded and
 * Utf8FromUtf16 have to agree on kEscapedByteBase, or bytes that are not UTF-8 would not come
 * back.
 */
#include "TextEncoding.h"

#include <cstring>

namespace listora {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr uint32_t kEscapedByteBase = 0xDC00; // U+DC80 .. U+DCFF stand for bytes 0x80 .. 0xFF

// Writes the low 16 bits of unit, so a code point above 0xFFFF has to be split into surrogates
// first, as Encoded does.
void AppendUnit(std::string& out, uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The length of the valid UTF-8 sequence at the start of bytes and its code point; 0 when the
// bytes there are no valid sequence.
size_t Utf8Sequence(std::string_view bytes, uint32_t& code) {
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Read without a check: bytes must not be empty. Both callers stop at the end of their text.
    const unsigned char first = byte(0);
    if (first < 0x80) {
        code = first;
        return 1;
    }
    size_t length = 0;
    uint32_t minimum = 0;
    // 0xC0 and 0xC1 could begin only overlong forms of ASCII, so two-byte sequences start at 0xC2.
    // Continuation bytes standing first, 0x80 to 0xBF, fall through to the last branch.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Overlong forms, surrogates and values past U+10FFFF have well-formed bytes and are refused
    // here. For example, E0 80 AF gives 0x2F, below the minimum of 0x800 for three bytes.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

TextEncoding EncodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) {
        return TextEncoding::Utf16Le;
    }
    if (bytes.starts_with(kUtf16BeMark)) {
        return TextEncoding::Utf16Be;
    }
    return TextEncoding::Utf8;
}

std::string_view ByteOrderMarkOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16Le:
        return kUtf16LeMark;
    case TextEncoding::Utf16Be:
        return kUtf16BeMark;
    case TextEncoding::Utf8:
        break;
    }
    return "\xEF\xBB\xBF";
}

std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian, bool& oddByte) {
    oddByte = bytes.size() % 2 != 0;
    const size_t units = bytes.size() / 2;
    const auto unitAt = [&](size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? uint32_t(first << 8 | second) : uint32_t(second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < units; ++i) {
        const uint32_t unit = unitAt(i);
        // A high surrogate without a low one after it, or at the very end, falls through to the
        // code below and is written as three bytes.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const uint32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // Tested after the pairs, so that a low surrogate which completes a pair is not taken for
        // an escaped byte. A lone 0xDCE9 gives the byte 0xE9.
        if (unit >= kEscapedByteBase + 0x80 && unit <= kEscapedByteBase + 0xFF) {
            out += static_cast<char>(unit - kEscapedByteBase);
            continue;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::string Encoded(std::string utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        return utf8;
    }
    const bool bigEndian = encoding == TextEncoding::Utf16Be;
    std::string out(ByteOrderMarkOf(encoding));
    // Enough for the whole result: a sequence of one to three bytes becomes one unit, one of four
    // bytes becomes two, and an escaped byte becomes one.
    out.reserve(out.size() + 2 * utf8.size());
    const std::string_view text = utf8;
    size_t i = 0;
    while (i < text.size()) {
        uint32_t code = 0;
        const size_t length = Utf8Sequence(text.substr(i), code);
        // Only one byte is escaped before trying again at the next, so valid text right after a
        // bad byte is still read as text. Byte 0xE9 becomes unit 0xDCE9.
        if (length == 0) {
            AppendUnit(out, kEscapedByteBase + static_cast<unsigned char>(text[i]), bigEndian);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // The offset above 0x10000 has 20 bits, ten for each half: 0x1F600 leaves 0xF600,
            // which gives 0xD800 + 0x3D and 0xDC00 + 0x200.
            AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
            AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
        } else {
            AppendUnit(out, code, bigEndian);
        }
        i += length;
    }
    return out;
}

namespace {

// Whether none of `size` bytes has its high bit set, read eight at a time.
bool AllAscii(const char* bytes, size_t size) {
    uint64_t any = 0;
    // The size must be a multiple of eight, since each step reads eight whole bytes. memcpy allows
    // an unaligned address, and byte order does not matter to the mask.
    for (size_t i = 0; i < size; i += sizeof any) {
        uint64_t eight = 0;
        std::memcpy(&eight, bytes + i, sizeof eight);
        any |= eight;
    }
    return (any & 0x8080808080808080ULL) == 0;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    // Blocks of 32, then of 8 bytes while they are ASCII, as most text is: one test a block.
    size_t i = 0;
    while (i + 32 <= bytes.size() && AllAscii(bytes.data() + i, 32)) {
        i += 32;
    }
    while (i + 8 <= bytes.size() && AllAscii(bytes.data() + i, 8)) {
        i += 8;
    }
    // Takes over at the first block of eight with a high byte, or at a tail shorter than eight.
    // Both loops above skip only ASCII, so i stands at the start of a sequence here.
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        uint32_t code = 0;
        const size_t length = Utf8Sequence(bytes.substr(i), code);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Utf8FromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Latin-1 bytes equal their code points, so 0xE9 becomes C3 A9. Without the cast a signed
        // char would turn into a huge code point.
        AppendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

} // namespace listora
