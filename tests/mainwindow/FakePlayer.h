#pragma once

#include "MediaPlayer.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace listora::test {

// A player that records what the program asks of it and reports a scripted ready state. It
// plays as the real one does: a file started plays until paused or stopped, stopping goes back
// to the start, and a failure (Fail) unloads it.
class FakePlayer final : public MediaPlayer {
public:
    ~FakePlayer() override {
        if (view_ && !view_->parent()) {
            delete view_;
        }
    }

    void SetFileName(const std::string& fileName) override {
        fileName_ = fileName;
        written.push_back(fileName);
        failed_ = false;
        state = State::Stopped;
        position = 0;
        emit PlaybackChanged();
    }
    std::string FileName() const override { return fileName_; }
    void Play() override {
        started.push_back(fileName_);
        if (!fileName_.empty()) {
            state = State::Playing;
        }
        emit PlaybackChanged();
    }
    int ReadyState() const override { return failed_ ? 0 : readyState; }
    std::string ErrorDescription() const override { return errorDescription; }
    void SetAutoStart(bool value) override { autoStart = value; }
    QWidget* View() override {
        if (!view_) {
            view_ = new QWidget;
        }
        return view_;
    }

    State PlayState() const override { return state; }
    void Pause() override {
        if (state == State::Playing) {
            state = State::Paused;
        }
        emit PlaybackChanged();
    }
    void Stop() override {
        state = State::Stopped;
        position = 0;
        emit PlaybackChanged();
    }
    int64_t Position() const override { return position; }
    int64_t Duration() const override { return duration; }
    bool IsSeekable() const override { return seekable; }
    void SetPosition(int64_t milliseconds) override {
        position = milliseconds;
        seeks.push_back(milliseconds);
        emit Seeked(milliseconds);
    }
    double Volume() const override { return volume; }
    void SetVolume(double level) override {
        volume = level;
        emit PlaybackChanged();
    }
    bool IsMuted() const override { return muted; }
    void SetMuted(bool on) override {
        muted = on;
        emit PlaybackChanged();
    }

    // The loaded file could not be played: the player drops it and raises the error event.
    void Fail(const std::string& description) {
        errorDescription = description;
        failed_ = true;
        state = State::Stopped;
        emit PlaybackChanged();
        emit Error();
    }

    int readyState = kReadyComplete; // read while no failure is pending
    std::string errorDescription;
    bool autoStart = true;
    std::vector<std::string> written; // every file name written, in order
    std::vector<std::string> started; // the file name at each Play()
    State state = State::Stopped;
    int64_t position = 0;
    int64_t duration = 0;
    bool seekable = false;
    std::vector<int64_t> seeks;
    double volume = 1.0;
    bool muted = false;

private:
    std::string fileName_;
    bool failed_ = false;
    QPointer<QWidget> view_;
};

} // namespace listora::test
