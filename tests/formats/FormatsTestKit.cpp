/*
 * Flattens a parsed playlist into parallel lists; a missing info list or a null element gives
 * empty texts, so indexes stay aligned.
 */
#include "FormatsTestKit.h"

namespace listora::test {

Opened OpenedOf(const ParsedPlaylist& parsed) {
    Opened opened{parsed.entries, {}, {}, parsed.refused};
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        const EntryInfo* info = parsed.info.empty() ? nullptr : parsed.info[i].get();
        opened.titles.push_back(info ? info->title : "");
        opened.lengths.push_back(info ? info->length : "");
    }
    return opened;
}

} // namespace listora::test
