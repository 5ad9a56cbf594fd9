#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace kovrex {

// A parsed XML document, read-only, for picking values by XPath 1.0. Parsing never touches the
// network, loads no DTD and substitutes no entities.
class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;

    // Parses the bytes of a document. A text that does not parse gives an empty document.
    static XmlDocument parse(const QByteArray &bytes);
    // Reads and parses a file; a missing, unreadable or malformed file gives an empty document.
    static XmlDocument load(const QString &path);

    bool isEmpty() const;

    // The attribute `name` of the first node matching `xpath` (document order), when that
    // node exists and carries the attribute.
    std::optional<QString> attribute(const QString &xpath, const QString &name) const;
    // The text content of the first node matching `xpath`; empty when nothing matches.
    QString text(const QString &xpath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kovrex
