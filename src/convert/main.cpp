// listora-convert IN OUT [--style windows|posix] [--paths keep|absolute|relative]
// listora-convert --list IN [--style windows|posix]
//
// Reads the playlist IN the way Listora opens it and writes its entries to OUT in the format of
// OUT's ending, the way Listora saves it (see ReplaceFileContents). A failure leaves OUT as it
// was. With --list it prints the entries with their titles and lengths instead.

#include "EntryList.h"
#include "EntryListing.h"
#include "Paths.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

enum class PathsOption { Keep, Absolute, Relative };

// "m3u, m3u8, pls" for the formats of a style; the Windows style knows one ending of each.
std::string EndingList(listora::PathStyle style) {
    std::string out;
    for (const listora::PlaylistFormat* format : listora::FormatsOf(style)) {
        for (const std::string_view ending : format->Endings()) {
            out += (out.empty() ? "" : ", ") + std::string(ending);
            if (style == listora::PathStyle::Windows) {
                break;
            }
        }
    }
    return out;
}

void PrintUsage(std::FILE* to) {
    using listora::PathStyle;
    std::fprintf(
        to,
        "Usage: listora-convert IN OUT [--style windows|posix] [--paths keep|absolute|relative]\n"
        "       listora-convert --list IN [--style windows|posix]\n"
        "Reads the playlist IN and writes its entries to OUT, each in the format of its\n"
        "ending. The style is the host's unless --style is given.\n"
        "--list prints IN's entries instead, one a line: position, seconds, artist, title,\n"
        "  album and path, separated by tabs (empty where unknown), then \"total\" and the\n"
        "  seconds of the known lengths. Titles and lengths in IN win over the files' tags.\n"
        "windows style: endings %s (case-sensitive); only drive paths (a letter,\n"
        "  \":\" and \"\\\") become entries; lines end with CR LF.\n"
        "posix style: endings %s in any letter case; every entry is read\n"
        "  (absolute, relative to IN's folder, file:// and other addresses) with its title\n"
        "  and length; OUT gets IN's line ends. --paths keep (the default) writes each entry\n"
        "  in the form it came in, relative ones relative to OUT's folder; --paths absolute\n"
        "  or relative writes every local file that way.\n",
        EndingList(PathStyle::Windows).c_str(), EndingList(PathStyle::Posix).c_str());
}

std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void PrintError(int number, const std::string& description) {
    std::fprintf(stderr, "Error Number: %d\nDescription : %s\n", number, description.c_str());
}

// The value of "--name value" or "--name=value" at argv[i] (moving i past a separate value);
// nullopt when argv[i] is not that option.
std::optional<std::string> OptionValue(const char* name, int argc, char** argv, int& i,
                                       bool& missing) {
    const std::string arg = argv[i];
    const std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) == 0) {
        return arg.substr(prefix.size());
    }
    if (arg != name) {
        return std::nullopt;
    }
    if (i + 1 >= argc) {
        missing = true;
        return std::string();
    }
    return std::string(argv[++i]);
}

int UsageError(const char* what, const std::string& value) {
    if (what) {
        std::fprintf(stderr, "listora-convert: unknown %s \"%s\"\n", what, value.c_str());
    }
    PrintUsage(stderr);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    using namespace listora;

    std::optional<std::string> in;
    std::optional<std::string> out;
    PathStyle style = HostPathStyle();
    PathsOption paths = PathsOption::Keep;
    bool pathsGiven = false;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--list") {
            listing = true;
            continue;
        }
        bool missing = false;
        if (const auto value = OptionValue("--style", argc, argv, i, missing)) {
            if (missing || (*value != "windows" && *value != "posix")) {
                return UsageError(missing ? nullptr : "style", *value);
            }
            style = *value == "windows" ? PathStyle::Windows : PathStyle::Posix;
            continue;
        }
        if (const auto value = OptionValue("--paths", argc, argv, i, missing)) {
            if (missing || (*value != "keep" && *value != "absolute" && *value != "relative")) {
                return UsageError(missing ? nullptr : "paths form", *value);
            }
            paths = *value == "keep"       ? PathsOption::Keep
                    : *value == "absolute" ? PathsOption::Absolute
                                           : PathsOption::Relative;
            pathsGiven = true;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            return UsageError("option", arg);
        }
        if (arg == "--") {
            continue;
        }
        if (!in) {
            in = arg;
        } else if (!out) {
            out = arg;
        } else {
            return UsageError(nullptr, arg);
        }
    }
    // A listing writes no file, so it takes no OUT and no form of paths to write.
    const bool outFits = listing ? !out && !pathsGiven : out.has_value();
    if (!in || !outFits) {
        return UsageError(nullptr, "");
    }

    try {
        std::optional<ParsedPlaylist> parsed = ReadPlaylist(*in, style);
        if (!parsed) {
            throw RuntimeError(ErrorNumber::BadFileName,
                               "Bad file name: \"" + *in +
                                   "\" is not read, a playlist file name must end in " +
                                   EndingsText(style));
        }
        if (listing) {
            EntryList entries;
            AppendParsed(entries, std::move(*parsed));
            PrintListing(entries, style, stdout);
            return 0;
        }
        // Refuse a bad OUT before building the list, so nothing at all happens for it.
        WritableFormatOfPath(*out, style);
        PlaylistForm form = parsed->form;
        if (paths != PathsOption::Keep) {
            form.keepWritten = false;
            form.paths = paths == PathsOption::Absolute ? PathForm::Absolute : PathForm::Relative;
        }
        const long long entries = static_cast<long long>(parsed->entries.size());
        const int refused = parsed->refused;
        EntryList list;
        AppendParsed(list, std::move(*parsed)); // fails beyond 32,767 entries, as the window does
        WritePlaylist(*out, list, style, form);
        std::printf("%s, %s refused\n", Counted(entries, "entry", "entries").c_str(),
                    Counted(refused, "line", "lines").c_str());
        return 0;
    } catch (const RuntimeError& error) {
        PrintError(error.Number(), error.Description());
    } catch (const std::bad_alloc&) {
        PrintError(7, "Out of memory");
    } catch (const std::exception& error) {
        PrintError(51, std::string("Internal error: ") + error.what());
    }
    return kExitFailure;
}
