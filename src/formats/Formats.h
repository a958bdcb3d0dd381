#pragma once

#include "Paths.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

struct EntriesToWrite;
struct EntryInfo;
struct HostScan;
struct PlaylistForm;

// One playlist file format: what names it, and its reader and writer by the host's rules. The
// formats the program always had (M3U, PLS, ASX) also read and write by the Windows rules.
// Adding a format is one class and one line in the list of Formats.cpp.
class PlaylistFormat {
public:
    virtual ~PlaylistFormat() = default;
    PlaylistFormat(const PlaylistFormat&) = delete;
    PlaylistFormat& operator=(const PlaylistFormat&) = delete;

    std::string_view Name() const { return name_; } // "M3U"
    // Endings without the dot, in lower case, the usual one first.
    std::span<const std::string_view> Endings() const { return endings_; }
    // MIME types, the format's own first.
    std::span<const std::string_view> MimeTypes() const { return mimeTypes_; }

    // What a file's bytes hold, by the host's rules: the entries as written, what goes with
    // them and the file's layout. Never fails: what cannot be kept is counted as lost.
    virtual HostScan Scan(std::string_view bytes) const = 0;
    // The bytes of the entries in this format, local paths written for a file in folder.
    virtual std::string Write(const EntriesToWrite& entries, const PlaylistForm& form,
                              std::string_view folder) const = 0;
    // The text an entry held as `held` stands as in a file in folder, by the host's rules: what
    // Write writes, and what the refusal of line breaks looks at before anything is written.
    virtual std::string WrittenEntry(const std::string& held, const EntryInfo* info,
                                     const PlaylistForm& form, std::string_view folder) const;
    // What begins a comment line on the host, where the format has one: an entry written so
    // would be read back as a comment.
    virtual std::string_view CommentMark() const { return {}; }

    // The Windows rules, for the formats the program always had: the candidate a line gives
    // (false: none; fails where the line cannot be cut), and the lines written for the entries.
    virtual bool IsClassic() const { return false; }
    virtual bool ClassicCandidate(std::string_view line, size_t lineNumber,
                                  std::string_view& candidate) const;
    virtual void WriteClassic(const EntriesToWrite& entries, std::string& out) const;

protected:
    PlaylistFormat(std::string_view name, std::span<const std::string_view> endings,
                   std::span<const std::string_view> mimeTypes)
        : name_(name), endings_(endings), mimeTypes_(mimeTypes) {}

private:
    std::string_view name_;
    std::span<const std::string_view> endings_;
    std::span<const std::string_view> mimeTypes_;
};

// The formats of a path style: all of them on the host, the three classic ones in Windows style.
std::vector<const PlaylistFormat*> FormatsOf(PathStyle style);

// The format with this ending (lower case, no dot); fails (RuntimeError 5) for an unknown one.
const PlaylistFormat& FormatByEnding(std::string_view ending);

// The format named by the last three characters of a path, compared case-sensitively
// ("m3u", "pls", "asx"); null for any other ending. Fails for a path shorter than three.
const PlaylistFormat* FormatOfPath(std::string_view path);

// The same in a path style: the host compares a path's ending after its last dot with every
// ending of every format, in any letter case ("x.M3U8", "x.xspf").
const PlaylistFormat* FormatOfPath(std::string_view path, PathStyle style);

// The endings for messages: ".m3u, .pls or .asx".
std::string EndingsText(PathStyle style);

// The file dialogs' filters, "description|patterns|...": in Windows style exactly the
// program's own; on the host one choice per format beside all supported types.
std::string OpenFilter(PathStyle style);
std::string SaveFilter(PathStyle style);

// Every ending of every format on the host, the formats in the dialogs' order.
std::vector<std::string_view> AllEndings();

// Every MIME type of every format on the host, each format's own first: what the desktop is told
// the program opens.
std::vector<std::string_view> AllMimeTypes();

} // namespace listora
