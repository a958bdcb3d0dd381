// listora-desktop-entry TEMPLATE OUT
//
// Writes the desktop file from its template, with what the list of playlist formats says:
// @FORMAT_NAMES@ ("M3U, PLS and ASX"), @MIME_TYPES@ ("a;b;") and @ENDINGS@ ("m3u;pls;").
// Run at build time, so that a new format reaches the desktop without another edit.

#include "Formats.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FormatNames() {
    const auto formats = listora::FormatsOf(listora::PathStyle::Posix);
    std::string out;
    for (size_t i = 0; i < formats.size(); ++i) {
        out += (i == 0                    ? ""
                : i + 1 == formats.size() ? " and "
                                          : ", ") +
               std::string(formats[i]->Name());
    }
    return out;
}

std::string Endings() {
    std::string out;
    for (const listora::PlaylistFormat* format : listora::FormatsOf(listora::PathStyle::Posix)) {
        for (const std::string_view ending : format->Endings()) {
            out += std::string(ending) + ";";
        }
    }
    return out;
}

void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: listora-desktop-entry TEMPLATE OUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "listora-desktop-entry: cannot read %s\n", argv[1]);
        return 1;
    }
    Replace(text, "@FORMAT_NAMES@", FormatNames());
    Replace(text, "@MIME_TYPES@", listora::MimeTypeList());
    Replace(text, "@ENDINGS@", Endings());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "listora-desktop-entry: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
