#pragma once

#include <QObject>

#include <string>

class QWidget;

namespace listora {

// The embedded media player as the program uses it: a file name that loads the file, a start
// call, a ready state, the last error's description and a start-up switch; end-of-stream and
// error events.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kReadyComplete = 3; // the loaded file can start now

    using QObject::QObject;

    // Writing a path loads that file; writing "" unloads it and stops. Reading returns the
    // text last written, unchanged.
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual std::string FileName() const = 0;

    virtual void Play() = 0;
    virtual int ReadyState() const = 0;
    virtual std::string ErrorDescription() const = 0;

    // With the switch off, a loaded file starts only through Play().
    virtual void SetAutoStart(bool autoStart) = 0;

    // The player area (video and transport controls) that the main window lays out.
    virtual QWidget* View() = 0;

signals:
    void EndOfStream(int result);
    void Error();
};

} // namespace listora
