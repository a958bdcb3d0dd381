#pragma once

#include <QVariant>

namespace listora {

// How the list shows an entry beyond its text: the playing entry in bold with a small play
// picture; an entry whose file is missing greyed, its tooltip saying so.
struct EntryMarks {
    bool playing = false;
    bool missing = false;
};

// The item data of `marks` for a role other than the display text; null where none applies.
QVariant EntryMarkData(const EntryMarks& marks, int role);

} // namespace listora
