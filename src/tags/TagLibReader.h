#pragma once

#include "TagReader.h"

#include <QThreadPool>

#include <atomic>
#include <memory>

namespace listora {

// The tag reader of the program: TagLib on one worker thread. Requests move into the worker and
// answers move out through queued calls, in batches of up to 250 files or 100 ms of reading.
// Destroying it stops the worker once the file being read is done.
class TagLibReader final : public TagReader {
    Q_OBJECT

public:
    explicit TagLibReader(QObject* parent = nullptr);
    ~TagLibReader() override;

    void Read(std::vector<TagRequest> requests) override;
    void Clear() override;

    // Waits until every request made so far has been answered and its batches delivered; for
    // tests and benchmarks.
    void WaitForDone();

private:
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> stop_;
    int generation_ = 0;
};

} // namespace listora
