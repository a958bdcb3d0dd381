#pragma once

#include "FakeBoxes.h"
#include "FakeMainWindow.h"
#include "TempTree.h"
#include "frmSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace listora::test {

// A search window over a fake main window, fake message boxes and volumes of the test's own.
class SearchWindowTest : public ::testing::Test {
protected:
    // Makes the window; the volumes default to the file system's root alone.
    void Make(std::vector<Volume> volumes = {{QStringLiteral("/"), QString()}});
    // Makes the window and loads it at folder, as the first DoSearch does, without showing it.
    void Load(const std::string& folder);

    // Shows the window modally with DoSearch; whileShown runs once it is up and should end the
    // showing (Close, Esc or a close from the title bar).
    void RunDoSearch(const std::function<void()>& whileShown);

    // A search for pattern in folder as the user starts it, the window shown.
    void Search(const std::string& folder, const char* pattern, bool subFolders = true);

    // The user picks a drive, or double-clicks an entry of the folder list.
    void PickDrive(int index);
    void DoubleClickFolder(const QString& path);

    std::vector<std::string> Results() const;
    const ShownBox& LastBox() const;

    FakeMainWindow main;
    FakeBoxes* boxes = nullptr;
    std::unique_ptr<frmSearch> window;
};

} // namespace listora::test
