/*
 * Holds the one list of playlist formats and answers from it which format an ending or a path
 * means, which formats a path style offers, and what the file dialogs and messages show.
 * AllFormats fixes the order that the filters, the lists of endings and MIME types and the
 * searches follow. Windows style narrows the list to the classic formats through FormatsOf, or
 * takes fixed filter texts; the host style uses the whole list. The PlaylistFormat defaults here
 * serve formats that do not override them.
 */
#include "Formats.h"

#include "AsxFormat.h"
#include "EntryForms.h"
#include "M3uFormat.h"
#include "NoCase.h"
#include "PlsFormat.h"
#include "RuntimeError.h"
#include "XspfFormat.h"

#include <algorithm>

namespace listora {

namespace {

// Every format the program knows, in the order the dialogs offer them.
const std::vector<const PlaylistFormat*>& AllFormats() {
    // Function-local statics are built on the first call and live to the program's end, so the
    // plain pointers handed out by the lookups stay valid. The list comes last because it points
    // to the formats before it.
    static const M3uFormat m3u;
    static const PlsFormat pls;
    static const AsxFormat asx;
    static const XspfFormat xspf;
    static const std::vector<const PlaylistFormat*> all{&m3u, &pls, &asx, &xspf};
    return all;
}

// The program's own filters, blanks and all: the Open filter has a blank after its first
// description and before "(*.pls)" and "(*.asx)", the Save filter none there.
constexpr const char* kClassicOpenFilter = "All Supported Types |*.asx;*.m3u;*.pls|"
                                           "Play List Files (*.m3u)|*.m3u|"
                                           "Play List Files (*.pls)|*.pls|"
                                           "Play List Files (*.asx)|*.asx|";
constexpr const char* kClassicSaveFilter = "Play List Files (*.m3u)|*.m3u|"
                                           "Play List Files(*.pls)|*.pls|"
                                           "Play List Files(*.asx)|*.asx|"
                                           "All Files (*.*)|*.*|";

// "*.m3u;*.m3u8" and "*.m3u, *.m3u8" for a list of endings.
std::string Patterns(const std::vector<std::string_view>& endings, std::string_view separator) {
    std::string out;
    for (const std::string_view ending : endings) {
        // The text is empty only at the first ending, so the separator falls between patterns and
        // never leads: "*.m3u", then ";*.m3u8".
        out += (out.empty() ? "" : std::string(separator)) + "*." + std::string(ending);
    }
    return out;
}

std::vector<std::string_view> EndingsOf(const PlaylistFormat& format) {
    return {format.Endings().begin(), format.Endings().end()};
}

// One choice per format: "Play List Files (*.m3u, *.m3u8)|*.m3u;*.m3u8|".
std::string FormatChoices() {
    std::string out;
    for (const PlaylistFormat* format : AllFormats()) {
        const std::vector<std::string_view> endings = EndingsOf(*format);
        out += "Play List Files (" + Patterns(endings, ", ") + ")|" + Patterns(endings, ";") + "|";
    }
    return out;
}

} // namespace

// The form comes from FormToWrite unchanged; M3uFormat calls this first and then puts "./" before
// a relative name that begins with "#".
std::string PlaylistFormat::WrittenEntry(const std::string& held, const EntryInfo* info,
                                         const PlaylistForm& form, std::string_view folder) const {
    return FormToWrite(held, info, form, folder);
}

bool PlaylistFormat::ClassicCandidate(std::string_view, size_t, std::string_view&) const {
    return false;
}

void PlaylistFormat::WriteClassic(const EntriesToWrite&, std::string&) const {}

std::vector<const PlaylistFormat*> FormatsOf(PathStyle style) {
    // A copy, so that erasing below leaves the shared list whole.
    std::vector<const PlaylistFormat*> formats = AllFormats();
    if (style == PathStyle::Windows) {
        std::erase_if(formats, [](const PlaylistFormat* format) { return !format->IsClassic(); });
    }
    return formats;
}

const PlaylistFormat& FormatByEnding(std::string_view ending) {
    for (const PlaylistFormat* format : AllFormats()) {
        const auto endings = format->Endings();
        if (std::find(endings.begin(), endings.end(), ending) != endings.end()) {
            return *format;
        }
    }
    // A reference cannot say "none", so an unknown ending fails here, where FormatOfPath returns
    // null.
    throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                       "Invalid procedure call or argument: no playlist format has the ending \"" +
                           std::string(ending) + "\"");
}

const PlaylistFormat* FormatOfPath(std::string_view path) {
    // Checked before the cut below: for a two-character path size() - 3 would wrap round and
    // substr would throw out_of_range instead.
    if (path.size() < 3) {
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           "Invalid procedure call or argument: the path \"" + std::string(path) +
                               "\" is shorter than three characters");
    }
    const std::string_view ending = path.substr(path.size() - 3);
    for (const PlaylistFormat* format : FormatsOf(PathStyle::Windows)) {
        // Only the usual ending counts, and no dot is asked for: "x.m3u" and "xm3u" both match,
        // while "x.M3U" and "x.m3u8" (cut to "3u8") give null.
        if (ending == format->Endings().front()) {
            return format;
        }
    }
    return nullptr;
}

const PlaylistFormat* FormatOfPath(std::string_view path, PathStyle style) {
    // A path that is too short goes there on the host as well, so both styles fail with the same
    // error.
    if (style == PathStyle::Windows || path.size() < 3) {
        return FormatOfPath(path);
    }
    for (const PlaylistFormat* format : AllFormats()) {
        for (const std::string_view ending : format->Endings()) {
            // The dot is part of the comparison, so "xm3u" is no match, and the ending "m3u" does
            // not claim "x.m3u8".
            if (EndsWithNoCase(path, "." + std::string(ending))) {
                return format;
            }
        }
    }
    return nullptr;
}

std::string EndingsText(PathStyle style) {
    std::vector<std::string_view> endings;
    if (style == PathStyle::Windows) {
        for (const PlaylistFormat* format : FormatsOf(style)) {
            endings.push_back(format->Endings().front());
        }
    } else {
        endings = AllEndings();
    }
    std::string out;
    for (size_t i = 0; i < endings.size(); ++i) {
        // The first place is tested before the last, so a single ending gets no " or "; three give
        // ".m3u", then ", .pls", then " or .asx".
        out += (i == 0                    ? ""
                : i + 1 == endings.size() ? " or "
                                          : ", ") +
               std::string(".") + std::string(endings[i]);
    }
    return out;
}

std::string OpenFilter(PathStyle style) {
    if (style == PathStyle::Windows) {
        return kClassicOpenFilter;
    }
    std::vector<std::string_view> endings = AllEndings();
    std::sort(endings.begin(), endings.end());
    return "All Supported Types |" + Patterns(endings, ";") + "|" + FormatChoices();
}

std::string SaveFilter(PathStyle style) {
    if (style == PathStyle::Windows) {
        return kClassicSaveFilter;
    }
    return FormatChoices() + "All Files (*.*)|*.*|";
}

std::vector<std::string_view> AllEndings() {
    std::vector<std::string_view> endings;
    for (const PlaylistFormat* format : AllFormats()) {
        // Both calls of Endings view the same array, so the two iterators bound one range.
        endings.insert(endings.end(), format->Endings().begin(), format->Endings().end());
    }
    return endings;
}

std::vector<std::string_view> AllMimeTypes() {
    std::vector<std::string_view> types;
    for (const PlaylistFormat* format : AllFormats()) {
        types.insert(types.end(), format->MimeTypes().begin(), format->MimeTypes().end());
    }
    return types;
}

} // namespace listora
