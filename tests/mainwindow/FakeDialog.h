#pragma once

#include "FileDialog.h"

#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace listora::test {

// A file dialog that answers from a script (a path, or nullopt for Cancel; Cancel when the
// script is empty) and records how it was set up each time it was shown.
class FakeDialog final : public FileDialog {
public:
    struct Shown {
        bool save;
        std::string filter;
        int32_t flags;
        std::string fileNameBefore;
        std::string initDir;
    };

    std::deque<std::optional<std::string>> answers;
    std::vector<Shown> shown;
    bool outOfMemory = false; // showing fails as an allocation does

protected:
    std::optional<std::string> Ask(Mode mode) override {
        shown.push_back({mode == Mode::Save, Filter, Flags, FileName, InitDir});
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace listora::test
