#include "PlayerFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace listora::test {
namespace {

const QStringList kToneInput = {"-f", "lavfi", "-i", "sine=d=0.3"};
const QStringList kPictureAndToneInput = {"-f",       "lavfi", "-i", "testsrc=d=0.3:size=64x48",
                                          "-f",       "lavfi", "-i", "sine=d=0.3",
                                          "-shortest"};

// A media format the player is meant to play, and the encoder input of its sample; MIDI is
// written by hand instead, and WAV plays in every other test.
struct Format {
    const char* extension;
    const QStringList* input;
};

const Format kFormats[] = {
    {"mp3", &kToneInput},
    {"wma", &kToneInput},
    {"avi", &kPictureAndToneInput},
    {"asf", &kPictureAndToneInput},
    {"wmv", &kPictureAndToneInput},
    {"mpg", &kPictureAndToneInput},
    {"mid", nullptr},
};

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
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.extension);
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
