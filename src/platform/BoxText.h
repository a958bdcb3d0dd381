#pragma once

#include <QString>

namespace listora {

// A message box's text made short enough to lay out at once, yet showing enough to recognise
// what it names: CR LF line breaks become LF; a line longer than kMaxBoxLineLength characters
// is shortened where it names something: its quoted parts (paths and names in quotes), longest
// first, keep their start and end with "…" between, and the words around them stay whole; a
// line without quotes, or still far too long, is shortened so as a whole. Of more than
// kMaxBoxLines lines the first and the last ones stay, with a line "…" between.
inline constexpr qsizetype kMaxBoxLineLength = 120;
inline constexpr qsizetype kMaxBoxLines = 20;

QString ElidedBoxText(const QString& text);

} // namespace listora
