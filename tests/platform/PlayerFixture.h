#pragma once

#include "MediaSamples.h"
#include "QtMediaPlayer.h"
#include "TestEnv.h"

#include <QFile>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include <string>

namespace listora::test {

// Long enough for any short sample to load and play to its end on a slow machine.
inline constexpr int kGenerousMs = 10000;
// A wait in which a short sample that had started would have ended.
inline constexpr int kQuietMs = 700;
// The samples' length: well inside kQuietMs.
inline constexpr int kShortMs = 300;

// The real player with spies on its two events and a folder for its media files.
class PlayerFixture : public testing::Test {
protected:
    // A file name as the playlist holds it: the path's bytes.
    std::string Entry(const QString& name) const {
        return QFile::encodeName(dir_ + "/" + name).toStdString();
    }

    std::string Wav(const QString& name, int milliseconds = kShortMs) {
        WriteWav(dir_ + "/" + name, milliseconds);
        return Entry(name);
    }

    template <typename T> T* Control(const char* objectName) {
        auto* control = player_.View()->findChild<T*>(QString::fromLatin1(objectName));
        EXPECT_NE(control, nullptr) << objectName;
        return control;
    }

    // True once the loaded file's position has moved on, as the seek bar shows it. Waits in a
    // real event loop: polling loops such as QTest::qWaitFor starve GStreamer's bus watch.
    bool WaitUntilPlaying() {
        auto* seek = Control<QSlider>("seekSlider");
        QSignalSpy moves(seek, &QSlider::valueChanged);
        while (seek->value() == 0) {
            if (!moves.wait(kGenerousMs)) {
                return false;
            }
        }
        return true;
    }

    QString dir_ = MakeTempDir(QStringLiteral("player"));
    QtMediaPlayer player_;
    QSignalSpy ends_{&player_, &MediaPlayer::EndOfStream};
    QSignalSpy errors_{&player_, &MediaPlayer::Error};
};

} // namespace listora::test
