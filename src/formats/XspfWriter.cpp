// Writing XSPF: the schema's order of elements, the entries as URIs, and the elements kept from
// the file the document came from where they stood.
#include "XspfFormat.h"

#include "EntriesToWrite.h"
#include "EntryDetails.h"
#include "EntryForms.h"
#include "LineBreaks.h"
#include "XmlFragment.h"
#include "XspfSchema.h"

#include <QXmlStreamWriter>

namespace listora {

namespace {

const QString kNs = QString::fromLatin1(kXspfNamespace);

// The text with every character that XML cannot hold made U+FFFD.
QString XmlSafe(const std::string& text) {
    // The test runs on UTF-16 units, so surrogate pairs are left alone and characters beyond
    // U+FFFF survive.
    QString safe = QStringOfUtf8(text);
    for (QChar& c : safe) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) {
            c = QChar::ReplacementCharacter;
        }
    }
    return safe;
}

// Builds one document in memory, from top to bottom, for a single call of Run. It holds references
// to the format and the form, so both must outlive it.
class XspfWriter {
public:
    XspfWriter(const XspfFormat& format, const PlaylistForm& form, bool origin)
        : out_(&bytes_), format_(format), form_(form), origin_(origin) {
        out_.setAutoFormatting(true);
        out_.setAutoFormattingIndent(2);
    }

    std::string Run(const EntriesToWrite& entries, std::string_view folder) {
        out_.writeStartDocument();
        QXmlStreamNamespaceDeclarations namespaces;
        QXmlStreamAttributes attributes;
        // The kept head is consulted only when the document came from this format; otherwise both
        // lists stay empty and the loops below add nothing.
        if (origin_ && !form_.head.empty()) {
            FragmentWrapper(form_.head, namespaces, attributes);
        }
        // Declared before the start tag is opened, so that the declaration lands on the playlist
        // element itself.
        out_.writeDefaultNamespace(kNs);
        out_.writeStartElement(kNs, QStringLiteral("playlist"));
        // XSPF's own elements stay without a prefix: other names for its namespace are left out.
        for (const QXmlStreamNamespaceDeclaration& declaration : namespaces) {
            // A declaration without a prefix is another default namespace, and the element already
            // has its own.
            if (!declaration.prefix().isEmpty() && declaration.namespaceUri() != kNs) {
                out_.writeNamespace(declaration.namespaceUri().toString(),
                                    declaration.prefix().toString());
            }
        }
        out_.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
        for (const QXmlStreamAttribute& attribute : attributes) {
            // The version was written just above, and an element may not carry the same attribute
            // twice. An attribute called version in some other namespace is a different one and is
            // kept.
            if (!(attribute.namespaceUri().isEmpty() && attribute.name() == u"version")) {
                out_.writeAttribute(attribute);
            }
        }
        TextElement("title", form_.title);
        // Every kept element of the head is taken, and this has to happen before the track list is
        // opened, or they would end up inside it.
        Kept(form_.head, [](QStringView, QStringView) { return true; });
        out_.writeStartElement(kNs, QStringLiteral("trackList"));
        for (int i = 0; i < entries.count; ++i) {
            Track(entries.text(i), entries.info(i), folder);
        }
        out_.writeEndElement();
        out_.writeEndElement();
        out_.writeEndDocument();
        std::string text = bytes_.toStdString();
        if (!text.ends_with('\n')) {
            text += '\n';
        }
        return text;
    }

private:
    // Line breaks become blanks here as in the line formats, so that a title reads back the
    // same whichever format the list is saved in.
    void TextElement(const char* name, const std::string& text) {
        // An empty text leaves the element out altogether, so callers need not test for it.
        if (!text.empty()) {
            out_.writeTextElement(kNs, QLatin1String(name), XmlSafe(OnOneLine(text)));
        }
    }

    void Kept(const std::string& fragment,
              const std::function<bool(QStringView ns, QStringView name)>& take) {
        if (origin_ && !fragment.empty()) {
            WriteFragment(fragment, out_, take);
        }
    }

    // SlotOf gives one answer for each element, so the three calls made for a track together write
    // each kept element once.
    void KeptInSlot(const EntryInfo* info, TrackSlot slot) {
        if (info) {
            Kept(info->kept,
                 [slot](QStringView ns, QStringView name) { return SlotOf(ns, name) == slot; });
        }
    }

    // The calls follow the schema's order of a track's children, and moving one changes the order
    // in the file. An entry without information gets a location and nothing else.
    void Track(const std::string& held, const EntryInfo* info, std::string_view folder) {
        out_.writeStartElement(kNs, QStringLiteral("track"));
        TextElement("location", format_.WrittenEntry(held, info, form_, folder));
        KeptInSlot(info, TrackSlot::AfterLocation);
        if (info) {
            TextElement("title", info->title);
            TextElement("creator", info->creator);
        }
        KeptInSlot(info, TrackSlot::AfterCreator);
        if (info) {
            TextElement("album", info->album);
            // The number is held as text, and the schema takes only a non-negative integer here:
            // "7" is written, "7/12" is left out.
            if (IsDigits(info->trackNum)) {
                TextElement("trackNum", info->trackNum);
            }
            // A negative result means there is no length to write, while zero is written. XSPF
            // counts durations in milliseconds, so the value goes out without conversion to
            // seconds.
            if (const int64_t ms = PlaylistLengthMs(info->length); ms >= 0) {
                TextElement("duration", std::to_string(ms));
            }
        }
        KeptInSlot(info, TrackSlot::AtEnd);
        out_.writeEndElement();
    }

    // Declared before out_, which is constructed with its address; members are constructed in the
    // order of their declaration.
    QByteArray bytes_;
    QXmlStreamWriter out_;
    const XspfFormat& format_;
    const PlaylistForm& form_;
    bool origin_;
};

} // namespace

std::string XspfFormat::WrittenEntry(const std::string& held, const EntryInfo* info,
                                     const PlaylistForm& form, std::string_view folder) const {
    // The file's own spelling is reused only while it still leads to the held entry from this
    // folder. After the entry has changed, or when saving to a folder where a relative spelling no
    // longer fits, the location is made anew below.
    if (form.keepWritten && form.writtenAsUris && info && !info->written.empty() &&
        Names(info->written, folder, held)) {
        return info->written;
    }
    // These entries get only the light escaping, which leaves the percent signs and separators of
    // an existing address as they are.
    if (KindOf(held) != EntryKind::Absolute) {
        return UriText(held);
    }
    // Without a folder there is nothing to be relative to, so even a relative document then gets
    // the full file address.
    if (form.paths == PathForm::Relative && !folder.empty()) {
        return PercentEncoded(RelativeTo(folder, FoldPath(held)));
    }
    return "file://" + PercentEncoded(held);
}

std::string XspfFormat::Write(const EntriesToWrite& entries, const PlaylistForm& form,
                              std::string_view folder) const {
    // Kept elements are written only when the document's origin is this same format; fragments
    // from a different origin are dropped.
    return XspfWriter(*this, form, form.origin == Name()).Run(entries, folder);
}

} // namespace listora
