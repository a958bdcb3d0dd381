#pragma once

#include "HostLines.h"

#include <charconv>
#include <string>
#include <string_view>

namespace listora {

// The text of a playlist file on the host, line by line with the document's line end.
class LineWriter {
public:
    LineWriter(LineEnd lineEnd, size_t reserve) : end_(LineEndText(lineEnd)) {
        out_.reserve(reserve);
    }
    LineWriter& operator<<(std::string_view text) {
        out_ += text;
        open_ = true;
        return *this;
    }
    LineWriter& operator<<(long long number) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        out_.append(digits, result.ptr);
        open_ = true;
        return *this;
    }
    void EndLine() {
        out_ += end_;
        open_ = false;
    }
    // Ends the line begun, if any, so that what follows starts a line of its own.
    void StartLine() {
        if (open_) {
            EndLine();
        }
    }
    // Text exactly as a file held it, its own line ends included.
    void Raw(std::string_view text) {
        if (!text.empty()) {
            out_ += text;
            open_ = text.back() != '\n' && text.back() != '\r';
        }
    }
    // A byte-order mark, which begins no line.
    void Mark(std::string_view mark) { out_ += mark; }
    // Text kept from a file with "\n" between its lines, written with the document's line end,
    // each line ended.
    void KeptLines(std::string_view kept) {
        size_t start = 0;
        while (start < kept.size()) {
            const size_t lf = kept.find('\n', start);
            const size_t end = lf == std::string_view::npos ? kept.size() : lf;
            *this << kept.substr(start, end - start);
            EndLine();
            start = end + 1;
        }
    }
    // The text, without the last line end when the file had none.
    std::string Finish(bool lastLineEnd) {
        if (!lastLineEnd && out_.ends_with(end_)) {
            out_.resize(out_.size() - end_.size());
        }
        return std::move(out_);
    }

private:
    std::string out_;
    std::string_view end_;
    bool open_ = false; // a line has begun and not ended
};

} // namespace listora
