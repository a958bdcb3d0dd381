#pragma once

#include <QListView>

#include <string>
#include <vector>

namespace listora {

class ResultModel;

// The list of found files, never sorted. Each entry keeps the path's bytes exactly as the file
// system gave them and is decoded only when shown, and entries arrive in batches, so a search
// that finds thousands of files updates the view once per batch. Its tooltip follows the
// pointer: the entry under it, or empty.
class ResultList final : public QListView {
    Q_OBJECT

public:
    explicit ResultList(QWidget* parent = nullptr);

    int Count() const;
    void Clear();
    // Appends the paths in their order and leaves `paths` empty.
    void AddPaths(std::vector<std::string>& paths);
    const std::string& PathAt(int row) const;
    // The rows the user selected, top to bottom.
    std::vector<int> SelectedRows() const;

    // Sets the tooltip to the entry at position (viewport coordinates), or to "" over no entry.
    void ShowListItemTip(const QPoint& position);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    ResultModel* model_;
};

} // namespace listora
