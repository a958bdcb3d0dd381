#pragma once

#include "Paths.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace listora {

// Finds the entries whose local file does not exist or cannot be read, on a thread of its own so
// that a long list on a slow disk never holds the window up. Only full local paths are looked
// at; addresses and anything else count as present. A new check makes the previous one stop and
// its answer is dropped.
class MissingFileCheck final : public QObject {
    Q_OBJECT

public:
    explicit MissingFileCheck(PathStyle style, QObject* parent = nullptr);
    ~MissingFileCheck() override;

    void Start(std::vector<std::string> entries);
    // Waits until the running check, if any, has answered; for tests.
    void WaitForDone();

signals:
    // The entries found missing, by text.
    void Checked(std::shared_ptr<const PathSet> missing);
    // A check has put its answer down; queued to the window's thread, which takes it.
    void Answered();

private:
    void TakeAnswer();

    // A finished check's answer, handed over under the check thread's mutex (MissingFiles.cpp).
    struct Answer {
        int generation = 0;
        std::shared_ptr<const PathSet> missing;
    };

    PathStyle style_;
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> stop_;
    int generation_ = 0;
    std::optional<Answer> answer_;
};

// Whether the entry names a local file that is not there or not readable.
bool IsMissingFile(const std::string& entry, PathStyle style);

} // namespace listora
