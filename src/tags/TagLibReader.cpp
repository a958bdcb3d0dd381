#include "TagLibReader.h"

#include "FileTags.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace listora {

namespace {

constexpr size_t kBatchFiles = 250;
constexpr int kNiceness = 10;
constexpr auto kBatchTime = std::chrono::milliseconds(100);

struct Job {
    int generation = 0;
    std::vector<TagRequest> requests;
};

} // namespace

// The reading thread and the queue it takes its jobs from. The queue is handed over under a
// standard mutex rather than through Qt's thread pool or event queue, so that ThreadSanitizer
// sees every hand-over (Qt's own locks are invisible to it). The requests move in, the answers
// move out to the reader through queued calls; the generation a read belongs to is atomic so
// that a read in progress notices a Clear after every file.
class TagLibReader::Worker {
public:
    explicit Worker(TagLibReader* reader) : reader_(reader), thread_([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        live_ = -1;
        changed_.notify_all();
        thread_.join();
    }

    void Add(int generation, std::vector<TagRequest> requests) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({generation, std::move(requests)});
        }
        changed_.notify_all();
    }

    // Drops the jobs not started yet and ends the running one after its current file.
    void Forget(int generation) {
        std::deque<Job> dropped; // freed once the lock is let go

        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
        live_ = generation;
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Run() {
        // Background work: on a busy machine the window's thread goes first, so that keys and
        // paints are answered at once while thousands of files are read.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            if (closing_) {
                return;
            }
            {
                Job job = std::move(jobs_.front());
                jobs_.pop_front();
                busy_ = true;
                lock.unlock();
                try {
                    ReadAll(job);
                } catch (const std::bad_alloc&) {
                    // Memory ran out: the rest of this job stays without tags.
                }
            }
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    void ReadAll(Job& job) {
        using Clock = std::chrono::steady_clock;
        std::vector<TagResult> batch;
        auto sent = Clock::now();
        const auto send = [&] {
            if (batch.empty()) {
                return;
            }
            auto ready = std::make_shared<const std::vector<TagResult>>(std::move(batch));
            batch.clear();
            // The reader outlives this thread (its destructor joins it).
            QMetaObject::invokeMethod(
                reader_,
                [reader = reader_, generation = job.generation, ready = std::move(ready)] {
                    reader->Deliver(generation, ready);
                },
                Qt::QueuedConnection);
            sent = Clock::now();
        };
        // Each path moves on into its answer or is let go: the job's copies of a long list are
        // not all held until its end.
        for (TagRequest& request : job.requests) {
            if (live_ != job.generation) {
                return;
            }
            if (auto result = ReadTagsIfChanged(std::move(request.path), request.known)) {
                batch.push_back(std::move(*result));
            }
            if (batch.size() >= kBatchFiles || Clock::now() - sent >= kBatchTime) {
                send();
            }
        }
        send();
    }

    TagLibReader* const reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_; // under mutex_
    bool busy_ = false;    // under mutex_: a job is being read
    bool closing_ = false; // under mutex_
    std::atomic<int> live_{0};
    std::thread thread_; // last: it starts once the rest exists
};

TagLibReader::TagLibReader(QObject* parent)
    : TagReader(parent), worker_(std::make_unique<Worker>(this)) {}

TagLibReader::~TagLibReader() {
    worker_.reset();
}

void TagLibReader::Read(std::vector<TagRequest> requests) {
    if (!requests.empty()) {
        worker_->Add(generation_, std::move(requests));
    }
}

void TagLibReader::Clear() {
    worker_->Forget(++generation_);
}

void TagLibReader::WaitUntilRead() {
    worker_->WaitUntilIdle();
}

void TagLibReader::Deliver(int generation, std::shared_ptr<const std::vector<TagResult>> batch) {
    if (generation == generation_) {
        emit TagsRead(std::move(batch));
    }
}

} // namespace listora
