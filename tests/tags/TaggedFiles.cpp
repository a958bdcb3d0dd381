/*
 * Builds the folder of small media files that the tag tests read, by running ffmpeg and then
 * deriving damaged and odd entries from what it wrote. The first call of TaggedFolder does all the
 * work, and later calls return the same path. The encodes run in turn and the first failure ends
 * the build with an empty path. Tests therefore check the folder before they use Tagged, which
 * would otherwise name files directly under the root.
 */
#include "TaggedFiles.h"

#include "FormatsTestUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace listora::test {

namespace {

// ffmpeg starts through fork and exec rather than QProcess, whose way of starting a process
// ThreadSanitizer cannot follow (it then reports the reader's locked hand-overs as races).
bool Encode(const std::string& path, const char* seconds, std::vector<std::string> options) {
    std::vector<std::string> args = {
        "ffmpeg", "-loglevel",
        "error",  "-y",
        "-f",     "lavfi",
        "-i",     std::string("sine=frequency=440:sample_rate=22050:duration=") + seconds,
        "-ac",    "1"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(path);
    // The pointers lead into the strings of args, so args must be complete by now: another
    // push_back could move the strings. execvp also needs the closing null.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        // Reached only if execvp fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 is the status the parent reports as not installed.
        _exit(127);
    }
    int status = 0;
    // After a failed fork there is no child to wait for, so that is tested first. WEXITSTATUS
    // means something only once WIFEXITED holds, which it does not for a child killed by a signal.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "ffmpeg could not make " << path
                      << (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? " (not installed)"
                                                                          : "");
        return false;
    }
    return true;
}

// Each argument is a whole key=value pair, such as "track=4/9", passed on as it stands.
std::vector<std::string> Tags(const char* title, const char* artist, const char* album,
                              const char* track) {
    return {"-metadata", title, "-metadata", artist, "-metadata", album, "-metadata", track};
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string MakeFolder() {
    const std::string dir = TempDir("tagged");
    const bool made =
        Encode(dir + "/song.mp3", "2",
               Tags("title=Mp3 S\xc3\xb6ng", "artist=Mp3 Artist", "album=Mp3 Album", "track=3")) &&
        Encode(dir + "/song.ogg", "3",
               Joined({"-c:a", "libvorbis"}, Tags("title=Ogg Song", "artist=Ogg Artist",
                                                  "album=Ogg Album", "track=4/9"))) &&
        Encode(dir + "/song.flac", "1",
               Tags("title=Flac Song", "artist=Flac Artist", "album=Side\tA", "track=5")) &&
        Encode(dir + "/plain.mp3", "2",
               {"-map_metadata", "-1", "-write_id3v2", "0", "-fflags", "+bitexact"});
    if (!made) {
        return {};
    }
    WriteBytes(dir + "/cut.flac", ReadBytes(dir + "/song.flac").substr(0, 200));
    WriteBytes(dir + "/text.mp3", "not a song\n");
    // The dot ends the hex escape, leaving the single byte E9, which is not valid UTF-8 before a
    // dot.
    WriteBytes(dir + "/caf\xe9.mp3", ReadBytes(dir + "/song.mp3"));
    if (mkfifo((dir + "/fifo.mp3").c_str(), 0644) != 0 ||
        mkdir((dir + "/folder.mp3").c_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot make the FIFO or the folder";
        return {};
    }
    return dir;
}

} // namespace

const std::string& TaggedFolder() {
    // An empty result is kept as well: only the test that triggers the build gets ffmpeg's failure
    // message, and nothing is tried again.
    static const std::string folder = MakeFolder();
    return folder;
}

std::string Tagged(const char* name) {
    return TaggedFolder() + "/" + name;
}

} // namespace listora::test
