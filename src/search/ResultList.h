#pragma once

#include <QListWidget>

#include <string>

namespace listora {

// The list of found files. Each entry keeps the path's bytes exactly as the file system gave
// them and shows them decoded. Its tooltip follows the pointer: the entry under it, or empty.
class ResultList final : public QListWidget {
    Q_OBJECT

public:
    explicit ResultList(QWidget* parent = nullptr);

    void AddPath(const std::string& path);
    std::string PathAt(int row) const;

    // Sets the tooltip to the entry at position (viewport coordinates), or to "" over no entry.
    void ShowListItemTip(const QPoint& position);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

} // namespace listora
