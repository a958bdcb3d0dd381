#pragma once

#include <QApplication>
#include <QFont>

namespace listora::test {

// Sets the application's font to a size for the life of the object.
class AppFontSize {
public:
    explicit AppFontSize(int points) : before_(QApplication::font()) {
        QFont font = before_;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~AppFontSize() { QApplication::setFont(before_); }
    AppFontSize(const AppFontSize&) = delete;
    AppFontSize& operator=(const AppFontSize&) = delete;

private:
    QFont before_;
};

} // namespace listora::test
