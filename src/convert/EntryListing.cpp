#include "EntryListing.h"

#include "EntryDetails.h"
#include "FileTags.h"

#include <string>

namespace listora {

namespace {

// A field keeps its line and its column: tabs and line breaks inside it become blanks.
std::string Field(std::string_view field) {
    std::string text(field);
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

std::string Seconds(int64_t lengthMs) {
    return lengthMs < 0 ? std::string() : std::to_string((lengthMs + 500) / 1000);
}

} // namespace

void PrintListing(const EntryList& list, PathStyle style, std::FILE* to) {
    int64_t totalMs = 0;
    for (int i = 0; i < list.ListCount(); ++i) {
        const std::string& entry = list.List(i);
        // Only a full path of this machine names a file whose tags can be read here.
        const bool local = IsDrivePath(entry, HostPathStyle());
        const TagResult read = local ? ReadTagsOfFile(entry) : TagResult{};
        const EntryDetails details =
            DetailsOf(entry, list.Info(i), read.readable ? &read.tags : nullptr, style);
        if (details.lengthMs >= 0) {
            totalMs += details.lengthMs;
        }
        const std::string line = std::to_string(i + 1) + '\t' + Seconds(details.lengthMs) + '\t' +
                                 Field(details.artist) + '\t' + Field(details.title) + '\t' +
                                 Field(details.album) + '\t' + Field(entry) + '\n';
        std::fwrite(line.data(), 1, line.size(), to);
    }
    const std::string total = "total\t" + Seconds(totalMs) + '\n';
    std::fwrite(total.data(), 1, total.size(), to);
}

} // namespace listora
