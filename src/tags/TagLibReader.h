#pragma once

#include "TagReader.h"

#include <memory>

namespace listora {

// The tag reader of the program: TagLib on one worker thread of its own, which takes requests in
// the order they were made and answers in batches of up to 250 files or 100 ms of reading,
// through queued calls. Destroying it stops the worker once the file being read is done.
class TagLibReader final : public TagReader {
    Q_OBJECT

public:
    explicit TagLibReader(QObject* parent = nullptr);
    ~TagLibReader() override;

    void Read(std::vector<TagRequest> requests) override;
    void Clear() override;

    // Waits until the worker has read every request made so far; its batches arrive with the
    // next processing of events. For tests and benchmarks.
    void WaitUntilRead();

private:
    class Worker;

    // A batch reaching the window's thread; one of requests made before a Clear is dropped.
    void Deliver(int generation, std::shared_ptr<const std::vector<TagResult>> batch);

    int generation_ = 0; // how many Clears so far
    std::unique_ptr<Worker> worker_;
};

} // namespace listora
