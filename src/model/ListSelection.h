#pragma once

#include "EntryList.h"

namespace listora {

// What a view of the playlist may change in it: the selected flags and the caret, as the user
// clicks, and the observer the view follows the list through. The entries themselves change
// only through the commands of the list's owner.
class ListSelection {
public:
    explicit ListSelection(EntryList& list) : list_(list) {}

    const EntryList& List() const { return list_; }
    void Selected(int index, bool selected) { list_.Selected(index, selected); }
    void MoveCaret(int index) { list_.MoveCaret(index); }
    void SetObserver(EntryListObserver* observer) { list_.SetObserver(observer); }

private:
    EntryList& list_;
};

} // namespace listora
