/*
 * Checks a document against the XSPF rules in one forward pass of a QXmlStreamReader, collecting
 * violations instead of stopping at the first. XspfViolations builds a Checker and runs it once.
 * Run tests the root, Children matches the elements inside a parent against an ordered table, and
 * Element checks one permitted child, going back to Children for each track. They share the one
 * reader, so each branch has to read its element through to the end tag, or the loop above it
 * would take inner elements for siblings.
 */
#include "XspfRules.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace listora::test {

namespace {

const QString kNs = QStringLiteral("http://xspf.org/ns/0/");

// One permitted child element. Its place in the table is its place in the required order, and many
// tells whether it may be repeated.
struct Child {
    const char* name;
    bool many;
};

// The children of <playlist> and of <track>, in the schema's order (trackList is required).
const std::vector<Child> kPlaylistChildren = {
    {"title", false},    {"creator", false},     {"annotation", false}, {"info", false},
    {"location", false}, {"identifier", false},  {"image", false},      {"date", false},
    {"license", false},  {"attribution", false}, {"link", true},        {"meta", true},
    {"extension", true}, {"trackList", false}};
// Unlike in the playlist's table, location and identifier may be repeated here.
const std::vector<Child> kTrackChildren = {
    {"location", true},    {"identifier", true}, {"title", false}, {"creator", false},
    {"annotation", false}, {"info", false},      {"image", false}, {"album", false},
    {"trackNum", false},   {"duration", false},  {"link", true},   {"meta", true},
    {"extension", true}};

bool IsUriElement(const QString& name) {
    return name == u"location" || name == u"identifier" || name == u"info" || name == u"image" ||
           name == u"license";
}

class Checker {
public:
    // QByteArray copies the bytes, so the view need not outlive the constructor.
    explicit Checker(std::string_view document)
        : reader_(QByteArray(document.data(), qsizetype(document.size()))) {}

    std::vector<std::string> Run() {
        if (!reader_.readNextStartElement() || reader_.name() != u"playlist" ||
            reader_.namespaceUri() != kNs) {
            Fail("the root is not an XSPF <playlist>");
        } else {
            if (reader_.attributes().value(QStringLiteral("version")) != u"1") {
                Fail("<playlist> has no version=\"1\"");
            }
            Children(kPlaylistChildren, "playlist");
        }
        // readNextStartElement returns false at an end tag and on an error alike, so the loops end
        // quietly when the reader fails and the error is reported here, once.
        if (reader_.hasError()) {
            Fail("not well-formed: " + reader_.errorString().toStdString());
        }
        return violations_;
    }

private:
    void Fail(const std::string& what) {
        violations_.push_back("line " + std::to_string(reader_.lineNumber()) + ": " + what);
    }

    // The children of the element the reader is on, against the schema's list.
    void Children(const std::vector<Child>& order, const std::string& parent) {
        // Index of the last child matched. The search starts at it and not after it, so a repeated
        // element is found again and counted. After an album, index 7 in the track table, a title,
        // index 2, is no longer found and is out of place.
        size_t at = 0;
        std::vector<int> seen(order.size(), 0);
        while (reader_.readNextStartElement()) {
            const QString name = reader_.name().toString();
            if (reader_.namespaceUri() != kNs) {
                Fail("<" + name.toStdString() + "> of another namespace in <" + parent + ">");
                reader_.skipCurrentElement();
                continue;
            }
            const auto it =
                std::find_if(order.begin() + long(at), order.end(),
                             [&](const Child& c) { return name == QLatin1String(c.name); });
            if (it == order.end()) {
                Fail("<" + name.toStdString() + "> out of place or unknown in <" + parent + ">");
                reader_.skipCurrentElement();
                continue;
            }
            at = size_t(it - order.begin());
            if (++seen[at] > 1 && !it->many) {
                Fail("<" + name.toStdString() + "> more than once in <" + parent + ">");
            }
            Element(name);
        }
        // trackList is the last entry of the playlist's table, so seen.back() is its count: 0 when
        // it is missing, 2 when it is doubled. The track table ends with extension, hence the test
        // of the parent.
        if (parent == "playlist" && seen.back() != 1) {
            Fail("<playlist> without exactly one <trackList>");
        }
    }

    void Element(const QString& name) {
        if (name == u"trackList") {
            while (reader_.readNextStartElement()) {
                if (reader_.name() != u"track" || reader_.namespaceUri() != kNs) {
                    Fail("<trackList> holds something other than <track>");
                    reader_.skipCurrentElement();
                } else {
                    Children(kTrackChildren, "track");
                }
            }
            return;
        }
        if (name == u"extension") {
            if (!reader_.attributes().hasAttribute(QStringLiteral("application"))) {
                Fail("<extension> without application");
            }
            reader_.skipCurrentElement(); // anything goes inside
            return;
        }
        if (name == u"attribution") {
            // Skipped whole, since the text reading below would raise an error at an element
            // inside it.
            reader_.skipCurrentElement();
            return;
        }
        if ((name == u"link" || name == u"meta") &&
            !reader_.attributes().hasAttribute(QStringLiteral("rel"))) {
            Fail("<" + name.toStdString() + "> without rel");
        }
        // A child element inside a text-only one puts the reader into its error state. The check
        // stops there and Run reports the reader's message.
        const QString text = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader_.hasError()) {
            return;
        }
        if (name == u"trackNum" || name == u"duration") {
            bool number = false;
            text.toULongLong(&number);
            // "213500" passes, while "1.5" and "-1" fail the conversion. A leading plus sign is
            // refused separately.
            if (!number || text.isEmpty() || text.startsWith(u'+')) {
                Fail("<" + name.toStdString() + "> is not a non-negative integer");
            }
        }
        // Only blanks and control characters are looked for, so a relative name such as "a" passes
        // and "a b" does not.
        if (IsUriElement(name) && std::any_of(text.begin(), text.end(),
                                              [](QChar c) { return c.isSpace() || c < u' '; })) {
            Fail("<" + name.toStdString() + "> is not a URI: \"" + text.toStdString() + "\"");
        }
    }

    QXmlStreamReader reader_;
    std::vector<std::string> violations_;
};

} // namespace

std::vector<std::string> XspfViolations(std::string_view document) {
    return Checker(document).Run();
}

} // namespace listora::test
