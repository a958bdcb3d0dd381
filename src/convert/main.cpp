// listora-convert IN OUT [--style windows|posix]
//
// Reads the playlist IN the way Listora opens it (the format by IN's last three characters,
// only full paths of the path style become entries) and writes the entries to OUT in the format
// of OUT's ending, replacing OUT atomically. A failure leaves OUT as it was.

#include "EntryList.h"
#include "Paths.h"
#include "PlaylistFormat.h"
#include "RuntimeError.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* to) {
    std::fputs("Usage: listora-convert IN OUT [--style windows|posix]\n"
               "Reads the playlist IN and writes its entries to OUT, each in the format of its\n"
               "ending: m3u, pls or asx (case-sensitive). Only full paths become entries: in\n"
               "windows style a drive letter, \":\" and \"\\\"; in posix style a leading \"/\".\n"
               "The style is the host's unless --style is given.\n",
               to);
}

std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void PrintError(int number, const std::string& description) {
    std::fprintf(stderr, "Error Number: %d\nDescription : %s\n", number, description.c_str());
}

} // namespace

int main(int argc, char** argv) {
    using namespace listora;

    std::optional<std::string> in;
    std::optional<std::string> out;
    PathStyle style = HostPathStyle();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--style" || arg.rfind("--style=", 0) == 0) {
            std::string value;
            if (arg == "--style") {
                if (i + 1 >= argc) {
                    PrintUsage(stderr);
                    return kExitUsage;
                }
                value = argv[++i];
            } else {
                value = arg.substr(std::strlen("--style="));
            }
            if (value == "windows") {
                style = PathStyle::Windows;
            } else if (value == "posix") {
                style = PathStyle::Posix;
            } else {
                std::fprintf(stderr, "listora-convert: unknown style \"%s\"\n", value.c_str());
                PrintUsage(stderr);
                return kExitUsage;
            }
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            std::fprintf(stderr, "listora-convert: unknown option \"%s\"\n", arg.c_str());
            PrintUsage(stderr);
            return kExitUsage;
        }
        if (arg == "--") {
            continue;
        }
        if (!in) {
            in = arg;
        } else if (!out) {
            out = arg;
        } else {
            PrintUsage(stderr);
            return kExitUsage;
        }
    }
    if (!in || !out) {
        PrintUsage(stderr);
        return kExitUsage;
    }

    try {
        const std::optional<ParsedPlaylist> parsed = ReadPlaylist(*in, style);
        if (!parsed) {
            throw RuntimeError(ErrorNumber::BadFileName,
                               "Bad file name: \"" + *in +
                                   "\" is not read, a playlist file name must end in .m3u, .pls "
                                   "or .asx");
        }
        // Refuse a bad OUT before building the list, so nothing at all happens for it.
        WritableFormatOfPath(*out);
        EntryList list;
        for (const std::string& entry : parsed->entries) {
            list.AddItem(entry); // fails beyond 32,767 entries, as the program's list does
        }
        WritePlaylist(*out, list);
        std::printf("%s, %s refused\n",
                    Counted(static_cast<long long>(parsed->entries.size()), "entry", "entries")
                        .c_str(),
                    Counted(parsed->refused, "line", "lines").c_str());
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
