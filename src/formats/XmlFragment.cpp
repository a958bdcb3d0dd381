#include "XmlFragment.h"

namespace listora {

namespace {

const QString kWrapper = QStringLiteral("kept");

QByteArray BytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies the token the reader stands on and, for a start tag, everything up to its end tag.
void CopyTokens(QXmlStreamReader& reader, QXmlStreamWriter& out) {
    int depth = 0;
    for (;;) {
        if (!(reader.isCharacters() && reader.isWhitespace())) {
            out.writeCurrentToken(reader);
        }
        depth += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
        if (depth == 0 || reader.readNext() == QXmlStreamReader::Invalid || reader.atEnd()) {
            return;
        }
    }
}

} // namespace

XmlFragment::XmlFragment(const QXmlStreamNamespaceDeclarations& namespaces,
                         const QXmlStreamAttributes& attributes)
    : writer_(std::make_unique<QXmlStreamWriter>(&bytes_)) {
    writer_->writeStartElement(kWrapper);
    for (const QXmlStreamNamespaceDeclaration& declaration : namespaces) {
        if (declaration.prefix().isEmpty()) {
            writer_->writeDefaultNamespace(declaration.namespaceUri().toString());
        } else {
            writer_->writeNamespace(declaration.namespaceUri().toString(),
                                    declaration.prefix().toString());
        }
    }
    writer_->writeAttributes(attributes);
}

XmlFragment::~XmlFragment() = default;

void XmlFragment::Copy(QXmlStreamReader& reader) {
    CopyTokens(reader, *writer_);
    ++count_;
}

void XmlFragment::Element(const QString& ns, const QString& name, const std::string& text) {
    writer_->writeTextElement(ns, name, QString::fromStdString(text));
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
