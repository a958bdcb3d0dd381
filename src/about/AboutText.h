#pragma once

#include <QString>

namespace listora {

// "About " followed by the application title.
QString AboutCaption();

// "Version <major>.<minor>", both numbers in plain decimal.
QString VersionText(int major, int minor);

// The product description as written for a label: "&&" stands for one ampersand.
extern const char* const kAboutDescription;

// What a label shows for its caption: "&&" becomes "&", and a lone "&" (the access-key mark)
// disappears.
QString LabelDisplayText(const QString& caption);

} // namespace listora
