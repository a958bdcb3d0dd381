/*
 * Stores new play-mode marks and emits Changed only when they differ.
 */
#include "PlayModeState.h"

namespace listora {

void PlayModeState::Set(const PlayModeMarks& marks) {
    if (marks == marks_) {
        return;
    }
    marks_ = marks;
    emit Changed(marks_);
}

} // namespace listora
