#include "AsxScan.h"

#include "AsxMarkup.h"
#include "HostLines.h"
#include "HostScan.h"
#include "XmlText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace listora {

namespace {

constexpr size_t kNearTag = 16;

class AsxScanner {
public:
    AsxScanner(std::string_view text, HostScan& scan) : text_(text), scan_(scan) {}

    void Run() {
        while (pos_ < text_.size()) {
            const size_t tagStart = NextTag(pos_);
            Text(tagStart);
            if (tagStart == text_.size()) {
                break;
            }
            Markup(tagStart);
        }
        EndEntry();
        if (inTitle_) {
            Lost(titleLine_, LineAt(text_.size() - 1));
        }
        if (!head_.empty()) {
            scan_.form.head = std::move(head_);
        }
        // An <EntryRef> inside an <Entry> stands before the entry's references.
        std::stable_sort(
            scan_.details.begin(), scan_.details.end(),
            [](const FoundDetail& a, const FoundDetail& b) { return a.index < b.index; });
    }

private:
    // The next "<" from `from` on, or the text's end. Between tags there is mostly a line end
    // and some indent: those few bytes are looked at one by one, as a memchr call costs more.
    size_t NextTag(size_t from) const {
        const size_t near = std::min(text_.size(), from + kNearTag);
        for (size_t i = from; i < near; ++i) {
            if (text_[i] == '<') {
                return i;
            }
        }
        const void* lt = std::memchr(text_.data() + near, '<', text_.size() - near);
        return lt ? static_cast<size_t>(static_cast<const char*>(lt) - text_.data()) : text_.size();
    }

    // The line (from 1) that holds position `at`; positions asked for only grow, so the lines
    // are counted once, and only where something is lost or a title begins.
    int LineAt(size_t at) {
        while (counted_ < at) {
            const char* from = text_.data() + counted_;
            const size_t left = at - counted_;
            const void* cr = std::memchr(from, '\r', left);
            const void* lf = std::memchr(from, '\n', left);
            const char* next =
                !cr   ? static_cast<const char*>(lf)
                : !lf ? static_cast<const char*>(cr)
                      : std::min(static_cast<const char*>(cr), static_cast<const char*>(lf));
            if (!next) {
                counted_ = at;
                break;
            }
            counted_ = static_cast<size_t>(next - text_.data()) + 1;
            if (*next == '\r' && counted_ < text_.size() && text_[counted_] == '\n') {
                ++counted_; // CR LF: one line end
            }
            ++line_;
        }
        return line_;
    }

    void Lost(int first, int last) {
        for (int line = first < lostUpTo_ + 1 ? lostUpTo_ + 1 : first; line <= last; ++line) {
            ++scan_.lost;
        }
        if (last > lostUpTo_) {
            lostUpTo_ = last;
        }
    }

    // Counts the lines of the text from `from` up to `to` (not included); the first line is
    // found first, as lines are counted forwards only.
    void LoseSpan(size_t from, size_t to) {
        const int first = LineAt(from);
        Lost(first, LineAt(to > from ? to - 1 : from));
    }

    void Text(size_t to) {
        if (inTitle_) {
            title_.append(text_.substr(pos_, to - pos_));
        } else {
            for (size_t i = pos_; i < to; ++i) {
                if (!IsMarkupSpace(text_[i])) {
                    const int line = LineAt(i);
                    Lost(line, line);
                }
            }
        }
        pos_ = to;
    }

    // Markup starting at `start` (a "<"): a comment, a declaration or a tag.
    void Markup(size_t start) {
        const std::string_view rest = text_.substr(start);
        if (rest.starts_with("<!--")) {
            // A comment never closed holds the rest of the file: it cannot be kept.
            const bool closed = text_.find("-->", start + 4) != std::string_view::npos;
            const size_t end = Past("-->", start + 4);
            if (closed) {
                Keep(start, end);
            } else {
                LoseSpan(start, end);
            }
            pos_ = end;
            return;
        }
        if (rest.starts_with("<?")) {
            pos_ = Past("?>", start + 2); // the XML declaration: nothing to keep
            return;
        }
        const size_t end = TagEnd(start + 1);
        Tag tag;
        size_t i = start + 1;
        if (i < end && text_[i] == '/') {
            tag.closing = true;
            ++i;
        }
        const size_t nameStart = i;
        while (i < end && IsNameChar(text_[i])) {
            ++i;
        }
        tag.name = text_.substr(nameStart, i - nameStart);
        tag.selfClosing = end < text_.size() && text_[end - 1] == '/';
        tag.attributes = text_.substr(i, end - i);
        pos_ = end < text_.size() ? end + 1 : end;
        if (end == text_.size()) {
            LoseSpan(start, end);
        } else if (!Take(tag, start)) {
            KeepElement(tag, start);
        }
    }

