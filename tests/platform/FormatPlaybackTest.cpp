#include "MediaEndings.h"
#include "PlayerFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <set>
#include <string_view>
#include <vector>

namespace listora::test {
namespace {

const QStringList kToneInput = {"-f", "lavfi", "-i", "sine=d=0.3"};
const QStringList kPictureAndToneInput = {"-f",       "lavfi", "-i", "testsrc=d=0.3:size=64x48",
                                          "-f",       "lavfi", "-i", "sine=d=0.3",
                                          "-shortest"};

// Every ending the Add dialog offers as media is played from a sample of its own: the encoder
// writes one from a tone, with a picture for the video containers; MIDI is written by hand. No
// sample is made of a VCD data track or a RIFF-wrapped MIDI file, and WAV plays in every other
// test.
const std::set<std::string_view> kNoSample = {"dat", "rmi", "wav"};
const std::set<std::string_view> kVideo = {"avi", "asf", "wmv",  "mpg", "mpeg", "mp4",
                                           "m4v", "mkv", "webm", "mov", "ogv"};

struct Format {
    QString extension;
    const QStringList* input; // nullptr: written by hand
};

std::vector<Format> Formats() {
    std::vector<Format> formats;
    for (const std::string_view ending : PlayerEndings(PathStyle::Posix)) {
        if (kNoSample.count(ending) == 0) {
            formats.push_back({QString::fromLatin1(ending.data(), qsizetype(ending.size())),
                               ending == "mid"            ? nullptr
                               : kVideo.count(ending) > 0 ? &kPictureAndToneInput
                                                          : &kToneInput});
        }
    }
    return formats;
}

class FormatPlaybackTest : public PlayerFixture {
protected:
    // Writes the format's sample and returns it as an entry, or "" when it cannot be made.
    std::string MakeSample(const Format& format) {
        const QString name = QStringLiteral("sample.") + format.extension;
        if (!format.input) {
            WriteMidi(dir_ + "/" + name);
            return Entry(name);
        }
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) {
            return {};
        }
        QProcess encoder;
        encoder.start(ffmpeg, QStringList{"-loglevel", "error", "-y"} + *format.input +
                                  QStringList{dir_ + "/" + name});
        if (!encoder.waitForFinished(kGenerousMs) || encoder.exitCode() != 0) {
            ADD_FAILURE() << encoder.readAllStandardError().toStdString();
            return {};
        }
        return Entry(name);
    }
};

// One process for the whole table: starting the media backend costs more than a sample.
TEST_F(FormatPlaybackTest, PlaysEachFormatToItsEnd) {
    player_.SetAutoStart(false);
    for (const Format& format : Formats()) {
        SCOPED_TRACE(format.extension.toStdString());
        const std::string sample = MakeSample(format);
        if (sample.empty()) {
            ADD_FAILURE() << "ffmpeg is needed to make the sample";
            continue;
        }
        ends_.clear();
        errors_.clear();
        player_.SetFileName(sample);
        ASSERT_EQ(player_.ReadyState(), MediaPlayer::kReadyComplete);

        player_.Play();
        EXPECT_TRUE(ends_.wait(kGenerousMs)) << player_.ErrorDescription();
        EXPECT_EQ(errors_.count(), 0) << player_.ErrorDescription();
    }
}

} // namespace
} // namespace listora::test
