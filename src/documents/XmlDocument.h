#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace kovrex {

// A parsed XML document, read-only, for picking values by XPath 1.0. Parsing never touches the
// network, loads no DTD and substitutes no entities.
//
// A document with a document type declaration (<!DOCTYPE ...>, with an internal subset or naming
// an external DTD) is no fiscal document: it is refused as a whole (hasDoctype()), so no entity it
// declares is ever expanded. Values are read from the document's own text and CDATA, never
// through an entity, and each read is capped: a value longer than asked for is not gathered.
class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;

    // The longest value attribute() and text() gather unless told otherwise, in characters.
    static constexpr qsizetype kDefaultMaxLength = 64 * 1024;

    // Parses the bytes of a document. A text that does not parse, or has a document type
    // declaration, gives an empty document.
    static XmlDocument parse(const QByteArray &bytes);
    // Reads and parses a file; a missing, unreadable or malformed file, or one with a document
    // type declaration, gives an empty document. Only a regular file is read.
    static XmlDocument load(const QString &path);

    bool isEmpty() const;
    // The text was well-formed but refused for its document type declaration.
    bool hasDoctype() const;

    // A value read from the document: found or not, and whether it was longer than the cap (its
    // text is then empty).
    struct Value
    {
        bool found = false;
        bool tooLong = false;
        QString text;
    };

    // The attribute `name` of the first node matching `xpath` (document order).
    Value attributeValue(const QString &xpath, const QString &name, qsizetype maxLength) const;
    // The text content (text and CDATA below it, in document order) of the first node matching
    // `xpath`.
    Value textValue(const QString &xpath, qsizetype maxLength) const;

    // The same values where a missing or too long one reads as none (attribute) or empty (text).
    std::optional<QString> attribute(const QString &xpath, const QString &name,
                                     qsizetype maxLength = kDefaultMaxLength) const;
    QString text(const QString &xpath, qsizetype maxLength = kDefaultMaxLength) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kovrex
