#include "XspfFormat.h"

#include "HostScan.h"
#include "XmlFragment.h"
#include "XmlText.h"
#include "XspfSchema.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <array>

namespace listora {

namespace {

constexpr std::array<std::string_view, 1> kEndings{"xspf"};
constexpr std::array<std::string_view, 1> kMimeTypes{"application/xspf+xml"};

// Reads the playlist element and its tracks; whatever cannot be kept is counted by its lines.
class XspfReader {
public:
    XspfReader(std::string_view bytes, HostScan& scan)
        : reader_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          scan_(scan), lines_(std::count(bytes.begin(), bytes.end(), '\n') +
                              (bytes.empty() || bytes.back() == '\n' ? 0 : 1)) {}

    void Run() {
        if (!reader_.readNextStartElement() ||
            !IsXspfElement(reader_.namespaceUri(), reader_.name(), "playlist")) {
            LoseRest();
            return;
        }
        namespaces_ = reader_.namespaceDeclarations();
        // Elements after the track list are kept with those before it: XSPF wants them there.
        // The tracks of a second track list join those of the first.
        XmlFragment kept(namespaces_, reader_.attributes());
        bool titled = false;
        while (Next()) {
            if (!reader_.isComment() && !titled && Is("title")) {
                scan_.form.title = Text();
                titled = true;
            } else if (!reader_.isComment() && Is("trackList")) {
                Tracks();
            } else {
                Keep(kept);
            }
        }
        scan_.form.head = kept.Take();
        if (reader_.hasError()) {
            LoseRest();
        }
    }

private:
    // Moves to the next child of the element the reader is in: true on an element or a
    // comment, false at the element's end or an error. Text between them is lost.
    bool Next() {
        for (;;) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::Comment:
                return true;
            case QXmlStreamReader::Characters:
                if (!reader_.isWhitespace()) {
                    Lose(reader_.lineNumber(), reader_.lineNumber());
                }
                break;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return false;
            default:
                break;
            }
        }
    }

    bool Is(const char* name) const {
        return IsXspfElement(reader_.namespaceUri(), reader_.name(), name);
    }

    // The text of the element the reader is on, without blanks and line breaks around it.
    std::string Text() {
        return reader_.readElementText(QXmlStreamReader::IncludeChildElements)
            .trimmed()
            .toStdString();
    }

    void Tracks() {
        while (Next()) {
            if (reader_.isStartElement() && Is("track")) {
                Track();
            } else {
                const qint64 first = reader_.lineNumber();
                if (reader_.isStartElement()) {
                    reader_.skipCurrentElement();
                }
                if (!reader_.hasError()) {
                    Lose(first, reader_.lineNumber());
                }
            }
        }
    }

    void Track() {
        const qint64 first = reader_.lineNumber();
        XmlFragment kept(namespaces_);
        std::string location;
        std::string title;
        std::string creator;
        std::string album;
        std::string trackNum;
        std::string length;
        while (Next()) {
            if (reader_.isComment()) {
                Keep(kept);
                continue;
            }
            const QString ns = reader_.namespaceUri().toString();
            const QString name = reader_.name().toString();
            std::string* field = location.empty() && Is("location") ? &location
                                 : title.empty() && Is("title")     ? &title
                                 : creator.empty() && Is("creator") ? &creator
                                 : album.empty() && Is("album")     ? &album
                                                                    : nullptr;
            if (field) {
                std::string store;
                const std::string text = Text();
                *field = field == &location ? UriText(WithoutLineBreaks(text, store)) : text;
                continue;
            }
            const bool number =
                (trackNum.empty() && Is("trackNum")) || (length.empty() && Is("duration"));
            if (!number) {
                Keep(kept);
                continue;
            }
            // A number that is none is kept as it was written.
            const std::string text = Text();
            if (!IsDigits(text) || text.size() > 15) {
                kept.Element(ns, name, text);
            } else if (name == QLatin1String("trackNum")) {
                trackNum = text;
            } else {
                length = SecondsOf(std::stoull(text));
            }
        }
        if (reader_.hasError()) {
            return; // a track cut short is part of what is lost from there on
        }
        if (location.empty()) {
            Lose(first, reader_.lineNumber()); // a track without a location names nothing
            return;
        }
        scan_.found.push_back(scan_.Keep(std::move(location)));
        const auto keep = [this](std::string& text) {
            return text.empty() ? std::string_view() : scan_.Keep(std::move(text));
        };
        if (title.empty() && creator.empty() && album.empty() && trackNum.empty() &&
            length.empty() && kept.Empty()) {
            return;
        }
        FoundDetail& detail = scan_.LastDetail();
        detail.title = keep(title);
        detail.creator = keep(creator);
        detail.album = keep(album);
        detail.trackNum = keep(trackNum);
        detail.length = keep(length);
        if (!kept.Empty()) {
            detail.kept = scan_.Keep(kept.Take());
        }
    }

    // Keeps the element or comment the reader stands on; one that cannot be kept is lost (where
    // the file is not well-formed, with all that follows).
    void Keep(XmlFragment& kept) {
        const qint64 first = reader_.lineNumber();
        if (!kept.Copy(reader_) && !reader_.hasError()) {
            Lose(first, reader_.lineNumber());
        }
    }

    void Lose(qint64 first, qint64 last) {
        scan_.lost += static_cast<int>(std::max<qint64>(1, last - first + 1));
    }

    // Everything from where the reader stopped to the end of the file.
    void LoseRest() { Lose(reader_.lineNumber(), std::max<qint64>(lines_, reader_.lineNumber())); }

    QXmlStreamReader reader_;
    HostScan& scan_;
    qint64 lines_;
    QXmlStreamNamespaceDeclarations namespaces_;
};

} // namespace

XspfFormat::XspfFormat() : PlaylistFormat("XSPF", kEndings, kMimeTypes) {}

HostScan XspfFormat::Scan(std::string_view bytes) const {
    HostScan scan;
    scan.form.origin = std::string(Name());
    scan.uriReferences = true;
    XspfReader(bytes, scan).Run();
    return scan;
}

} // namespace listora
