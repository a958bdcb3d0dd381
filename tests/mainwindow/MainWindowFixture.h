/*
 * Builds a main window on fake services and keeps plain pointers to the fakes, so that a test can
 * script their answers and read what they recorded. Make hands the fakes over to the window; a
 * test that needs another path style or font size calls it again and gets a new window with new
 * fakes.
 */
#pragma once

#include "EditorTestAccess.h"
#include "FakeBoxes.h"
#include "FakeDialog.h"
#include "FakePlayer.h"
#include "FakeSettings.h"
#include "FakeTagReader.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <memory>

namespace listora::test {

// A main window on fake services, in Windows path style unless a test says otherwise.
class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override { Make(PathStyle::Windows); }

    void Make(PathStyle style) {
        programEnds = 0;
        auto playerPtr = std::make_unique<FakePlayer>();
        auto boxesPtr = std::make_unique<FakeBoxes>();
        auto dialogPtr = std::make_unique<FakeDialog>();
        // The plain pointers are taken before the moves below, which leave the unique_ptrs empty.
        dialog = dialogPtr.get();
        auto settingsPtr = std::make_unique<FakeSettings>();
        settings = settingsPtr.get();
        // realSettings counts only if set before Make; the unused fake dies when Make returns, so
        // the pointer to it is cleared.
        if (realSettings) {
            settings = nullptr;
        }
        player = playerPtr.get();
        boxes = boxesPtr.get();
        frmMainServices services;
        services.player = std::move(playerPtr);
        services.boxes = std::move(boxesPtr);
        services.dialog = std::move(dialogPtr);
        if (!realSettings) {
            services.settings = std::move(settingsPtr);
        }
        auto tagsPtr = std::make_unique<FakeTagReader>();
        tags = tagsPtr.get();
        services.tags = std::move(tagsPtr);
        services.pathStyle = style;
        // Readings go 1, 2, 3 and on, so no two are equal; a second Make doesn't restart them.
        services.clock = [this] { return ++clockTicks; };
        services.endProgram = [this] { ++programEnds; };
        window = std::make_unique<frmMain>(std::move(services));
    }

    void Fill(std::initializer_list<const char*> entries) {
        for (const char* e : entries) {
            ListOf(window->Editor()).AddItem(e);
        }
    }

    std::vector<int> SelectedIndexes() const {
        std::vector<int> out;
        for (int i = 0; i < window->Editor().PlayList().ListCount(); ++i) {
            if (window->Editor().PlayList().Selected(i)) {
                out.push_back(i);
            }
        }
        return out;
    }

    std::unique_ptr<frmMain> window;
    FakePlayer* player = nullptr;
    FakeBoxes* boxes = nullptr;
    FakeDialog* dialog = nullptr;
    FakeSettings* settings = nullptr; // null when the window uses the real store
    FakeTagReader* tags = nullptr;
    bool realSettings = false;
    uint64_t clockTicks = 0;
    int programEnds = 0;
};

} // namespace listora::test
