#pragma once

#include "MediaTags.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace listora {

// Reads the tags of media files away from the window's thread. A file is answered only when its
// stamp differs from the known one, so asking again for files already answered reads nothing.
class TagReader : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Queues the files after those already asked for.
    virtual void Read(std::vector<TagRequest> requests) = 0;
    // Forgets every request made so far: files not read yet are not read, and no batch of them
    // arrives after this call. For a new document.
    virtual void Clear() = 0;

signals:
    // Answers as they come, on the thread the reader belongs to (the window's).
    void TagsRead(std::shared_ptr<const std::vector<TagResult>> batch);
};

} // namespace listora
