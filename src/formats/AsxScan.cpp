// The host's ASX reader: a small scanner of the markup, not a line cutter, so that references
// are found however other programs indent, quote and space them.

#include "HostScan.h"

#include "XmlText.h"

#include <cstring>

namespace listora {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == ':' || c == '.';
}

struct Tag {
    bool closing = false;
    bool selfClosing = false;
    std::string_view name;
    std::string_view attributes; // the text between the name and the end of the tag
};

// The value of an attribute in a tag's attribute text, undecoded; false when it is not there.
bool AttributeValue(std::string_view text, std::string_view lowerName, std::string_view& value) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == '/')) {
            ++i;
        }
        const size_t nameStart = i;
        while (i < text.size() && IsNameChar(text[i])) {
            ++i;
        }
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (name.empty()) {
            ++i; // a stray character
            continue;
        }
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        std::string_view found;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsSpace(text[i])) {
                ++i;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const size_t close = text.find(quote, i);
                const size_t end = close == std::string_view::npos ? text.size() : close;
                found = text.substr(i, end - i);
                i = end + 1;
            } else {
                const size_t start = i;
                while (i < text.size() && !IsSpace(text[i]) && text[i] != '>') {
                    ++i;
                }
                found = text.substr(start, i - start);
                if (found.ends_with('/') && i == text.size()) {
                    found.remove_suffix(1); // <ref href=x/>
                }
            }
        }
        if (EqualsNoCase(name, lowerName)) {
            value = found;
            return true;
        }
    }
    return false;
}

class AsxScanner {
public:
    explicit AsxScanner(std::string_view text) : text_(text) {}

    HostScan Run() {
        while (pos_ < text_.size()) {
            const void* lt = std::memchr(text_.data() + pos_, '<', text_.size() - pos_);
            const size_t tagStart =
                lt ? static_cast<size_t>(static_cast<const char*>(lt) - text_.data())
                   : text_.size();
            Text(tagStart);
            if (tagStart == text_.size()) {
                break;
            }
            Markup(tagStart);
        }
        EndEntry();
        if (inTitle_) {
            Lost(titleLine_, line_);
        }
        return std::move(scan_);
    }

private:
    // Moves to `to`, counting the lines passed; calls seen(c) for every character passed.
    template <typename F> void Advance(size_t to, F&& seen) {
        for (; pos_ < to; ++pos_) {
            const char c = text_[pos_];
            if (c == '\n' || (c == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] != '\n'))) {
                ++line_;
            }
            seen(c);
        }
    }
    void Advance(size_t to) {
        Advance(to, [](char) {});
    }

    void Lost(int first, int last) {
        for (int line = first < lostUpTo_ + 1 ? lostUpTo_ + 1 : first; line <= last; ++line) {
            ++scan_.lost;
        }
        if (last > lostUpTo_) {
            lostUpTo_ = last;
        }
    }

    void Text(size_t to) {
        if (inTitle_) {
            title_.append(text_.substr(pos_, to - pos_));
            Advance(to);
            return;
        }
        Advance(to, [this](char c) {
            if (!IsSpace(c)) {
                Lost(line_, line_);
            }
        });
    }

    // Markup starting at `start` (a "<"): a comment, a declaration or a tag.
    void Markup(size_t start) {
        const std::string_view rest = text_.substr(start);
        const int firstLine = line_;
        if (rest.starts_with("<!--")) {
            SkipPast("-->", start + 4);
            Lost(firstLine, line_);
            return;
        }
        if (rest.starts_with("<?")) {
            SkipPast("?>", start + 2); // the XML declaration: nothing to keep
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
        tag.selfClosing = end < text_.size() && end > start && text_[end - 1] == '/';
        tag.attributes = text_.substr(i, end - i);
        Advance(end < text_.size() ? end + 1 : end);
        if (end == text_.size() || !Take(tag)) {
            Lost(firstLine, line_);
        }
    }

    void SkipPast(std::string_view close, size_t from) {
        const size_t found = text_.find(close, from);
        Advance(found == std::string_view::npos ? text_.size() : found + close.size());
    }

    // The position of the ">" that ends a tag begun before `from`; quotes are skipped.
    size_t TagEnd(size_t from) const {
        char quote = 0;
        for (size_t i = from; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            }
        }
        return text_.size();
    }

    // Takes a tag the program keeps; false for any other.
    bool Take(const Tag& tag) {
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
        if (EqualsNoCase(tag.name, "ref")) {
            std::string_view href;
            if (tag.closing) {
                return true;
            }
            if (!AttributeValue(tag.attributes, "href", href) || href.empty()) {
                return false;
            }
            scan_.found.push_back({XmlDecoded(href), {}, {}});
            return true;
        }
        if (EqualsNoCase(tag.name, "title") && inEntry_ && !tag.closing) {
            if (!tag.selfClosing) {
                inTitle_ = true;
                titleLine_ = line_;
                title_.clear();
            }
            return true;
        }
        return false;
    }

    void EndTitle() {
        inTitle_ = false;
        entryTitle_ = XmlDecoded(title_);
        const size_t first = entryTitle_.find_first_not_of(" \t\r\n");
        entryTitle_ = first == std::string::npos
                          ? std::string()
                          : entryTitle_.substr(first, entryTitle_.find_last_not_of(" \t\r\n") -
                                                          first + 1);
        entryTitleLine_ = titleLine_;
    }

    // The entry's title goes to every reference of the entry.
    void EndEntry() {
        if (!inEntry_) {
            return;
        }
        inEntry_ = false;
        if (entryTitle_.empty()) {
            return;
        }
        if (entryFirst_ == scan_.found.size()) {
            Lost(entryTitleLine_, entryTitleLine_); // a title for no reference
        }
        for (size_t i = entryFirst_; i < scan_.found.size(); ++i) {
            scan_.found[i].title = entryTitle_;
        }
        entryTitle_.clear();
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int lostUpTo_ = 0; // lines up to this one are counted already
    HostScan scan_;
    bool inEntry_ = false;
    size_t entryFirst_ = 0;
    bool inTitle_ = false;
    int titleLine_ = 0;
    std::string title_;
    std::string entryTitle_;
    int entryTitleLine_ = 0;
};

} // namespace

HostScan ScanAsx(std::string_view text) {
    return AsxScanner(text).Run();
}

} // namespace listora
