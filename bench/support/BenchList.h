// Playlists the benchmarks fill: paths of about 80 bytes scattered over artists and albums, so
// the sorts have real work to do.

#pragma once

#include "EntryList.h"

#include <cstdio>
#include <string>

namespace listora::bench {

inline std::string PathOf(int i) {
    const unsigned hash = static_cast<unsigned>(i) * 2654435761U;
    char path[128];
    std::snprintf(path, sizeof path,
                  "/home/listener/Music/Artist %05u/Album %03u/%05d - A Track With A Title.mp3",
                  hash % 50000U, (hash >> 16) % 1000U, i);
    return path;
}

// Empties the list and adds count entries, selecting every other one when asked.
inline void Fill(EntryList& list, int count, bool everyOtherSelected) {
    list.Clear();
    for (int i = 0; i < count; ++i) {
        list.AddItem(PathOf(i));
        if (everyOtherSelected && i % 2 == 0) {
            list.Selected(i, true);
        }
    }
}

} // namespace listora::bench
