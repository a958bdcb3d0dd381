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

// Copies the token the reader stands on and, for a start tag, everything up to its end tag.
void CopyTokens(QXmlStreamReader& reader, QXmlStreamWriter& out) {
    int depth = 0;
    for (;;) {
        if (reader.isStartElement()) {
            WriteStartTag(reader, out);
        } else if (!(reader.isCharacters() && reader.isWhitespace())) {
            out.writeCurrentToken(reader);
        }
        depth += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
        if (depth == 0 || reader.readNext() == QXmlStreamReader::Invalid || reader.atEnd()) {
            return;
        }
    }
}

// Whether the document reads to its end without an error.
bool ReadsWhole(const QByteArray& document) {
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return !reader.hasError();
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
    CopyTokens(reader, out);
    if (reader.hasError()) {
        return false;
    }
    out.writeEndElement();
    // A file in another encoding can give a lone surrogate, which the reader lets through and
    // no XML text can hold: such a copy would not read back, and would cut this fragment short.
    if (!ReadsWhole(one)) {
        return false;
    }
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
