/*
 * Runs a file dialog through Ask, which a derived class supplies, and turns the answer into a new
 * FileName, an exception or no change.
 */
#include "FileDialog.h"

#include "RuntimeError.h"

namespace listora {

void FileDialog::ShowOpen() {
    Show(Mode::Open);
}

void FileDialog::ShowSave() {
    Show(Mode::Save);
}

void FileDialog::Show(Mode mode) {
    std::optional<std::string> result = Ask(mode);
    if (result) {
        FileName = std::move(*result);
        return;
    }
    if (CancelError) {
        throw RuntimeError(ErrorNumber::Cancel, "Cancel was selected.");
    }
}

} // namespace listora
