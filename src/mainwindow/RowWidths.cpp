/*
 * Estimates how wide entries are drawn and tracks the widest row of a list. Row widths are
 * measured when rows arrive or change, so a row must already be in place when its insertion is
 * reported. Insertions update a known widest row at once; the other changes may only mark it
 * stale, and Widest() then searches on the next call.
 */
#include "RowWidths.h"

#include "DrawnText.h"
#include "EntryList.h"

#include <QFontMetricsF>

#include <algorithm>

namespace listora {

namespace {

constexpr uint64_t kOther = uint64_t{1} << 48;
constexpr float kUnits = 64;

} // namespace

EntryWidthEstimate::EntryWidthEstimate(const QFont& font) : font_(font) {
    advances_.fill(kOther);
    const QFontMetricsF metrics(font_);
    for (int c = ' '; c < 127; ++c) {
        // Rounded to the nearest 1/64 pixel: an advance of 7.3 pixels is kept as 467.
        advances_[c] = static_cast<uint64_t>(metrics.horizontalAdvance(QChar(c)) * kUnits + 0.5);
    }
}

float EntryWidthEstimate::operator()(const std::string& bytes) const {
    if (bytes.size() <= static_cast<size_t>(2 * kDrawnEndChars)) {
        uint64_t sum = 0;
        for (const char byte : bytes) {
            sum += advances_[static_cast<unsigned char>(byte)];
        }
        // A single byte marked kOther lifts the sum to 2^48 or more, so one comparison finds any
        // text that needs the slower layout.
        if (sum < kOther) {
            return static_cast<float>(sum) / kUnits;
        }
    }
    return static_cast<float>(QFontMetricsF(font_).horizontalAdvance(DrawnText(EntryText(bytes))));
}

void RowWidths::Reset(int rows) {
    widths_.resize(rows);
    for (int row = 0; row < rows; ++row) {
        widths_[row] = measure_(row);
    }
    stale_ = true;
}

void RowWidths::Inserted(int first, int last) {
    widths_.insert(widths_.begin() + first, last - first + 1, 0.0F);
    // The widest row keeps its text but moves down: row 5 becomes row 7 when rows 2 and 3 are
    // inserted.
    if (widest_ >= first) {
        widest_ += last - first + 1;
    }
    for (int row = first; row <= last; ++row) {
        widths_[row] = measure_(row);
        if (!stale_ && (widest_ < 0 || widths_[row] > widths_[widest_])) {
            widest_ = row;
        }
    }
}

void RowWidths::Removed(int first, int last) {
    widths_.erase(widths_.begin() + first, widths_.begin() + last + 1);
    if (widest_ > last) {
        widest_ -= last - first + 1;
    } else if (widest_ >= first) {
        // The runner-up was never recorded, so the next call of Widest() has to search.
        stale_ = true;
    }
}

void RowWidths::Changed(int first, int last) {
    for (int row = first; row <= last && row < static_cast<int>(widths_.size()); ++row) {
        widths_[row] = measure_(row);
    }
    stale_ = true;
}

int RowWidths::Widest() const {
    if (stale_) {
        const auto widest = std::max_element(widths_.begin(), widths_.end());
        widest_ = widest == widths_.end() ? -1 : static_cast<int>(widest - widths_.begin());
        stale_ = false;
    }
    return widest_;
}

float RowWidths::WidestWidth() const {
    const int widest = Widest();
    return widest < 0 ? 0.0F : widths_[widest];
}

} // namespace listora
