#pragma once

#include "PlayMode.h"

#include <QObject>

namespace listora {

// The play mode the program runs in. The Songs menu's check marks show it and the desktop's
// media controls read and change it, so it lives here rather than in either of them.
class PlayModeState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const PlayModeMarks& Marks() const { return marks_; }
    void Set(const PlayModeMarks& marks);

signals:
    void Changed(const PlayModeMarks& marks);

private:
    PlayModeMarks marks_;
};

} // namespace listora