    // An element the program does not show, kept with its content where it can be: up to its
    // closing tag, unless that lies beyond an entry or reference (an element holding entries,
    // such as <Repeat>, cannot be kept whole, so its tags are lost).
    void KeepElement(const Tag& tag, size_t start) {
        if (tag.closing || inTitle_ || tag.name.empty()) {
            LoseSpan(start, pos_);
            return;
        }
        size_t end = pos_;
        if (!tag.selfClosing) {
            const size_t close = FindClose(tag.name, pos_);
            if (close == std::string_view::npos) {
                // A start tag never closed would take a later closing tag for its own.
                LoseSpan(start, pos_);
                return;
            }
            const std::string_view inner = text_.substr(pos_, close - pos_);
            if (HoldsNoCase(inner, "<entry") || HoldsNoCase(inner, "<ref") ||
                HoldsNoCase(inner, "</entry")) {
                LoseSpan(start, pos_);
                return;
            }
            end = TagEnd(close + 1);
            if (end == text_.size()) {
                LoseSpan(start, end); // never closed: it holds the rest of the file
                pos_ = end;
                return;
            }
            ++end;
        }
        Keep(start, end);
        pos_ = end;
    }

    // The position of the "</name" that closes an element, searched from `from`; npos if none.
    size_t FindClose(std::string_view name, size_t from) const {
        for (size_t at = text_.find("</", from); at != std::string_view::npos;
             at = text_.find("</", at + 2)) {
            const std::string_view rest = text_.substr(at + 2);
            if (rest.size() >= name.size() &&
                EqualsNoCase(rest.substr(0, name.size()), Lower(name)) &&
                (rest.size() == name.size() || !IsNameChar(rest[name.size()]))) {
                return at;
            }
        }
        return std::string_view::npos;
    }

    static std::string Lower(std::string_view text) {
        std::string out(text);
        for (char& c : out) {
            c = LowerAscii(c);
        }
        return out;
    }

    // Keeps text_[start, end) with the entry being read, or with the playlist.
    void Keep(size_t start, size_t end) {
        std::string& kept = inEntry_ ? entryKept_ : head_;
        if (!kept.empty()) {
            kept += '\n';
        }
        kept += KeptText(text_.substr(start, end - start));
        if (inEntry_) {
            entryKeptLines_.push_back(LineAt(start));
        }
    }

    // The position just past `close`, searched from `from`; the end of the text if missing.
    size_t Past(std::string_view close, size_t from) const {
        const size_t found = text_.find(close, from);
        return found == std::string_view::npos ? text_.size() : found + close.size();
    }

    // The position of the ">" that ends a tag begun before `from`; quoted text is skipped. Tags
    // are short outside their quoted values: they are walked a byte at a time, and only a quoted
    // value is searched for its end.
    size_t TagEnd(size_t from) const {
        const char* const data = text_.data();
        for (size_t i = from; i < text_.size(); ++i) {
            const char c = data[i];
            if (c == '>') {
                return i;
            }
            if (c == '"' || c == '\'') {
                const void* close = std::memchr(data + i + 1, c, text_.size() - i - 1);
                if (!close) {
                    return text_.size();
                }
                i = static_cast<size_t>(static_cast<const char*>(close) - data);
            }
        }
        return text_.size();
    }

    // The entry an href gives; false when it gives none.
    bool Reference(const Tag& tag, bool isEntryRef) {
        std::string_view href;
        if (!AttributeValue(tag.attributes, "href", href)) {
            return false;
        }
        const std::string_view entry = EntryOfValue(href, scan_);
        if (entry.empty()) {
            return false;
        }
        scan_.found.push_back(entry);
        if (isEntryRef) {
            scan_.LastDetail().reference = true;
        }
        return true;
    }

