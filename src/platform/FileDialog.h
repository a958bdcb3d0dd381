#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace listora {

// The one file dialog of the main window, used for opening, saving and adding files. Callers set
// Filter, Flags, FileName ("") and InitDir, call ShowOpen or ShowSave, then read FileName.
class FileDialog {
public:
    // Option bits of the open-file-name flags that the program uses.
    static constexpr int32_t kOverwritePrompt = 0x2, kNoChangeDir = 0x8, kAllowMultiSelect = 0x200,
                             kFileMustExist = 0x1000, kNoReadOnlyReturn = 0x8000,
                             kExplorer = 0x80000, kLongNames = 0x200000;

    virtual ~FileDialog() = default;

    bool CancelError = false;
    std::string Filter; // "description|patterns|description|patterns|...", patterns ";"-separated
    int32_t Flags = 0;
    std::string FileName; // path bytes: one full path, or folder NUL name NUL name ... for several
    std::string InitDir;

    // Modal. On Cancel they throw RuntimeError 32755 "Cancel was selected." when CancelError is
    // set, and otherwise leave FileName as it was.
    void ShowOpen();
    void ShowSave();

protected:
    enum class Mode { Open, Save };

    // Shows the dialog and returns the text FileName must hold, or nullopt for Cancel.
    virtual std::optional<std::string> Ask(Mode mode) = 0;

private:
    void Show(Mode mode);
};

} // namespace listora
