#include "BoxText.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <deque>
#include <vector>

namespace listora {

namespace {

const QChar kEllipsis(0x2026);

// A quoted part keeps at least this much of its start and end when its line is shortened.
constexpr qsizetype kMinQuotedLength = 41;
// Beyond this a line is shortened as a whole, words and all: a text this long is no message of
// the program's own, and would take the box long to lay out.
constexpr qsizetype kMaxLineLength = 4 * kMaxBoxLineLength;

// The text cut to `length` characters by taking out its middle: the name at the end of a path
// says most, so the end keeps as much as the start. A cut never splits a character.
QString ElidedMiddle(QStringView text, qsizetype length) {
    if (text.size() <= length) {
        return text.toString();
    }
    qsizetype headEnd = (length - 1) / 2;
    qsizetype tailStart = text.size() - (length - 1 - headEnd);
    if (headEnd > 0 && text[headEnd - 1].isHighSurrogate()) {
        --headEnd;
    }
    if (tailStart < text.size() && text[tailStart].isLowSurrogate()) {
        ++tailStart;
    }
    return text.first(headEnd).toString() + kEllipsis + text.sliced(tailStart).toString();
}

// A long line loses characters only inside its quoted parts (the paths and names it shows),
// longest first, so that the words around them stay whole; a line without any is a path or a
// name itself, and is cut in its middle.
QString ElidedLine(QStringView line) {
    if (line.size() <= kMaxBoxLineLength) {
        return line.toString();
    }
    struct Quoted {
        qsizetype start; // after the opening quote
        qsizetype length;
        qsizetype kept;
    };
    std::vector<Quoted> quoted;
    for (qsizetype open = line.indexOf(u'"'); open >= 0;) {
        const qsizetype close = line.indexOf(u'"', open + 1);
        if (close < 0) {
            break;
        }
        quoted.push_back({open + 1, close - open - 1, close - open - 1});
        open = line.indexOf(u'"', close + 1);
    }
    qsizetype length = line.size();
    while (length > kMaxBoxLineLength) {
        const auto longest =
            std::max_element(quoted.begin(), quoted.end(),
                             [](const Quoted& a, const Quoted& b) { return a.kept < b.kept; });
        if (longest == quoted.end() || longest->kept <= kMinQuotedLength) {
            break;
        }
        const qsizetype cut =
            std::min(length - kMaxBoxLineLength, longest->kept - kMinQuotedLength);
        longest->kept -= cut;
        length -= cut;
    }
    if (quoted.empty() || length > kMaxLineLength) {
        return ElidedMiddle(line, kMaxBoxLineLength);
    }
    QString shown;
    qsizetype from = 0;
    for (const Quoted& part : quoted) {
        shown += line.sliced(from, part.start - from);
        shown += ElidedMiddle(line.sliced(part.start, part.length), part.kept);
        from = part.start + part.length;
    }
    return shown + line.sliced(from).toString();
}

} // namespace

QString ElidedBoxText(const QString& text) {
    // One pass that keeps only the lines it shows, so that a text of any size costs little.
    const qsizetype headLines = kMaxBoxLines / 2;
    const qsizetype tailLines = kMaxBoxLines - headLines - 1;
    std::vector<QStringView> head;
    std::deque<QStringView> tail;
    qsizetype count = 0;
    const QStringView all(text);
    qsizetype start = 0;
    while (true) {
        const qsizetype lf = all.indexOf(u'\n', start);
        QStringView line = all.sliced(start, (lf < 0 ? all.size() : lf) - start);
        if (line.endsWith(u'\r') && lf >= 0) {
            line.chop(1);
        }
        ++count;
        if (qsizetype(head.size()) < headLines) {
            head.push_back(line);
        } else {
            tail.push_back(line);
            if (qsizetype(tail.size()) > tailLines + 1) {
                tail.pop_front();
            }
        }
        if (lf < 0) {
            break;
        }
        start = lf + 1;
    }
    const bool cut = count > kMaxBoxLines;
    if (cut) {
        tail.pop_front();
    }
    QStringList shown;
    for (const QStringView line : head) {
        shown << ElidedLine(line);
    }
    if (cut) {
        shown << QString(kEllipsis);
    }
    for (const QStringView line : tail) {
        shown << ElidedLine(line);
    }
    return shown.join(u'\n');
}

} // namespace listora
