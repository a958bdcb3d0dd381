#pragma once

#include <QXmlStreamNamespaceDeclarations>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

// UTF-8 text as a QString, every character kept: QString::fromUtf8 drops a U+FEFF that begins
// the text, taking it for a byte-order mark.
QString QStringOfUtf8(std::string_view text);

// Elements of an XML file kept as text, to be written back into another XML file. They stand
// inside a wrapper element that declares the namespaces of the file they came from (and may
// carry attributes), so that the text reads on its own.
class XmlFragment {
public:
    explicit XmlFragment(const QXmlStreamNamespaceDeclarations& namespaces,
                         const QXmlStreamAttributes& attributes = {});
    ~XmlFragment();
    XmlFragment(const XmlFragment&) = delete;
    XmlFragment& operator=(const XmlFragment&) = delete;

    // Copies the element (or comment) the reader stands on, with everything inside it; the
    // reader is left on its end. Blank text between elements is left out. An element the reader
    // cannot read to its end (the file is not well-formed there), or one holding what no XML
    // text can hold, is left out whole: false.
    bool Copy(QXmlStreamReader& reader);
    // Adds an element holding only text.
    void Element(const QString& ns, const QString& name, const std::string& text);
    bool Empty() const { return count_ == 0; }
    // The text: the wrapper and what was copied into it.
    std::string Take();

private:
    QXmlStreamNamespaceDeclarations namespaces_;
    QByteArray bytes_;
    std::unique_ptr<QXmlStreamWriter> writer_;
    int count_ = 0;
};

// Writes the elements of a fragment's text for which `take` (given the element's namespace and
// name; both empty for a comment) is true, in their order.
void WriteFragment(std::string_view fragment, QXmlStreamWriter& out,
                   const std::function<bool(QStringView ns, QStringView name)>& take);

// The namespace declarations and attributes of a fragment's wrapper.
void FragmentWrapper(std::string_view fragment, QXmlStreamNamespaceDeclarations& namespaces,
                     QXmlStreamAttributes& attributes);

} // namespace listora
