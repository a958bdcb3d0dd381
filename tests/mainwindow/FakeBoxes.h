#pragma once

#include "MessageBox.h"

#include <deque>
#include <functional>
#include <vector>

namespace listora::test {

struct ShownBox {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

// Message boxes that record what was shown and answer from a script (Ok / Cancel when empty);
// whileShown, when set, runs as each box is up, to look at the windows behind it.
class FakeBoxes final : public MessageBoxes {
public:
    MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon) override {
        shown.push_back({text, title, buttons, icon});
        if (whileShown) {
            whileShown();
        }
        if (!answers.empty()) {
            const MsgAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }

    std::vector<ShownBox> shown;
    std::deque<MsgAnswer> answers;
    std::function<void()> whileShown;
};

} // namespace listora::test
