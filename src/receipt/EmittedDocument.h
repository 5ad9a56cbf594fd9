#pragma once

#include "receipt/XmlNode.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kovrex::receipt {

// A sale (CFe) or a cancellation (CFeCanc) as the device emitted it, read for its receipt. The
// text is parsed without network, DTD or entity substitution; a document type declaration, a root
// other than CFe or CFeCanc, an element in a namespace the documents do not use, or a document the
// device has not filled in (a sale or cancellation as the point of sale sends it) is refused with
// the reason in Portuguese.
class EmittedDocument
{
public:
    enum class Kind { Sale, Cancellation };

    // The largest document read: far above a sale of 500 items.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    // The document of these bytes; isValid() false and error() set when refused.
    static EmittedDocument parse(const QByteArray &bytes);
    // Reads a file (only a regular file, at most kMaxBytes).
    static EmittedDocument load(const QString &path);

    bool isValid() const { return m_infCFe != nullptr; }
    const QString &error() const { return m_error; }
    Kind kind() const { return m_kind; }
    // The infCFe element.
    const XmlNode &infCFe() const { return *m_infCFe; }
    // The access key: the 44 digits of infCFe@Id without "CFe" (as written when it has no such
    // prefix); empty when there is no Id.
    QString key() const;
    // The file it was read from, when loaded.
    const QString &path() const { return m_path; }

private:
    std::shared_ptr<const XmlNode> m_root;
    const XmlNode *m_infCFe = nullptr;
    Kind m_kind = Kind::Sale;
    QString m_error;
    QString m_path;
};

} // namespace kovrex::receipt
