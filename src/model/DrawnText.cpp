/*
 * Shortens a long text to its two ends around an ellipsis.
 */
#include "DrawnText.h"

namespace listora {

QString DrawnText(const QString& text) {
    if (text.size() <= 2 * kDrawnEndChars + 1) {
        return text;
    }
    qsizetype head = kDrawnEndChars;
    // The cut would fall inside a pair, so 299 characters stay.
    if (text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    qsizetype tail = kDrawnEndChars;
    if (text.at(text.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

} // namespace listora
