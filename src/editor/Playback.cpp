#include "Playback.h"

#include "EntryList.h"
#include "MediaPlayer.h"

namespace listora {

namespace {

// Clears the old selection the quick way the list allows: with one entry selected only the
// focused entry is cleared, so a selected entry elsewhere stays selected.
void ClearOldSelection(EntryList& list) {
    if (list.SelCount() >= 2) {
        for (int i = 0; i < list.ListCount(); ++i) {
            list.Selected(i, false);
        }
    } else if (list.SelCount() == 1) {
        list.Selected(list.ListIndex(), false);
    }
}

} // namespace

PlayResult PlayEntry(EntryList& list, MediaPlayer& player, int16_t& index, int16_t& playIndex,
                     PathStyle style) {
    if (list.SelCount() == 0 && list.ListCount() == 0) {
        return {};
    }
    ClearOldSelection(list);
    if (index > list.ListCount() - 1) {
        index = 0;
    }
    player.SetFileName(list.List(index));
    list.Selected(index, true);
    PlayResult result{true, false, "Listora"};
    if (player.ReadyState() == MediaPlayer::kReadyComplete) {
        player.Play();
        result.started = true;
        result.title = "Listora [" + PlayTitleOf(player.FileName(), style) + "]";
    }
    playIndex = index;
    return result;
}

} // namespace listora
