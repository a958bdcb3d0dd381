#pragma once

#include "TextPlaylistFormat.h"

namespace listora {

// PLS: an INI file whose [playlist] section holds FileN, TitleN and LengthN keys. On the host
// entries are ordered by their number N, and keys the program does not show are kept: those of
// an entry's number go with the entry, the others with the file.
class PlsFormat final : public TextPlaylistFormat {
public:
    PlsFormat();

    bool IsClassic() const override { return true; }
    bool ClassicCandidate(std::string_view line, size_t lineNumber,
                          std::string_view& candidate) const override;
    void WriteClassic(const EntriesToWrite& entries, std::string& out) const override;

private:
    void ScanText(std::string_view text, HostScan& scan) const override;
    void WriteText(LineWriter& out, const EntriesToWrite& entries, const PlaylistForm& form,
                   std::string_view folder) const override;
};

} // namespace listora
