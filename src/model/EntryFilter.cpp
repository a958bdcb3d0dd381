#include "EntryFilter.h"

#include "EntryDetails.h"
#include "EntryList.h"
#include "TagStore.h"

#include <QRegularExpression>

namespace listora {

EntryFilter::EntryFilter(const QString& text)
    : words_(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {}

bool EntryFilter::Narrows(const EntryFilter& wider) const {
    // Each word of the wider filter must still be asked for, inside one of this one's words.
    for (const QString& word : wider.words_) {
        bool kept = false;
        for (const QString& mine : words_) {
            kept = kept || mine.contains(word, Qt::CaseInsensitive);
        }
        if (!kept) {
            return false;
        }
    }
    return true;
}

bool EntryFilter::Matches(const EntryList& list, const TagStore& tags, PathStyle style, int index,
                          QString& haystack) const {
    const std::string& path = list.List(index);
    const EntryDetails details = DetailsOf(path, list.Info(index), tags.Find(path), style);
    haystack.clear();
    for (const std::string* field : {&path, &details.title, &details.artist, &details.album}) {
        haystack += QString::fromUtf8(field->data(), qsizetype(field->size()));
        haystack += QChar('\n'); // no word holds a line break, so none matches across fields
    }
    for (const QString& word : words_) {
        if (!haystack.contains(word, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

std::vector<int> EntryFilter::Visible(const EntryList& list, const TagStore& tags, PathStyle style,
                                      const std::vector<int>* candidates) const {
    std::vector<int> visible;
    QString haystack;
    const auto consider = [&](int index) {
        if (Matches(list, tags, style, index, haystack)) {
            visible.push_back(index);
        }
    };
    if (candidates) {
        for (int index : *candidates) {
            consider(index);
        }
    } else {
        for (int index = 0; index < list.ListCount(); ++index) {
            consider(index);
        }
    }
    return visible;
}

} // namespace listora
