#include "XmlFragment.h"

#include <QStringDecoder>

#include <algorithm>

namespace listora {

namespace {

const QString kWrapper = QStringLiteral("kept");

QByteArray BytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the start tag the reader stands on, named by its namespace, and the prefixes it
// declares. A default namespace is left to the writer, which binds the name to a prefix where the
// namespace has none in scope (Qt's own copy declares it over again). The prefixes are declared
// once the tag is started: before it, they would land on a parent whose start tag is still open,
// after that parent's attributes, and a second save would move them.
void WriteStartTag(const QXmlStreamReader& reader, QXmlStreamWriter& out) {
    const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
    const bool ownPrefix =
        std::any_of(declarations.begin(), declarations.end(), [&reader](const auto& declaration) {
            return !reader.prefix().isEmpty() && declaration.prefix() == reader.prefix();
        });
    // A name whose prefix this tag declares is written with that prefix, which the writer does
    // not know yet.
    if (ownPrefix) {
        out.writeStartElement(reader.qualifiedName().toString());
    } else {
        out.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
    }
    for (const QXmlStreamNamespaceDeclaration& declaration : declarations) {
        if (!declaration.prefix().isEmpty()) {
            out.writeNamespace(declaration.namespaceUri().toString(),
                               declaration.prefix().toString());
        }
    }
    out.writeAttributes(reader.attributes());
}

// Whether the text holds a surrogate without its pair. A file in another encoding than UTF-8
// (UTF-7, UTF-16) can give one, the reader lets it through, and no XML text can hold it: the
// writer would write bytes that no reader takes.
bool HoldsLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return true;
        }
    }
    return false;
}

// Whether every text of the token the reader stands on can be written as XML.
bool Writable(const QXmlStreamReader& reader) {
    if (HoldsLoneSurrogate(reader.text()) ||
        HoldsLoneSurrogate(reader.processingInstructionData())) {
        return false;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
    return std::none_of(attributes.begin(), attributes.end(),
                        [](const auto& a) { return HoldsLoneSurrogate(a.value()); }) &&
           std::none_of(declarations.begin(), declarations.end(),
                        [](const auto& d) { return HoldsLoneSurrogate(d.namespaceUri()); });
}

// Copies the token the reader stands on and, for a start tag, everything up to its end tag.
// False when a token cannot be written as XML: from there on the tokens are only read.
bool CopyTokens(QXmlStreamReader& reader, QXmlStreamWriter& out) {
    int depth = 0;
    bool writable = true;
    for (;;) {
        writable = writable && Writable(reader);
        if (writable && reader.isStartElement()) {
            WriteStartTag(reader, out);
        } else if (writable && !(reader.isCharacters() && reader.isWhitespace())) {
            out.writeCurrentToken(reader);
        }
        depth += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
        if (depth == 0 || reader.readNext() == QXmlStreamReader::Invalid || reader.atEnd()) {
            return writable;
        }
    }
}

// Starts the wrapper element with the namespaces of the file.
void StartWrapper(QXmlStreamWriter& out, const QXmlStreamNamespaceDeclarations& namespaces) {
    out.writeStartElement(kWrapper);
    for (const QXmlStreamNamespaceDeclaration& declaration : namespaces) {
        if (declaration.prefix().isEmpty()) {
            out.writeDefaultNamespace(declaration.namespaceUri().toString());
        } else {
            out.writeNamespace(declaration.namespaceUri().toString(),
                               declaration.prefix().toString());
        }
    }
}

} // namespace

QString QStringOfUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

XmlFragment::XmlFragment(const QXmlStreamNamespaceDeclarations& namespaces,
                         const QXmlStreamAttributes& attributes)
    : namespaces_(namespaces), writer_(std::make_unique<QXmlStreamWriter>(&bytes_)) {
    StartWrapper(*writer_, namespaces_);
    writer_->writeAttributes(attributes);
}

XmlFragment::~XmlFragment() = default;

bool XmlFragment::Copy(QXmlStreamReader& reader) {
    // Into a fragment of its own first, which joins this one only once read to its end.
    QByteArray one;
    QXmlStreamWriter out(&one);
    StartWrapper(out, namespaces_);
    // A copy that would not read back would cut this fragment short where it joins.
    if (!CopyTokens(reader, out) || reader.hasError()) {
        return false;
    }
    out.writeEndElement();
    WriteFragment(one.toStdString(), *writer_, [](QStringView, QStringView) { return true; });
    ++count_;
    return true;
}

void XmlFragment::Element(const QString& ns, const QString& name, const std::string& text) {
    writer_->writeTextElement(ns, name, QStringOfUtf8(text));
    ++count_;
}

std::string XmlFragment::Take() {
    writer_->writeEndElement();
    return bytes_.toStdString();
}

void WriteFragment(std::string_view fragment, QXmlStreamWriter& out,
                   const std::function<bool(QStringView ns, QStringView name)>& take) {
    QXmlStreamReader reader(BytesOf(fragment));
    reader.readNextStartElement(); // the wrapper
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        const bool item = reader.isStartElement() || reader.isComment();
        if (item && take(reader.namespaceUri(), reader.name())) {
            CopyTokens(reader, out);
        } else if (reader.isStartElement()) {
            reader.skipCurrentElement();
        }
    }
}

void FragmentWrapper(std::string_view fragment, QXmlStreamNamespaceDeclarations& namespaces,
                     QXmlStreamAttributes& attributes) {
    QXmlStreamReader reader(BytesOf(fragment));
    if (reader.readNextStartElement()) {
        namespaces = reader.namespaceDeclarations();
        attributes = reader.attributes();
    }
}

} // namespace listora
