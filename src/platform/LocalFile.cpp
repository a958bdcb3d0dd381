/*
 * Works on the path's raw bytes for its checks, then decides by a decode and encode round trip
 * whether a URL can name the file as text or needs an open descriptor.
 */
#include "LocalFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

QString LocalFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return QStringLiteral("File not found");
    }
    // stat follows symbolic links, so a link to a regular file passes, while a folder or a pipe
    // stops here.
    if (!S_ISREG(st.st_mode)) {
        return QStringLiteral("Not a file");
    }
    if (::access(path.c_str(), R_OK) != 0) {
        return QStringLiteral("Permission denied");
    }
    return {};
}

bool IsUnreadableFile(const std::string& path) {
    return ::access(path.c_str(), R_OK) != 0;
}

LocalFileSource::LocalFileSource(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes) {
        url_ = QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath());
        return;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    url_ = QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(fd_));
}

LocalFileSource::~LocalFileSource() {
    // A file handed on by its path leaves fd_ at -1, so there is nothing to close.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace listora
