// libFuzzer target: a playlist read in one format and written in another, the way
// listora-convert and Save As do it. The first byte chooses the formats (of every format the
// path style has: XSPF on the host), the path style, the paths form (kept, absolute, relative)
// and whether the copy goes into the playlist's own folder or another; the rest is the
// playlist. Beyond the sanitizers it checks:
// - an entry whose written form would hold a line break, or would begin an M3U comment line,
//   refuses the whole write;
// - otherwise reading what was written gives entries naming the same files (a path written
//   relative comes back folded), nothing refused, titles with blanks for line breaks, and writing
//   those again gives the same bytes;
// - choosing a format by a file name's ending never fails, in either style.

#include "EntryForms.h"
#include "EntryList.h"
#include "LineBreaks.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"
#include "TextEncoding.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace listora;

void Check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "CrossFormatFuzzer.cpp:%d: rule broken\n", line);
        std::abort();
    }
}

// No file exists: what a path names is decided by its text alone, the same on every run.
const FileProbe kNoFiles = [](const std::string&) { return false; };

constexpr std::string_view kFolder = "/fuzz/lists/";
constexpr std::string_view kOtherFolder = "/fuzz/other/deeper/";

// One of the style's formats, by two bits of the choice.
const PlaylistFormat& Chosen(unsigned bits, PathStyle style) {
    const std::vector<const PlaylistFormat*> formats = FormatsOf(style);
    return *formats[bits % formats.size()];
}

std::vector<std::string> Entries(const EntryList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.ListCount(); ++i) {
        entries.push_back(list.List(i));
    }
    return entries;
}

// The entries read back name the files written: a local path written relative comes back in its
// folded form ("//a/./b" as "/a/b"), every other entry as it was.
bool SameFiles(const std::vector<std::string>& read, const std::vector<std::string>& written) {
    if (read.size() != written.size()) {
        return false;
    }
    for (size_t i = 0; i < read.size(); ++i) {
        if (read[i] != written[i] &&
            !(KindOf(written[i]) == EntryKind::Absolute && read[i] == FoldPath(written[i]))) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> TitlesOf(const EntryList& list) {
    std::vector<std::string> titles;
    for (int i = 0; i < list.ListCount(); ++i) {
        titles.push_back(list.Info(i) ? OnOneLine(list.Info(i)->title) : std::string());
    }
    return titles;
}

std::vector<std::string> TitlesOf(const ParsedPlaylist& parsed) {
    std::vector<std::string> titles;
    for (const auto& info : parsed.info) {
        titles.push_back(info ? info->title : std::string());
    }
    titles.resize(parsed.entries.size());
    return titles;
}

// XSPF holds its texts as XML: an address that is not UTF-8 or holds a blank, a control
// character, U+FFFE or U+FFFF is percent-encoded, and a title that is not UTF-8, holds a
// control character or has white space at an end does not come back as it was.
bool XspfCarries(const std::string& entry, const std::string& title) {
    if (KindOf(entry) != EntryKind::Absolute) {
        if (!IsUtf8(entry)) {
            return false;
        }
        for (const char c : entry) {
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
                return false;
            }
        }
        if (entry.find("\xEF\xBF\xBE") != std::string::npos ||
            entry.find("\xEF\xBF\xBF") != std::string::npos) {
            return false;
        }
    }
    if (!IsUtf8(title)) {
        return false;
    }
    const QString text = QString::fromStdString(title);
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() >= 0xFFFE) {
            return false;
        }
    }
    return text.trimmed() == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const PathStyle style = (choice & 4) ? PathStyle::Posix : PathStyle::Windows;
    const PlaylistFormat& from = Chosen(choice & 3, style);
    const PlaylistFormat& to = Chosen((choice >> 3) & 3, style);
    const int paths = (choice >> 5) & 3; // 0 and 3 keep, 1 absolute, 2 relative
    const std::string_view folder = (choice & 0x80) ? kOtherFolder : kFolder;

    // A name of at least three characters, as every caller checks first.
    for (const PathStyle any : {PathStyle::Windows, PathStyle::Posix}) {
        if (bytes.size() >= 3) {
            (void)FormatOfPath(bytes, any);
        }
    }

    ParsedPlaylist parsed;
    try {
        parsed = ParsePlaylist(bytes, from, style, kFolder, kNoFiles);
    } catch (const RuntimeError& error) {
        Check(style == PathStyle::Windows);
        Check(error.Number() == ErrorNumber::InvalidProcedureCall ||
              error.Number() == ErrorNumber::Overflow);
        return 0;
    }
    if (parsed.entries.size() > static_cast<size_t>(EntryList::kMaxEntries)) {
        return 0;
    }
    PlaylistForm form = parsed.form;
    if (paths == 1 || paths == 2) {
        form.keepWritten = false;
        form.paths = paths == 1 ? PathForm::Absolute : PathForm::Relative;
    }
    EntryList list;
    AppendParsed(list, std::move(parsed));

    const auto written = [&](int i) { return WrittenEntryOf(list, i, to, style, form, folder); };
    const std::string_view comment = style == PathStyle::Posix ? to.CommentMark() : "";
    try {
        RefuseLineBreaks(list, "/fuzz/out", written, comment);
    } catch (const RuntimeError& error) {
        Check(error.Number() == ErrorNumber::BadFileName);
        bool anyBreak = false;
        for (int i = 0; i < list.ListCount(); ++i) {
            const std::string entry = written(i);
            anyBreak = anyBreak || !FitsOnOneLine(entry) ||
                       (!comment.empty() && entry.starts_with(comment));
        }
        Check(anyBreak);
        return 0;
    }

    // PLS and ASX cut blanks around a value, and the line formats cut byte-order marks around
    // a line (files joined end to end hold them mid-file): an entry or title written with one
    // at either end does not come back the same there.
    const auto edgeBlank = [](const std::string& text) {
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        return !text.empty() &&
               (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                text.back() == '\t' || text.starts_with(kMark) || text.ends_with(kMark));
    };
    const std::vector<std::string> titles = TitlesOf(list);
    for (int i = 0; i < list.ListCount(); ++i) {
        const std::string& held = list.List(i);
        const std::string entry = written(i);
        if (edgeBlank(entry) || edgeBlank(titles[size_t(i)])) {
            return 0;
        }
        if (to.Name() == "XSPF" && !XspfCarries(held, titles[size_t(i)])) {
            return 0;
        }
        // With no file anywhere, a relative name holding "%XX" reads as percent-encoded, as some
        // programs write names: a path whose own name holds an escape, written relative, comes
        // back decoded here (where its file exists, it comes back as itself).
        if (KindOf(entry) == EntryKind::Relative && HasEscapes(entry) &&
            entry == WrittenForm(held, folder, PathForm::Relative)) {
            return 0;
        }
    }

    const std::string text = RenderPlaylist(list, to, style, form, folder);
    // A line format writes its first entry at the very start of the file: an entry whose bytes
    // begin with a UTF-16 byte-order mark makes the file read as UTF-16, as a UTF-8 mark there
    // is cut (above). Known; such a name is not kept here.
    if (list.ListCount() > 0 && text.starts_with(written(0)) &&
        EncodingOf(written(0)) != TextEncoding::Utf8) {
        return 0;
    }
    const ParsedPlaylist again = ParsePlaylist(text, to, style, folder, kNoFiles);
    Check(SameFiles(again.entries, Entries(list)));
    Check(again.refused == 0);
    if (style == PathStyle::Posix) {
        Check(TitlesOf(again) == titles);
    }
    Check(RenderPlaylist(again, to, style, folder) == text);
    return 0;
}
