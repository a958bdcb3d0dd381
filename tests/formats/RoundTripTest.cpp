// Property: what the writer writes, the reader reads back entry for entry, and writing what was
// read gives the same bytes again, in all three formats, both path styles (POSIX style with CR LF
// and LF documents), for entries of any bytes (UTF-8 or not) that begin the way the entry filter
// needs and hold no CR or LF.

#include "FormatsTestKit.h"
#include "PlaylistFormat.h"

#include <gtest/gtest.h>

#include <random>

using namespace listora;
using namespace listora::test;

namespace {

// The formats both styles read and write.
std::vector<const PlaylistFormat*> ClassicFormats() {
    return FormatsOf(PathStyle::Windows);
}
constexpr PathStyle kStyles[] = {PathStyle::Windows, PathStyle::Posix};

std::string RandomEntry(std::mt19937& random, PathStyle style) {
    std::string entry;
    if (style == PathStyle::Windows) {
        const int letter = std::uniform_int_distribution<int>(0, 51)(random);
        entry += static_cast<char>(letter < 26 ? 'a' + letter : 'A' + letter - 26);
        entry += ":\\";
    } else {
        entry += '/';
    }
    // Mostly short, now and then long; any byte but CR and LF, with the format's own
    // characters (quotes, equals signs, angle brackets, slashes) well represented.
    const int shape = std::uniform_int_distribution<int>(0, 19)(random);
    const size_t length = shape == 0   ? std::uniform_int_distribution<size_t>(0, 5000)(random)
                          : shape == 1 ? 0
                                       : std::uniform_int_distribution<size_t>(0, 100)(random);
    static const std::string kSpecial = "=\"<>/\\: .#[]\t";
    for (size_t i = 0; i < length; ++i) {
        char c;
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
            c = kSpecial[std::uniform_int_distribution<size_t>(0, kSpecial.size() - 1)(random)];
        } else {
            do {
                c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            } while (c == '\r' || c == '\n');
        }
        entry += c;
    }
    // The host's readers take blanks and tabs around an entry for layout, not part of it.
    if (style == PathStyle::Posix && (entry.back() == ' ' || entry.back() == '\t')) {
        entry.back() = '_';
    }
    return entry;
}

std::vector<std::string> RandomEntries(std::mt19937& random, PathStyle style) {
    std::vector<std::string> entries(std::uniform_int_distribution<size_t>(0, 40)(random));
    for (auto& entry : entries) {
        entry = RandomEntry(random, style);
    }
    return entries;
}

// The bytes of a document of these entries; in POSIX style with the given line end.
std::string Written(const std::vector<std::string>& entries, const PlaylistFormat& format,
                    PathStyle style, LineEnd lineEnd) {
    ParsedPlaylist document;
    document.entries = entries;
    document.form.lineEnd = lineEnd;
    return RenderPlaylist(document, format, style, "/");
}

LineEnd RandomLineEnd(std::mt19937& random) {
    return std::uniform_int_distribution<int>(0, 1)(random) ? LineEnd::Lf : LineEnd::CrLf;
}

} // namespace

TEST(RoundTrip, InMemoryReadAfterWriteGivesTheEntriesAndWriteAfterReadTheBytes) {
    std::mt19937 random(20261216);
    for (int round = 0; round < 400; ++round) {
        for (PathStyle style : kStyles) {
            const std::vector<std::string> entries = RandomEntries(random, style);
            const LineEnd lineEnd = RandomLineEnd(random);
            for (const PlaylistFormat* classic : ClassicFormats()) {
                const PlaylistFormat& format = *classic;
                SCOPED_TRACE(testing::Message()
                             << "round " << round << " format "
                             << std::string(format.Endings().front()) << " style "
                             << (style == PathStyle::Windows ? "W" : "P"));
                const std::string written = Written(entries, format, style, lineEnd);
                const ParsedPlaylist read = ParsePlaylist(written, format, style, "/");
                ASSERT_EQ(read.entries, entries);
                ASSERT_EQ(read.refused, 0);
                ASSERT_EQ(RenderPlaylist(read, format, style, "/"), written);
            }
        }
    }
}

TEST(RoundTrip, ThroughFiles) {
    const std::string dir = TempDir("roundtrip");
    std::mt19937 random(1604);
    for (int round = 0; round < 15; ++round) {
        for (PathStyle style : kStyles) {
            const std::vector<std::string> entries = RandomEntries(random, style);
            EntryList list;
            Fill(list, entries);
            PlaylistForm form;
            form.lineEnd = RandomLineEnd(random);
            for (const PlaylistFormat* classic : ClassicFormats()) {
                const PlaylistFormat& format = *classic;
                SCOPED_TRACE(testing::Message() << "round " << round << " format "
                                                << std::string(format.Endings().front()));
                const std::string first = dir + "/first." + std::string(format.Endings().front());
                const std::string second = dir + "/second." + std::string(format.Endings().front());
                WritePlaylist(first, list, style, form);
                auto read = ReadPlaylist(first, style);
                ASSERT_TRUE(read.has_value());
                ASSERT_EQ(read->entries, entries);
                const PlaylistForm readForm = read->form;
                EntryList again;
                AppendParsed(again, std::move(*read));
                WritePlaylist(second, again, style, readForm);
                ASSERT_EQ(ReadBytes(second), ReadBytes(first));
            }
        }
    }
}

TEST(RoundTrip, AcrossFormats) {
    // An entry list survives M3U -> PLS -> ASX -> M3U unchanged.
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        for (PathStyle style : kStyles) {
            const std::vector<std::string> entries = RandomEntries(random, style);
            std::vector<std::string> current = entries;
            for (const PlaylistFormat* format : {&kM3u, &kPls, &kAsx, &kM3u}) {
                current = ParsePlaylist(Written(current, *format, style, LineEnd::Lf), *format,
                                        style, "/")
                              .entries;
            }
            ASSERT_EQ(current, entries) << "round " << round;
        }
    }
}
