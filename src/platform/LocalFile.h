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

// A local file as the media backend is handed it: by its path where the path survives being
// turned into text, else through a descriptor opened on its bytes and named by the system's
// /proc/self/fd, kept open as long as the object lives.
class LocalFileSource {
public:
    explicit LocalFileSource(const std::string& path);
    ~LocalFileSource();
    LocalFileSource(const LocalFileSource&) = delete;
    LocalFileSource& operator=(const LocalFileSource&) = delete;

    const QUrl& Url() const { return url_; }

private:
    QUrl url_;
    int fd_ = -1;
};

} // namespace listora
