#include "WhenDrawn.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace listora {

namespace {

constexpr int kPatienceMs = 1000;

// Watches the window's native window for its first exposure, then hands over to the event loop:
// the exposure's own handling paints the window before the queued call runs.
class FirstExposure final : public QObject {
public:
    FirstExposure(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window.windowHandle()), then_(std::move(then)) {
        QTimer::singleShot(kPatienceMs, this, &FirstExposure::Fire);
        if (!window_ || window_->isExposed()) {
            Fire();
            return;
        }
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            Fire();
        }
        return false;
    }

private:
    void Fire() {
        if (fired_) {
            return;
        }
        fired_ = true;
        if (window_) {
            window_->removeEventFilter(this);
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                then_();
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QWindow* window_;
    std::function<void()> then_;
    bool fired_ = false;
};

} // namespace

void WhenDrawn(QWidget& window, std::function<void()> then) {
    new FirstExposure(window, std::move(then)); // a child of the window
}

} // namespace listora
