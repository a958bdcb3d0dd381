#include "TaggedFiles.h"

#include "FormatsTestUtil.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace listora::test {

namespace {

bool Encode(const std::string& path, const char* seconds, const QStringList& options) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        ADD_FAILURE() << "ffmpeg is needed to make tagged media";
        return false;
    }
    const QString tone = QStringLiteral("sine=frequency=440:sample_rate=22050:duration=") + seconds;
    QProcess encoder;
    encoder.start(ffmpeg,
                  QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i", tone, "-ac", "1"} +
                      options + QStringList{QString::fromStdString(path)});
    if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg failed: " << encoder.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QStringList Tags(const char* title, const char* artist, const char* album, const char* track) {
    return {"-metadata", QString::fromUtf8(title), "-metadata", QString::fromUtf8(artist),
            "-metadata", QString::fromUtf8(album), "-metadata", QString::fromUtf8(track)};
}

std::string MakeFolder() {
    const std::string dir = TempDir("tagged");
    const bool made =
        Encode(dir + "/song.mp3", "2",
               Tags("title=Mp3 S\xc3\xb6ng", "artist=Mp3 Artist", "album=Mp3 Album", "track=3")) &&
        Encode(dir + "/song.ogg", "3",
               QStringList{"-c:a", "libvorbis"} +
                   Tags("title=Ogg Song", "artist=Ogg Artist", "album=Ogg Album", "track=4/9")) &&
        Encode(dir + "/song.flac", "1",
               Tags("title=Flac Song", "artist=Flac Artist", "album=Side\tA", "track=5")) &&
        Encode(dir + "/plain.mp3", "2",
               {"-map_metadata", "-1", "-write_id3v2", "0", "-fflags", "+bitexact"});
    if (!made) {
        return {};
    }
    WriteBytes(dir + "/cut.flac", ReadBytes(dir + "/song.flac").substr(0, 200));
    WriteBytes(dir + "/text.mp3", "not a song\n");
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
    static const std::string folder = MakeFolder();
    return folder;
}

std::string Tagged(const char* name) {
    return TaggedFolder() + "/" + name;
}

} // namespace listora::test
