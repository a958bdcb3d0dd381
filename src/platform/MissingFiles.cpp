#include "MissingFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace listora {

bool IsMissingFile(const std::string& entry, PathStyle style) {
    return IsDrivePath(entry, style) &&
           !QFileInfo(QFile::decodeName(QByteArray::fromStdString(entry))).isReadable();
}

MissingFileCheck::MissingFileCheck(PathStyle style, QObject* parent)
    : QObject(parent), style_(style) {
    pool_.setMaxThreadCount(1);
}

MissingFileCheck::~MissingFileCheck() {
    if (stop_) {
        *stop_ = true;
    }
    pool_.waitForDone();
}

void MissingFileCheck::Start(std::vector<std::string> entries) {
    if (stop_) {
        *stop_ = true;
    }
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = ++generation_;
    // The task gets its own copies of what it reads; `this` only names where the answer goes.
    pool_.start([this, style = style_, stop = stop_, generation, entries = std::move(entries)] {
        auto missing = std::make_shared<PathSet>();
        for (const std::string& entry : entries) {
            if (*stop) {
                return;
            }
            if (IsMissingFile(entry, style)) {
                missing->insert(entry);
            }
        }
        // The window's thread takes the answer; this object outlives the task (see above).
        QMetaObject::invokeMethod(
            this,
            [this, generation, missing = std::shared_ptr<const PathSet>(std::move(missing))] {
                if (generation == generation_) {
                    emit Checked(missing);
                }
            },
            Qt::QueuedConnection);
    });
}

void MissingFileCheck::WaitForDone() {
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

} // namespace listora
