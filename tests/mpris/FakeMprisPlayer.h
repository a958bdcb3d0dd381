/*
 * Stands in for the real player behind the MPRIS interface, so that a test can check both
 * directions: what it stores in the state and position is what callers read, and the commands they
 * send end up in one list in order of arrival. No command changes the state, so a test that
 * expects playback to start has to set that itself.
 */
#pragma once

#include "MprisPlayer.h"

#include <string>
#include <vector>

namespace listora::test {

// A media player whose state a test sets and which records every call it gets, as "Name" or
// "Name value".
class FakeMprisPlayer final : public MprisPlayer {
public:
    MprisState State() const override { return state; }
    int64_t PositionMs() const override { return positionMs; }

    void Raise() override { calls.push_back("Raise"); }
    void Quit() override { calls.push_back("Quit"); }
    void OpenUri(const QString& uri) override { calls.push_back("OpenUri " + uri.toStdString()); }
    void Play() override { calls.push_back("Play"); }
    void Pause() override { calls.push_back("Pause"); }
    void PlayPause() override { calls.push_back("PlayPause"); }
    void Stop() override { calls.push_back("Stop"); }
    void Next() override { calls.push_back("Next"); }
    void Previous() override { calls.push_back("Previous"); }
    void SeekBy(int64_t milliseconds) override {
        calls.push_back("SeekBy " + std::to_string(milliseconds));
    }
    void SeekTo(int64_t milliseconds) override {
        calls.push_back("SeekTo " + std::to_string(milliseconds));
    }
    // The marks come in a fixed order, so loop and single give "SetMode L1"; with none set the
    // text ends in the blank.
    void SetMode(const PlayModeMarks& mode) override {
        calls.push_back(std::string("SetMode ") + (mode.loop ? "L" : "") +
                        (mode.shuffle ? "S" : "") + (mode.single ? "1" : ""));
    }
    // std::to_string writes six decimals, so 0.5 is recorded as "SetVolume 0.500000".
    void SetVolume(double level) override { calls.push_back("SetVolume " + std::to_string(level)); }

    MprisState state;
    int64_t positionMs = 0;
    std::vector<std::string> calls;
};

} // namespace listora::test
