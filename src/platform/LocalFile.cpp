#include "LocalFile.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

namespace listora {

QString LocalFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return QStringLiteral("File not found");
    }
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

QUrl LocalFileUrl(const std::string& path) {
    QByteArray full = QByteArray::fromStdString(path);
    if (!full.startsWith('/')) {
        char current[4096];
        if (::getcwd(current, sizeof current)) {
            full = QByteArray(current) + '/' + full;
        }
    }
    return QUrl::fromEncoded("file://" + full.toPercentEncoding("/"), QUrl::StrictMode);
}

} // namespace listora
