/*
 * Keeps text that would break a line-based playlist out of it, in two ways: names and written
 * entries that hold CR or LF are refused with an error, while other text has its breaks turned
 * into blanks. RefusedNames collects bad names one by one and ThrowIfAny reports them together, so
 * it belongs after the last Admit. RefuseLineBreaks checks a whole list and has to run before the
 * file is written.
 */
#include "LineBreaks.h"

#include "RuntimeError.h"

namespace listora {

namespace {

constexpr const char* kWhy = "holds a line break, which no line of a playlist can hold";

// The text quoted, with each CR shown as \r and each LF as \n, so the message shows where.
std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    }
    return shown + "\"";
}

} // namespace

bool FitsOnOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

std::string OnOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
            // The LF of a pair is skipped, so "a\r\nb" becomes "a b" with one blank, while
            // "a\n\nb" gets two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    return line;
}

bool RefusedNames::Admit(const std::string& name) {
    if (FitsOnOneLine(name)) {
        return true;
    }
    names_.push_back(name);
    return false;
}

void RefusedNames::ThrowIfAny() const {
    if (names_.empty()) {
        return;
    }
    if (names_.size() == 1) {
        throw RuntimeError(ErrorNumber::BadFileName, "Bad file name: " + Shown(names_.front()) +
                                                         " " + kWhy + "; it is not added");
    }
    std::string text = "Bad file name: " + std::to_string(names_.size()) +
                       " names are not added, each " + kWhy + ":";
    for (const std::string& name : names_) {
        text += "\r\n" + Shown(name);
    }
    throw RuntimeError(ErrorNumber::BadFileName, text);
}

void RefuseLineBreaks(const EntryList& list, const std::string& path,
                      const std::function<std::string(int)>& written, std::string_view comment) {
    for (int i = 0; i < list.ListCount(); ++i) {
        const std::string form = written(i);
        // Without the test for empty, a format with no comment mark would have its entries
        // refused, as any text starts with an empty one.
        const bool readAsComment = !comment.empty() && form.starts_with(comment);
        if (!FitsOnOneLine(form) || readAsComment) {
            // A form that fails both tests is reported as a comment.
            const std::string why = readAsComment
                                        ? "begins with \"" + std::string(comment) +
                                              "\", which makes its line a comment in this format"
                                        : kWhy;
            // The first entry that fails ends the check; its number in the message counts from
            // one.
            throw RuntimeError(ErrorNumber::BadFileName,
                               "Bad file name: entry " + std::to_string(i + 1) + ", " +
                                   Shown(form) + ", " + why + "; \"" + path + "\" is not saved");
        }
    }
}

} // namespace listora
