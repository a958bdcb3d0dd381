#include "BoxText.h"

#include <QStringList>
#include <QStringView>

#include <deque>
#include <vector>

namespace listora {

namespace {

const QChar kEllipsis(0x2026);

QString ElidedLine(QStringView line) {
    if (line.size() <= kMaxBoxLineLength) {
        return line.toString();
    }
    // The name at the end of a path says most: the end keeps as much as the start.
    qsizetype headEnd = (kMaxBoxLineLength - 1) / 2;
    qsizetype tailStart = line.size() - (kMaxBoxLineLength - 1 - headEnd);
    if (line[headEnd - 1].isHighSurrogate()) {
        --headEnd;
    }
    if (line[tailStart].isLowSurrogate()) {
        ++tailStart;
    }
    return line.first(headEnd).toString() + kEllipsis + line.sliced(tailStart).toString();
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
