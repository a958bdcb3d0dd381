#pragma once

#include <QListView>

namespace listora {

// The visible playlist: a list view with extended selection whose double-click, Enter and Space
// ask to play the focused entry (Alt held: the key does nothing).
class PlaylistView final : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget* parent = nullptr);

signals:
    void PlayRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace listora
