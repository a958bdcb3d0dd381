/*
 * Checks what FileDialog does with the outcome of a dialog, without opening a window.
 * ScriptedDialog overrides Ask, so ShowOpen and ShowSave run their own code around a preset
 * answer: a text ends up in FileName, an empty optional counts as Cancel.
 */
#include "FileDialog.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace listora;

namespace {

// Answers every dialog with a scripted result and records which kind was asked for.
class ScriptedDialog final : public FileDialog {
public:
    std::optional<std::string> answer;
    std::vector<std::string> asked;

protected:
    std::optional<std::string> Ask(Mode mode) override {
        asked.push_back(mode == Mode::Open ? "open" : "save");
        return answer;
    }
};

} // namespace

TEST(FileDialog, OkPutsTheAnswerInFileName) {
    using namespace std::string_literals;
    ScriptedDialog dialog;
    // The s suffix keeps the NUL separators; a plain literal would end after /music on its way
    // into a std::string.
    dialog.answer = "/music\0a.mp3\0b.mp3"s;
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "/music\0a.mp3\0b.mp3"s);

    dialog.answer = "/music/list.pls";
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, "/music/list.pls");
    EXPECT_EQ(dialog.asked, (std::vector<std::string>{"open", "save"}));
}

TEST(FileDialog, CancelFailsWith32755OnlyWhenCancelErrorIsSet) {
    // answer is never set here, so Ask returns an empty optional and both kinds of dialog are
    // cancelled.
    ScriptedDialog dialog;
    dialog.CancelError = true;
    for (void (FileDialog::*show)() : {&FileDialog::ShowOpen, &FileDialog::ShowSave}) {
        try {
            (dialog.*show)();
            ADD_FAILURE() << "Cancel did not fail";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), 32755);
            EXPECT_EQ(error.Description(), "Cancel was selected.");
        }
        EXPECT_EQ(dialog.FileName, "");
    }

    dialog.CancelError = false;
    EXPECT_NO_THROW(dialog.ShowOpen());
    EXPECT_NO_THROW(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, "");
}
