#pragma once

#include "TextPlaylistFormat.h"

namespace listora {

// ASX: <Entry> elements with <Ref href> references. On the host the playlist's and each entry's
// other elements are kept, <EntryRef> names another playlist, and the reference-list form
// ("[Reference]", RefN=) is read and written back as such.
class AsxFormat final : public TextPlaylistFormat {
public:
    AsxFormat();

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
