#pragma once

#include "FakeBoxes.h"
#include "FakeDialog.h"
#include "FakePlayer.h"
#include "PlaylistEditor.h"
#include "RecordingView.h"

#include <cstdint>

namespace listora::test {

// An editor with no window, on fake services, in POSIX path style: what it would show goes to
// a recording view, and each shuffle draw is seeded with the next tick.
struct EditorOnFakes {
    FakePlayer player;
    FakeBoxes boxes;
    FakeDialog dialog;
    RecordingView view;
    uint64_t ticks = 0;
    PlaylistEditor editor{
        EditorServices{player, boxes, dialog, PathStyle::Posix, [this] { return ++ticks; }}, view};
};

} // namespace listora::test
