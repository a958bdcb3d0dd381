// listora-desktop-data TEMPLATE OUT [NAME=VALUE]...
//
// Writes one of the desktop's data files (the desktop entry, the AppStream data) from its
// template, with what the list of playlist formats says: @FORMAT_NAMES@ ("M3U, PLS and ASX"),
// @MIME_TYPES@ ("a;b;"), @ENDINGS@ ("m3u;pls;"), and as AppStream elements, one a line,
// @MEDIATYPE_ELEMENTS@ and @KEYWORD_ELEMENTS@ (the endings). Each NAME=VALUE fills @NAME@.
// Run at build time, so that a new format reaches the desktop without another edit.

#include "Formats.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

// "a;b;", as a desktop entry lists values.
std::string Listed(const std::vector<std::string_view>& values) {
    std::string out;
    for (const std::string_view value : values) {
        out += std::string(value) + ";";
    }
    return out;
}

// One indented element a line: "    <keyword>m3u</keyword>".
std::string Elements(const std::vector<std::string_view>& values, const std::string& name) {
    std::string out;
    for (const std::string_view value : values) {
        out += (out.empty() ? "" : "\n") + ("    <" + name + ">") + std::string(value) + "</" +
               name + ">";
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
    if (argc < 3) {
        std::fputs("Usage: listora-desktop-data TEMPLATE OUT [NAME=VALUE]...\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "listora-desktop-data: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string_view assignment = argv[i];
        const size_t equals = assignment.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            std::fprintf(stderr, "listora-desktop-data: %s is not NAME=VALUE\n", argv[i]);
            return 2;
        }
        Replace(text, "@" + std::string(assignment.substr(0, equals)) + "@",
                std::string(assignment.substr(equals + 1)));
    }
    Replace(text, "@FORMAT_NAMES@", FormatNames());
    Replace(text, "@MIME_TYPES@", Listed(listora::AllMimeTypes()));
    Replace(text, "@ENDINGS@", Listed(listora::AllEndings()));
    Replace(text, "@MEDIATYPE_ELEMENTS@", Elements(listora::AllMimeTypes(), "mediatype"));
    Replace(text, "@KEYWORD_ELEMENTS@", Elements(listora::AllEndings(), "keyword"));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "listora-desktop-data: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
