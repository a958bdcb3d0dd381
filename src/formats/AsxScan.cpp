// The host's ASX reader: a small scanner of the markup, not a line cutter, so that references
// are found however other programs indent, quote and space them.

#include "HostScan.h"

#include "XmlText.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace listora {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Letters, digits, "_", "-", ":" and ".", by table: names are read character by character.
constexpr auto kNameChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == ':' || c == '.';
    }
    return table;
}();

bool IsNameChar(char c) {
    return kNameChars[static_cast<unsigned char>(c)];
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
            Lost(titleLine_, LineAt(text_.size()));
        }
        return std::move(scan_);
    }

private:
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

    void Text(size_t to) {
        if (inTitle_) {
            title_.append(text_.substr(pos_, to - pos_));
        } else {
            for (size_t i = pos_; i < to; ++i) {
                if (!IsSpace(text_[i])) {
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
            const size_t end = Past("-->", start + 4);
            Lost(LineAt(start), LineAt(end));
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
        if (end == text_.size() || !Take(tag, start)) {
            Lost(LineAt(start), LineAt(end));
        }
    }

    // The position just past `close`, searched from `from`; the end of the text if missing.
    size_t Past(std::string_view close, size_t from) const {
        const size_t found = text_.find(close, from);
        return found == std::string_view::npos ? text_.size() : found + close.size();
    }

    // The position of the ">" that ends a tag begun before `from`; quoted text is skipped.
    size_t TagEnd(size_t from) const {
        const char* const data = text_.data();
        size_t i = from;
        for (;;) {
            const void* gt = std::memchr(data + i, '>', text_.size() - i);
            if (!gt) {
                return text_.size();
            }
            const size_t end = static_cast<size_t>(static_cast<const char*>(gt) - data);
            const void* dq = std::memchr(data + i, '"', end - i);
            const void* sq = std::memchr(data + i, '\'', end - i);
            const char* quote =
                !dq   ? static_cast<const char*>(sq)
                : !sq ? static_cast<const char*>(dq)
                      : std::min(static_cast<const char*>(dq), static_cast<const char*>(sq));
            if (!quote) {
                return end;
            }
            const size_t open = static_cast<size_t>(quote - data);
            const size_t close = text_.find(*quote, open + 1);
            if (close == std::string_view::npos) {
                return text_.size();
            }
            i = close + 1;
        }
    }

    // Takes a tag the program keeps; false for any other.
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
        if (EqualsNoCase(tag.name, "ref")) {
            std::string_view href;
            if (tag.closing) {
                return true;
            }
            if (!AttributeValue(tag.attributes, "href", href) || href.empty()) {
                return false;
            }
            const bool plain = href.find('&') == std::string_view::npos;
            scan_.found.push_back(plain ? href : scan_.Keep(XmlDecoded(href)));
            return true;
        }
        if (EqualsNoCase(tag.name, "title") && inEntry_ && !tag.closing) {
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
        entryTitle_ = XmlDecoded(title_);
        const size_t first = entryTitle_.find_first_not_of(" \t\r\n");
        entryTitle_ =
            first == std::string::npos
                ? std::string()
                : entryTitle_.substr(first, entryTitle_.find_last_not_of(" \t\r\n") - first + 1);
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
        const std::string_view title = scan_.Keep(entryTitle_);
        for (size_t i = entryFirst_; i < scan_.found.size(); ++i) {
            scan_.details.push_back({i, title, {}});
        }
        entryTitle_.clear();
    }

    std::string_view text_;
    size_t pos_ = 0;
    size_t counted_ = 0; // lines are counted up to here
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
