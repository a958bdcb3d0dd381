#pragma once

#include "Paths.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace listora {

class EntryList;
class TagStore;

// Find-as-you-type over the playlist: an entry is shown when its title, artist, album or path
// holds every typed word, letter case ignored.
class EntryFilter {
public:
    explicit EntryFilter(const QString& text = QString());

    bool IsEmpty() const { return words_.isEmpty(); }
    // Whether every entry this filter shows is also shown by `wider` (this one only adds words or
    // lengthens them), so that narrowing need not look at the entries `wider` hid.
    bool Narrows(const EntryFilter& wider) const;

    // The positions of the entries shown, ascending; from `candidates` (ascending) when given,
    // else from the whole list.
    std::vector<int> Visible(const EntryList& list, const TagStore& tags, PathStyle style,
                             const std::vector<int>* candidates = nullptr) const;

private:
    bool Matches(const EntryList& list, const TagStore& tags, PathStyle style, int index,
                 QString& haystack) const;

    QStringList words_;
    // The words of plain ASCII, lower-cased: most of what is typed, and compared on the bytes
    // directly. The others go through Qt's case folding.
    std::vector<std::string> asciiWords_;
    QStringList otherWords_;
};

} // namespace listora
