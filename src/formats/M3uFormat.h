#pragma once

#include "TextPlaylistFormat.h"

namespace listora {

// M3U: one entry a line. On the host every line that is not an entry (comments, "#EXTINF",
// player options, HLS tags) is kept with the entry it stands before, or with the file's head or
// tail, so that a file opened and saved unchanged is the same bytes.
class M3uFormat final : public TextPlaylistFormat {
public:
    M3uFormat();

    bool IsClassic() const override { return true; }
    bool ClassicCandidate(std::string_view line, size_t lineNumber,
                          std::string_view& candidate) const override;
    void WriteClassic(const EntriesToWrite& entries, std::string& out) const override;
    std::string WrittenEntry(const std::string& held, const EntryInfo* info,
                             const PlaylistForm& form, std::string_view folder) const override;
    std::string_view CommentMark() const override { return "#"; }

private:
    void ScanText(std::string_view text, HostScan& scan) const override;
    void WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                   std::string_view folder) const override;
};

} // namespace listora
