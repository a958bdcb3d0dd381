#pragma once

#include <QString>
#include <QUrl>

#include <string>

namespace listora {

// A local file named by an entry's bytes, looked at and handed on as exactly those bytes: a
// name that is not UTF-8 does not survive being decoded to text.

// Why the file cannot be played: "" for a readable regular file.
QString LocalFileProblem(const std::string& path);

// Whether the file does not exist or cannot be read.
bool IsUnreadableFile(const std::string& path);

// The file:// address of the file, its name percent-encoded byte for byte; a relative path is
// taken from the current folder.
QUrl LocalFileUrl(const std::string& path);

} // namespace listora
