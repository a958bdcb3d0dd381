// UTF-16 playlists with their byte-order mark, as Windows tools write them, read as text and
// written back in their encoding; names that are not UTF-8 survive either way.

#include "TextEncoding.h"
#include "FormatsTestKit.h"
#include "PlaylistFormat.h"

#include <gtest/gtest.h>

using namespace listora;
using namespace listora::test;

namespace {

constexpr auto P = PathStyle::Posix;

// The UTF-16 bytes of a text, its byte-order mark first.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string out;
    // The mark goes through the same byte order as the text, so it comes out as FF FE in
    // little-endian and FE FF in big-endian. A character beyond U+FFFF is already two units in the
    // literal and needs no step of its own.
    for (const char16_t unit : std::u16string(u"\uFEFF") + std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

} // namespace

TEST(TextEncoding, Utf16PlaylistsOpenAsTextAndAreWrittenBackInTheirEncoding) {
    // This text ends its lines with CR LF and the PLS text below with LF; the comparison of bytes
    // at the end needs both kept.
    const std::u16string_view m3u = u"#EXTM3U\r\n#EXTINF:200,Caf\u00e9 \u2013 D\u00e9j\u00e0 vu\r\n"
                                    u"M\u00fasica/can\u00e7\u00e3o.mp3\r\n"
                                    u"http://x.example/\U0001F3B5\r\n";
    const std::u16string_view pls = u"[playlist]\nFile1=/m/\u65e5\u672c.mp3\nTitle1=\u65e5\u672c\n"
                                    u"NumberOfEntries= 1 \nCashedInfo=1\nVersion=2\n";
    struct Case {
        const char* name;
        const PlaylistFormat& format;
        std::u16string_view text;
        std::vector<std::string> entries;
        std::string firstTitle;
    };
    const Case cases[] = {
        {"M3U",
         kM3u,
         m3u,
         {"/l/M\xC3\xBAsica/can\xC3\xA7\xC3\xA3o.mp3", "http://x.example/\xF0\x9F\x8E\xB5"},
         "Caf\xC3\xA9 \xE2\x80\x93 D\xC3\xA9j\xC3\xA0 vu"},
        {"PLS", kPls, pls, {"/m/\xE6\x97\xA5\xE6\x9C\xAC.mp3"}, "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " BE" : " LE"));
            const std::string bytes = Utf16(c.text, bigEndian);
            // Relative entries are taken from /l/, so the first one gains that folder in front,
            // while the web address stays as it is.
            const ParsedPlaylist parsed = ParsePlaylist(bytes, c.format, P, "/l/");
            EXPECT_EQ(parsed.entries, c.entries);
            // Stops here if info is empty, because info[0] is read next.
            ASSERT_FALSE(parsed.info.empty());
            EXPECT_EQ(parsed.info[0]->title, c.firstTitle);
            EXPECT_EQ(parsed.refused, 0);
            EXPECT_EQ(parsed.form.encoding,
                      bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
            // The writer gets the same folder as the reader: the relative path must come out
            // relative again for the bytes to match.
            EXPECT_EQ(RenderPlaylist(parsed, c.format, P, "/l/"), bytes);
        }
    }
}

TEST(TextEncoding, BytesThatAreNotUtf8SurviveAUtf16File) {
    // A Latin-1 name added to a UTF-16 document, and a lone surrogate the file held.
    const std::string bytes = Utf16(u"/a.mp3\n/b\xDC80\xD800.mp3\n", false);
    ParsedPlaylist parsed = ParsePlaylist(bytes, kM3u, P, "/");
    ASSERT_EQ(parsed.entries.size(), 2U);
    // The lone low surrogate DC80 reads as the single byte 80, the lone high surrogate D800 as the
    // three bytes ED A0 80. Neither is valid UTF-8, yet both must survive writing and a second
    // reading.
    EXPECT_EQ(parsed.entries[1], "/b\x80\xED\xA0\x80.mp3");
    // Only entries grows here; info gets no matching element, and the writer has to cope with
    // that.
    parsed.entries.push_back("/caf\xE9.mp3");
    const std::string written = RenderPlaylist(parsed, kM3u, P, "/");
    EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(ParsePlaylist(written, kM3u, P, "/").entries, parsed.entries);
}

TEST(TextEncoding, AnOddByteAtTheEndOfAUtf16FileIsALostLine) {
    // With its mark the text makes 8 units, or 16 bytes; the x is a 17th byte that cannot form a
    // unit. It counts as refused instead of vanishing unseen.
    const ParsedPlaylist parsed = ParsePlaylist(Utf16(u"/a.mp3\n", true) + "x", kM3u, P, "/");
    EXPECT_EQ(parsed.entries, std::vector<std::string>{"/a.mp3"});
    EXPECT_EQ(parsed.refused, 1);
}

TEST(TextEncoding, Utf8AndLatin1) {
    // E9 announces a three-byte sequence but nothing follows, E2 80 breaks off after two bytes of
    // three, and F4 90 80 80 would be U+110000.
    const std::pair<std::string, bool> utf8[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xF0\x9F\x8E\xB5", true},
        {"caf\xE9", false},
        {"\xC0\xAF", false}, // overlong
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, // surrogate, > U+10FFFF
        {"\xE2\x80", false},
    };
    for (const auto& [text, valid] : utf8) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IsUtf8(text), valid);
    }
    // Long texts are looked at in blocks: a byte anywhere in or after them counts.
    for (size_t at = 0; at < 72; ++at) {
        SCOPED_TRACE(at);
        std::string text(72, 'a');
        EXPECT_FALSE(IsUtf8(text.replace(at, 1, "\xE9")));
        // The order of the two checks matters: the replace above left E9 in text itself, and this
        // one puts the two-byte form over that single byte, making the text valid and 73 bytes
        // long.
        EXPECT_TRUE(IsUtf8(text.replace(at, 1, "\xC3\xA9")));
    }
    // Each byte from 80 up becomes two: the top two bits of E9 go into C3 and the low six into A9.
    EXPECT_EQ(Utf8FromLatin1("caf\xE9 \xE6\xF8\xE5"), "caf\xC3\xA9 \xC3\xA6\xC3\xB8\xC3\xA5");
}
