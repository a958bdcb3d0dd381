#include "ToolbarStyle.h"

#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

namespace listora {

namespace {

constexpr int kButtonFrame = 2; // pixels around the picture on each side
constexpr int kArrowWidth = 6;
// The overflow arrow, which shows in the narrowest windows beside the last position.
constexpr int kExtensionWidth = 8;

// The application's style, with toolbar buttons and spacing cut to what the pictures need.
class CompactToolbarStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ToolBarItemSpacing || metric == PM_ToolBarItemMargin) {
            return 0;
        }
        if (metric == PM_ToolBarExtensionExtent) {
            return kExtensionWidth;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if (type == CT_ToolButton) {
            QSize size = contents + QSize(2 * kButtonFrame, 2 * kButtonFrame);
            // A drop-down's arrow sits in the corner, beside the picture rather than over it.
            const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            if (button && button->features.testFlag(QStyleOptionToolButton::HasMenu)) {
                size.rwidth() += kArrowWidth;
            }
            return size;
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }
};

} // namespace

void MakeCompact(QToolBar* toolbar) {
    auto* style = new CompactToolbarStyle;
    style->setParent(toolbar); // a widget does not own the style it is given
    toolbar->setStyle(style);
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        button->setStyle(style);
    }
}

} // namespace listora
