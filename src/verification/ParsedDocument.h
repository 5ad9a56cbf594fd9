#pragma once

// Private to src/verification: an emitted document parsed by libxml2. Never include this header
// outside this folder.

#include <libxml/tree.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace kovrex::verification {

class ParsedDocument
{
public:
    // Parses with no network, no DTD and no entity substitution; a DOCTYPE stops the parse. An
    // empty document with `refusal` set when the text is no emitted CFe or CFeCanc.
    static ParsedDocument parse(const QByteArray &bytes, QString *refusal);

    bool isEmpty() const { return !m_doc; }
    xmlDoc *doc() const { return m_doc.get(); }
    xmlNode *root() const { return m_root; }
    // The infCFe under the root: the one the key, the receipt and the signature describe.
    xmlNode *infCFe() const { return m_infCFe; }
    bool isCancellation() const { return m_cancellation; }
    // The Id of infCFe, as written.
    const QString &id() const { return m_id; }

    // The text of the element at `path` ("ide/dEmi") below infCFe; empty when there is none.
    QString value(const char *path) const;
    // The first element child named `name` (without namespace) of `parent`.
    static xmlNode *child(const xmlNode *parent, const char *name);
    // The element children named `name` (any when null).
    static QList<xmlNode *> children(const xmlNode *parent, const char *name = nullptr);
    static QString text(const xmlNode *node);
    static QString attribute(const xmlNode *node, const char *name);
    static bool isNamed(const xmlNode *node, const char *name);
    // "Signature" or "{namespace}Signature" for messages.
    static QString nameOf(const xmlNode *node);

private:
    struct DocFree
    {
        void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
    };
    std::shared_ptr<xmlDoc> m_doc;
    xmlNode *m_root = nullptr;
    xmlNode *m_infCFe = nullptr;
    bool m_cancellation = false;
    QString m_id;
};

} // namespace kovrex::verification
