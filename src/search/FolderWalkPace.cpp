/*
 * Spaces out event runs by comparing the clock with the last run, so the caller must call Ran
 * after each one.
 */
#include "FolderWalkPace.h"

#include <utility>

namespace listora {

FolderWalkPace::FolderWalkPace(Clock clock, std::chrono::milliseconds slice)
    : clock_(std::move(clock)), slice_(slice) {}

void FolderWalkPace::Start() {
    started_ = false;
}

bool FolderWalkPace::Due() const {
    // With a 20 ms slice, a run recorded at 100 ms makes the next one due at 120 ms.
    return !started_ || clock_() - lastRun_ >= slice_;
}

void FolderWalkPace::Ran() {
    started_ = true;
    lastRun_ = clock_();
}

} // namespace listora
