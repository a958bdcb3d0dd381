/*
 * Adds up the play lengths of a list's entries and words the totals for the status line.
 * TotalLength makes one total for the whole list or its selected entries, and StatusLineText joins
 * two such totals into one text.
 */
#include "StatusLine.h"

#include "EntryDetails.h"
#include "EntryList.h"
#include "TagStore.h"

namespace listora {

namespace {

// A count with a comma between each three digits, whatever the locale.
QString Grouped(int count) {
    QString digits = QString::number(count);
    // Works from the right so that earlier commas do not shift later places: 1204567 becomes
    // 1204,567 and then 1,204,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QChar(','));
    }
    return digits;
}

QString CountAndLength(const LengthTotal& total, const char* one, const char* many) {
    QString text =
        Grouped(total.entries) + QChar(' ') + QLatin1String(total.entries == 1 ? one : many);
    // With no length known the count stands alone, rather than claiming a length of zero.
    if (total.entries > 0 && (total.ms > 0 || !total.partial)) {
        text += QStringLiteral(" \u00b7 ") + QString::fromStdString(LengthText(total.ms));
        if (total.partial) {
            text += QChar('+');
        }
    }
    return text;
}

} // namespace

LengthTotal TotalLength(const EntryList& list, const TagStore& tags, PathStyle style,
                        bool selectedOnly) {
    LengthTotal total;
    const std::vector<bool>& selected = list.SelectedMarks();
    for (int i = 0; i < list.ListCount(); ++i) {
        if (selectedOnly && !selected[i]) {
            continue;
        }
        const std::string& entry = list.List(i);
        const int64_t length = DetailsOf(entry, list.Info(i), tags.Find(entry), style).lengthMs;
        ++total.entries;
        // A negative length means unknown: it adds nothing to the sum but marks the total as
        // partial.
        total.ms += length < 0 ? 0 : length;
        total.partial = total.partial || length < 0;
    }
    return total;
}

QString StatusLineText(const LengthTotal& all, const LengthTotal& selected) {
    QString text = CountAndLength(all, "entry", "entries");
    if (selected.entries > 1) {
        text += QStringLiteral("  \u2014  ") + CountAndLength(selected, "selected", "selected");
    }
    return text;
}

} // namespace listora