    // Takes a tag the program reads; false for any other.
    bool Take(const Tag& tag, size_t start) {
        if (inTitle_) {
            if (tag.closing && EqualsNoCase(tag.name, "title")) {
                EndTitle();
                return true;
            }
            return false;
        }
        if (EqualsNoCase(tag.name, "asx")) {
            return true;
        }
        if (EqualsNoCase(tag.name, "entry")) {
            EndEntry();
            if (!tag.closing && !tag.selfClosing) {
                inEntry_ = true;
                entryFirst_ = scan_.found.size();
            }
            return true;
        }
        const bool isEntryRef = EqualsNoCase(tag.name, "entryref");
        if (isEntryRef || EqualsNoCase(tag.name, "ref")) {
            return tag.closing || Reference(tag, isEntryRef);
        }
        if (EqualsNoCase(tag.name, "title") && !tag.closing) {
            if (!tag.selfClosing) {
                inTitle_ = true;
                titleLine_ = LineAt(start);
                title_.clear();
            }
            return true;
        }
        return false;
    }

    void EndTitle() {
        inTitle_ = false;
        std::string title = XmlDecoded(title_);
        const size_t first = title.find_first_not_of(" \t\r\n");
        title = first == std::string::npos
                    ? std::string()
                    : title.substr(first, title.find_last_not_of(" \t\r\n") - first + 1);
        if (!inEntry_) {
            if (scan_.form.title.empty()) {
                scan_.form.title = std::move(title);
            } else {
                Lost(titleLine_, titleLine_); // a second title of the playlist
            }
            return;
        }
        entryTitle_ = std::move(title);
        entryTitleLine_ = titleLine_;
    }

    // The entry's title goes to every reference of the entry, what else it holds to the first.
    void EndEntry() {
        if (!inEntry_) {
            return;
        }
        inEntry_ = false;
        if (entryFirst_ == scan_.found.size()) {
            // Nothing to hold a title or kept elements: they are lost.
            if (!entryTitle_.empty()) {
                Lost(entryTitleLine_, entryTitleLine_);
            }
            for (const int line : entryKeptLines_) {
                Lost(line, line);
            }
        } else {
            const std::string_view title =
                entryTitle_.empty() ? std::string_view() : scan_.Keep(entryTitle_);
            const std::string_view kept =
                entryKept_.empty() ? std::string_view() : scan_.Keep(std::move(entryKept_));
            for (size_t i = entryFirst_; i < scan_.found.size(); ++i) {
                if (title.empty() && (i > entryFirst_ || kept.empty())) {
                    continue;
                }
                FoundDetail detail(i);
                detail.title = title;
                detail.kept = i == entryFirst_ ? kept : std::string_view();
                scan_.details.push_back(detail);
            }
        }
        entryTitle_.clear();
        entryKept_.clear();
        entryKeptLines_.clear();
    }

    std::string_view text_;
    HostScan& scan_;
    size_t pos_ = 0;
    size_t counted_ = 0; // lines are counted up to here
    int line_ = 1;
    int lostUpTo_ = 0; // lines up to this one are counted already
    bool inEntry_ = false;
    size_t entryFirst_ = 0;
    bool inTitle_ = false;
    int titleLine_ = 0;
    std::string title_;
    std::string entryTitle_;
    int entryTitleLine_ = 0;
    std::string entryKept_;
    std::vector<int> entryKeptLines_;
    std::string head_;
};

} // namespace

void ScanAsxText(std::string_view text, HostScan& scan) {
    text = WithoutByteOrderMark(text);
    const size_t start = std::min(text.size(), text.find_first_not_of(" \t\r\n"));
    const std::string_view first =
        TrimmedBlanks(text.substr(start, text.find_first_of("\r\n", start) - start));
    if (EqualsNoCase(first, "[reference]")) {
        ScanAsxReferenceList(text, scan);
        return;
    }
    AsxScanner(text, scan).Run();
}

} // namespace listora
