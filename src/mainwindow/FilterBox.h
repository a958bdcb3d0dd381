#pragma once

#include <QLineEdit>

namespace listora {

// The find-as-you-type box above the list: Escape asks to close it, Enter to play the first
// entry it shows.
class FilterBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit FilterBox(QWidget* parent = nullptr);

signals:
    void CloseRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace listora
