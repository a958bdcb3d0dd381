#pragma once

#include <QString>

namespace listora {

// How many characters of each end of a text the list and its tips draw: laying out a row's text
// is what a page of long rows costs, and 601 characters hold any real path whole.
inline constexpr qsizetype kDrawnEndChars = 300;

// The text as the list draws it: whole when short, else its first and last kDrawnEndChars
// characters joined by an ellipsis, so that no entry or title, however long, holds the window up
// while it is laid out. A surrogate pair is never split.
QString DrawnText(const QString& text);

} // namespace listora
