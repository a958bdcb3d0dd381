#pragma once

#include <QFont>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace listora {

// How wide an entry's text is drawn in a font, told quickly enough for 32,767 entries: a text of
// printable ASCII adds up the advances of its characters; any other text is laid out as the list
// draws it. The sum leaves out kerning, which in the usual fonts only tightens a text.
class EntryWidthEstimate {
public:
    explicit EntryWidthEstimate(const QFont& font);
    float operator()(const std::string& bytes) const;

private:
    QFont font_;
    // Advances in 1/64 pixel by byte; a byte that is no printable ASCII carries kOther.
    std::array<uint64_t, 256> advances_{};
};

// The width of each row of a list, kept in step with its rows, and which row is the widest.
// `measure` tells the width of a row as it stands when the row arrives or changes.
class RowWidths {
public:
    explicit RowWidths(std::function<float(int row)> measure) : measure_(std::move(measure)) {}

    void Reset(int rows);
    void Inserted(int first, int last);
    void Removed(int first, int last);
    void Changed(int first, int last);
    // The widest row, -1 for none.
    int Widest() const;
    float WidestWidth() const;

private:
    std::function<float(int row)> measure_;
    std::vector<float> widths_;
    mutable int widest_ = -1;
    mutable bool stale_ = false;
};

} // namespace listora
