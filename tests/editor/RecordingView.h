/*
 * Stands in for the editor's window in tests by storing each call in public fields. File name,
 * title and undo state keep the last value, revealed rows keep their whole history, and the rest
 * are counted.
 */
#pragma once

#include "EditorView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {

// A view that records what the editor showed through it.
class RecordingView final : public EditorView {
public:
    std::shared_ptr<void> HoldRefresh() override {
        ++held;
        return std::make_shared<Release>(*this);
    }
    void ShowFileName(const std::string& text) override { fileName = text; }
    void ShowTitle(const std::string& text) override { title = text; }
    void Reveal(int row) override { revealed.push_back(row); }
    void PlayingMayHaveChanged() override { ++playingChecks; }
    void CheckMissingFiles() override { ++missingChecks; }
    void ShowUndoRedo(bool canUndo, bool canRedo) override { undoRedo = {canUndo, canRedo}; }

    int held = 0;
    int released = 0;
    std::string fileName;
    std::string title;
    std::vector<int> revealed;
    int playingChecks = 0;
    int missingChecks = 0;
    std::pair<bool, bool> undoRedo{false, false};

private:
    // The token HoldRefresh hands out. Its destructor counts the release when the last shared
    // pointer to it goes, so it must not outlive the view.
    struct Release {
        explicit Release(RecordingView& v) : view(v) {}
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
        ~Release() { ++view.released; }
        RecordingView& view;
    };
};

} // namespace listora::test
