#pragma once

#include <chrono>
#include <functional>

namespace listora {

// Decides at which of a folder walk's event points pending window events really run: the first
// point of each walk, then only once a time slice has passed since they last ran. A walk through
// thousands of small folders then spends its time reading folders, not repainting, while a Stop
// click still reaches it within about one slice.
class FolderWalkPace {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kSlice{20};

    explicit FolderWalkPace(Clock clock = std::chrono::steady_clock::now,
                            std::chrono::milliseconds slice = kSlice);

    // A new walk begins: its first event point lets events run.
    void Start();
    // Whether events should run at this event point.
    bool Due() const;
    // Events have just run; the next slice starts now.
    void Ran();

private:
    Clock clock_;
    std::chrono::milliseconds slice_;
    bool started_ = false;
    std::chrono::steady_clock::time_point lastRun_{};
};

} // namespace listora
