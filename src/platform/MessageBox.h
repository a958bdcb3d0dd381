#pragma once

#include <QString>

class QWidget;

namespace listora {

class RuntimeError;

enum class MsgButtons { Ok, YesNoCancel, YesNo };
enum class MsgIcon { None, Warning, Error, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Modal message boxes. Closing a Yes/No/Cancel box with Escape or its close button answers
// Cancel; a Yes/No box answers No.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon) = 0;
};

// The error box of a command: the error's text under the program's title, with an OK button.
void ShowRuntimeError(MessageBoxes& boxes, const RuntimeError& error);

// The real boxes, owned by a window.
class QtMessageBoxes final : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
    MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon) override;

private:
    QWidget* parent_;
};

} // namespace listora
