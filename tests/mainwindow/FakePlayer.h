#pragma once

#include "MediaPlayer.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace listora::test {

// A player that records what the program asks of it and reports a scripted ready state.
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
    }
    std::string FileName() const override { return fileName_; }
    void Play() override { started.push_back(fileName_); }
    int ReadyState() const override { return readyState; }
    std::string ErrorDescription() const override { return errorDescription; }
    void SetAutoStart(bool value) override { autoStart = value; }
    QWidget* View() override {
        if (!view_) {
            view_ = new QWidget;
        }
        return view_;
    }

    int readyState = kReadyComplete;
    std::string errorDescription;
    bool autoStart = true;
    std::vector<std::string> written; // every file name written, in order
    std::vector<std::string> started; // the file name at each Play()

private:
    std::string fileName_;
    QPointer<QWidget> view_;
};

} // namespace listora::test
