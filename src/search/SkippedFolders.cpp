/*
 * Counts the folders a search left out but stores only the first path, so memory use does not grow
 * with the count.
 */
#include "SkippedFolders.h"

#include <QFile>

namespace listora {

void SkippedFolders::Clear() {
    count_ = 0;
    first_.clear();
}

void SkippedFolders::Add(const std::string& folder) {
    if (count_++ == 0) {
        first_ = folder;
    }
}

QString SkippedFolders::Note() const {
    if (count_ == 0) {
        return QString();
    }
    // The path stays as bytes until here and is decoded only for display.
    const QString first = QFile::decodeName(QByteArray::fromStdString(first_));
    if (count_ == 1) {
        return QStringLiteral("1 folder was not searched because you do not have permission to "
                              "read it:\n%1")
            .arg(first);
    }
    // The folder is filled in last, so a "%1" within its name is not taken for a place marker.
    return QStringLiteral("%1 folders were not searched because you do not have permission to "
                          "read them. The first of them:\n%2")
        .arg(count_)
        .arg(first);
}

} // namespace listora
