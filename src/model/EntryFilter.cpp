/*
 * Decides which entries a typed text leaves in the list. The text is split at white space into
 * words, sorted into plain ASCII ones, compared on the raw bytes, and others, compared through Qt
 * on decoded text. Visible runs Matches over the whole list or over given candidates, and Matches
 * tries the cheap comparisons first. Narrows tells a caller whether the result of an earlier
 * filter can serve as those candidates.
 */
#include "EntryFilter.h"

#include "EntryDetails.h"
#include "EntryList.h"
#include "TagStore.h"

#include <QRegularExpression>

#include <optional>

namespace listora {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` holds `word` (lower-case ASCII), ASCII letters compared in either case.
bool HoldsAscii(std::string_view text, std::string_view word) {
    // Must come first: the sizes are unsigned, so the subtraction below would wrap for a word
    // longer than the text.
    if (word.size() > text.size()) {
        return false;
    }
    const size_t last = text.size() - word.size();
    for (size_t at = 0; at <= last; ++at) {
        // Needs a word of at least one character, which the constructor ensures by skipping empty
        // parts.
        if (Lower(text[at]) != word[0]) {
            continue;
        }
        size_t k = 1;
        while (k < word.size() && Lower(text[at + k]) == word[k]) {
            ++k;
        }
        if (k == word.size()) {
            return true;
        }
    }
    return false;
}

bool IsAscii(const QString& word) {
    for (const QChar c : word) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

EntryFilter::EntryFilter(const QString& text)
    : words_(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    for (const QString& word : words_) {
        if (IsAscii(word)) {
            asciiWords_.push_back(word.toLower().toStdString());
        } else {
            otherWords_.push_back(word);
        }
    }
}

// "beat" narrows "be", because it contains it, but "be" does not narrow "beat". Any filter narrows
// an empty one, as there is no word to look for.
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
    // The tags are looked up only for a word the path does not hold: most paths name the artist
    // and album, and the lookup is the costliest step.
    std::optional<EntryDetails> details;
    // Fills details at most once per entry, at the first word the path lacks; later words and the
    // check below reuse it.
    const auto holds = [&](const std::string& word) {
        if (HoldsAscii(path, word)) {
            return true;
        }
        if (!details) {
            details = DetailsOf(path, list.Info(index), tags.Find(path), style);
        }
        return HoldsAscii(details->title, word) || HoldsAscii(details->artist, word) ||
               HoldsAscii(details->album, word);
    };
    for (const std::string& word : asciiWords_) {
        if (!holds(word)) {
            return false;
        }
    }
    // Without other words the entry is settled here, and no text is decoded to UTF-16.
    if (otherWords_.isEmpty()) {
        return true;
    }
    if (!details) {
        details = DetailsOf(path, list.Info(index), tags.Find(path), style);
    }
    const std::string_view fields[] = {path, details->title, details->artist, details->album};
    haystack.clear();
    for (const std::string_view field : fields) {
        haystack += QString::fromUtf8(field.data(), qsizetype(field.size()));
        haystack += QChar('\n'); // no word holds a line break, so none matches across fields
    }
    for (const QString& word : otherWords_) {
        if (!haystack.contains(word, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

// Candidates are positions in this same list, so they hold only while its entries stay as they
// were. Their order is kept in the result. Null means the whole list, while an empty vector gives
// an empty result.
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
