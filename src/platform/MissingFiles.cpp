#include "MissingFiles.h"

#include "LocalFile.h"

#include <QCoreApplication>

#include <functional>
#include <mutex>

namespace listora {

namespace {

// What crosses between the window's thread and a check's: a task's data and its answer. Qt
// passes tasks and queued calls under locks of its own that ThreadSanitizer cannot see, so the
// data crosses under this mutex instead, which a task takes before it reads any of its members.
std::mutex handOff;

} // namespace

bool IsMissingFile(const std::string& entry, PathStyle style) {
    return IsDrivePath(entry, style) && IsUnreadableFile(entry);
}

MissingFileCheck::MissingFileCheck(PathStyle style, QObject* parent)
    : QObject(parent), style_(style) {
    pool_.setMaxThreadCount(1);
    connect(this, &MissingFileCheck::Answered, this, &MissingFileCheck::TakeAnswer,
            Qt::QueuedConnection);
}

MissingFileCheck::~MissingFileCheck() {
    if (stop_) {
        *stop_ = true;
    }
    pool_.waitForDone();
    // The last answer may have come after the window's thread last looked.
    const std::lock_guard<std::mutex> lock(handOff);
    answer_.reset();
}

namespace {

// The task's data, taken under handOff; Qt deletes the task once it has run.
class CheckTask final : public QRunnable {
public:
    using Deliver = std::function<void(int generation, std::shared_ptr<const PathSet>)>;

    CheckTask(std::vector<std::string> entries, PathStyle style,
              std::shared_ptr<std::atomic<bool>> stop, int generation, Deliver deliver)
        : entries_(std::move(entries)), style_(style), stop_(std::move(stop)),
          generation_(generation), deliver_(std::move(deliver)) {}

    void run() override {
        std::unique_lock<std::mutex> lock(handOff);
        std::vector<std::string> entries = std::move(entries_);
        const PathStyle style = style_;
        const std::shared_ptr<std::atomic<bool>> stop = stop_;
        const int generation = generation_;
        const Deliver deliver = deliver_;
        lock.unlock();
        auto missing = std::make_shared<PathSet>();
        for (const std::string& entry : entries) {
            if (*stop) {
                return;
            }
            if (IsMissingFile(entry, style)) {
                missing->insert(entry);
            }
        }
        // The paths go before the answer does: on it the window copies them again to ask for
        // their tags, and a long list's paths need not be held twice at once.
        std::vector<std::string>().swap(entries);
        deliver(generation, std::move(missing));
    }

private:
    std::vector<std::string> entries_;
    PathStyle style_;
    std::shared_ptr<std::atomic<bool>> stop_;
    int generation_;
    Deliver deliver_;
};

} // namespace

void MissingFileCheck::Start(std::vector<std::string> entries) {
    if (stop_) {
        *stop_ = true;
    }
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = ++generation_;
    // Built and published under the mutex, which the task takes before it reads a thing; the
    // pool owns the task and deletes it once it has run.
    const std::lock_guard<std::mutex> lock(handOff);
    pool_.start(new CheckTask(std::move(entries), style_, stop_, generation,
                              [this](int answered, std::shared_ptr<const PathSet> missing) {
                                  {
                                      const std::lock_guard<std::mutex> hold(handOff);
                                      answer_ = Answer{answered, std::move(missing)};
                                  }
                                  // This object outlives the task (see the destructor).
                                  emit Answered();
                              }));
}

void MissingFileCheck::TakeAnswer() {
    std::optional<Answer> answer;
    {
        const std::lock_guard<std::mutex> lock(handOff);
        answer.swap(answer_);
    }
    if (answer && answer->generation == generation_) {
        emit Checked(answer->missing);
    }
}

void MissingFileCheck::WaitForDone() {
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

} // namespace listora
