#pragma once

#include "FileDialog.h"

class QWidget;

namespace listora {

// The file dialog on Qt's own (non-native) QFileDialog, modal over its parent window.
class QtFileDialog final : public FileDialog {
public:
    explicit QtFileDialog(QWidget* parent) : parent_(parent) {}

protected:
    std::optional<std::string> Ask(Mode mode) override;

private:
    QWidget* parent_;
};

} // namespace listora
