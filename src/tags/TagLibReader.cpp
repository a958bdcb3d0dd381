#include "TagLibReader.h"

#include "FileTags.h"

#include <QCoreApplication>

#include <chrono>

namespace listora {

namespace {

constexpr size_t kBatchFiles = 250;
constexpr auto kBatchTime = std::chrono::milliseconds(100);

} // namespace

TagLibReader::TagLibReader(QObject* parent)
    : TagReader(parent), stop_(std::make_shared<std::atomic<bool>>(false)) {
    pool_.setMaxThreadCount(1);
}

TagLibReader::~TagLibReader() {
    *stop_ = true;
    pool_.clear();
    pool_.waitForDone();
}

void TagLibReader::Read(std::vector<TagRequest> requests) {
    if (requests.empty()) {
        return;
    }
    pool_.start([this, stop = stop_, generation = generation_, requests = std::move(requests)] {
        using Clock = std::chrono::steady_clock;
        std::vector<TagResult> batch;
        auto sent = Clock::now();
        const auto send = [&] {
            if (batch.empty()) {
                return;
            }
            auto ready = std::make_shared<const std::vector<TagResult>>(std::move(batch));
            batch.clear();
            // The window's thread takes the batch; this object outlives the task (see above).
            QMetaObject::invokeMethod(
                this,
                [this, generation, ready = std::move(ready)] {
                    if (generation == generation_) {
                        emit TagsRead(ready);
                    }
                },
                Qt::QueuedConnection);
            sent = Clock::now();
        };
        for (const TagRequest& request : requests) {
            if (*stop) {
                return;
            }
            if (auto result = ReadTagsIfChanged(request.path, request.known)) {
                batch.push_back(std::move(*result));
            }
            if (batch.size() >= kBatchFiles || Clock::now() - sent >= kBatchTime) {
                send();
            }
        }
        send();
    });
}

void TagLibReader::Clear() {
    *stop_ = true;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    ++generation_;
    pool_.clear();
}

void TagLibReader::WaitForDone() {
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

} // namespace listora
