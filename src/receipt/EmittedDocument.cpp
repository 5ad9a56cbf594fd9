/*
 * Reads an emitted CF-e or its cancellation into a tree of XmlNode that no longer depends on
 * libxml2. The load method checks the file and hands its bytes to parse, which builds the libxml2
 * tree, checks the root, copies the elements and looks for signs that the device filled the
 * document in. Each refusal returns early with m_error set and m_infCFe still null, which is what
 * isValid() tests. So infCFe(), which dereferences that pointer, needs a valid document.
 */
#include "receipt/EmittedDocument.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// No network, no DTD loading, no entity substitution, no messages on stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Decodes libxml2's UTF-8 into a QString of its own, so the result outlives the xmlDoc; null gives
// a null string.
QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// Copies an element and the elements below it; an entity reference is never followed. Fails on an
// element in a namespace (only the signature's own XML-DSig namespace is expected, and nothing of
// it is read).
bool copy(const xmlNode *element, XmlNode &out, QString &foreign, int depth)
{
    // The local name, without any prefix.
    out.name = fromXml(element->name);
    if (element->ns && element->ns->href)
        out.namespaceUri = fromXml(element->ns->href);
    // An attribute's value is a list of child nodes; its text nodes are joined and an entity
    // reference among them adds nothing.
    for (const xmlAttr *attr = element->properties; attr; attr = attr->next) {
        QString value;
        for (const xmlNode *child = attr->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE)
                value += fromXml(child->content);
        }
        out.attributes.append({fromXml(attr->name), value});
    }
    // Bounds the recursion. The root is depth 0, so an element at depth 64 is still copied and one
    // at depth 65 refuses the whole document.
    if (depth > 64) {
        foreign = u"aninhamento profundo demais"_s;
        return false;
    }
    const bool signature = out.namespaceUri == u"http://www.w3.org/2000/09/xmldsig#"_s;
    for (const xmlNode *child = element->children; child; child = child->next) {
        switch (child->type) {
        // Text and CDATA pieces are joined in order, so a<![CDATA[b]]>c gives "abc". The white
        // space that indents child elements is kept too, in the parent's text.
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: out.text += fromXml(child->content); break;
        case XML_ELEMENT_NODE: {
            const bool inNamespace = child->ns && child->ns->href;
            const QString uri = inNamespace ? fromXml(child->ns->href) : QString();
            // Checked before the child is added. On failure the caller gets a half-filled tree,
            // which parse discards, and the reason in foreign.
            if (inNamespace && uri != u"http://www.w3.org/2000/09/xmldsig#"_s) {
                foreign =
                    u"o elemento %1 está no espaço de nomes %2, que o CF-e não usa"_s.arg(fromXml(child->name), uri);
                return false;
            }
            if (signature || uri == u"http://www.w3.org/2000/09/xmldsig#"_s) {
                // The signature is kept by name only: the receipt reads nothing of it.
                XmlNode node;
                node.name = fromXml(child->name);
                node.namespaceUri = uri;
                out.children.push_back(std::move(node));
                break;
            }
            // The child is built in place. The reference from back() stays valid during the call
            // because the recursion appends to the child's own list, not to this one.
            out.children.emplace_back();
            if (!copy(child, out.children.back(), foreign, depth + 1))
                return false;
            break;
        }
        // Comments, processing instructions and entity references leave no trace in the copy.
        default: break;
        }
    }
    return true;
}

// Tells an emitted document from one still to be sent: a single sign is enough, either the Id
// attribute or one of four elements inside ide. A cancellation may also carry dEmi directly under
// infCFe, which does not count for a sale.
bool filledByDevice(const XmlNode &infCFe, bool cancellation)
{
    if (infCFe.hasAttribute(u"Id"))
        return true;
    const XmlNode *ide = infCFe.child(u"ide");
    if (ide &&
        (ide->child(u"nserieSAT") || ide->child(u"nCFe") || ide->child(u"assinaturaQRCODE") || ide->child(u"dEmi")))
        return true;
    return cancellation && infCFe.child(u"dEmi");
}

} // namespace

EmittedDocument EmittedDocument::parse(const QByteArray &bytes)
{
    EmittedDocument document;
    if (bytes.trimmed().isEmpty()) {
        document.m_error = u"o arquivo está vazio"_s;
        return document;
    }
    // The size goes to xmlReadMemory as an int, hence the second limit beside kMaxBytes.
    if (bytes.size() > kMaxBytes || bytes.size() > INT_MAX) {
        document.m_error = u"o arquivo passa de %1 MB"_s.arg(kMaxBytes / (1024 * 1024));
        return document;
    }
    xmlInitParser();
    // Doc frees the libxml2 tree on every return below.
    Doc doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, kParseOptions));
    if (!doc) {
        const xmlError *error = xmlGetLastError();
        // The parser's messages end with a line break, which trimmed() removes before the text
        // goes inside the parentheses.
        QString detail = error && error->message ? QString::fromUtf8(error->message).trimmed() : QString();
        if (error && error->line > 0)
            detail = u"linha %1: %2"_s.arg(error->line).arg(detail);
        document.m_error = u"não é um XML bem formado (%1)"_s.arg(detail);
        return document;
    }
    // The parser records a DOCTYPE as a subset of the document even when it loads no DTD, so its
    // presence can be tested after the parse.
    if (doc->intSubset || doc->extSubset) {
        document.m_error = u"tem uma declaração de tipo de documento (DOCTYPE), que um CF-e não tem"_s;
        return document;
    }
    const xmlNode *rootElement = xmlDocGetRootElement(doc.get());
    if (!rootElement) {
        document.m_error = u"não tem elemento raiz"_s;
        return document;
    }
    // The root is checked here because copy tests the namespace of children, not of the element it
    // is given.
    const QString rootName = fromXml(rootElement->name);
    if (rootElement->ns && rootElement->ns->href) {
        document.m_error =
            u"a raiz %1 está no espaço de nomes %2, que o CF-e não usa"_s.arg(rootName, fromXml(rootElement->ns->href));
        return document;
    }
    if (rootName != u"CFe"_s && rootName != u"CFeCanc"_s) {
        document.m_error = u"a raiz é %1, não CFe (venda) nem CFeCanc (cancelamento)"_s.arg(rootName);
        return document;
    }
    auto root = std::make_shared<XmlNode>();
    QString foreign;
    if (!copy(rootElement, *root, foreign, 0)) {
        document.m_error = foreign;
        return document;
    }
    const XmlNode *infCFe = root->child(u"infCFe");
    if (!infCFe) {
        document.m_error = u"%1 sem o elemento infCFe"_s.arg(rootName);
        return document;
    }
    const bool cancellation = rootName == u"CFeCanc"_s;
    if (!filledByDevice(*infCFe, cancellation)) {
        document.m_error = cancellation ? u"é um cancelamento a enviar ao SAT, não um CFeCanc emitido (sem Id, "
                                          u"nserieSAT, nCFe nem dEmi)"_s
                                        : u"é uma venda a enviar ao SAT, não um CF-e emitido (sem Id, nserieSAT, "
                                          u"nCFe nem dEmi)"_s;
        return document;
    }
    // These are set together, after the last check, so a refused document never exposes part of a
    // tree.
    document.m_kind = cancellation ? Kind::Cancellation : Kind::Sale;
    document.m_infCFe = infCFe;
    // Moving the shared pointer leaves the nodes where they are, so m_infCFe keeps pointing into
    // the tree. Copies of the document share that tree, and it lives as long as one of them does.
    document.m_root = std::move(root);
    return document;
}

EmittedDocument EmittedDocument::load(const QString &path)
{
    EmittedDocument document;
    const QFileInfo info(path);
    if (!info.exists()) {
        document.m_error = u"o arquivo não existe"_s;
    } else if (!info.isFile()) {
        document.m_error = u"não é um arquivo comum"_s;
    } else if (info.size() > kMaxBytes) {
        document.m_error = u"o arquivo passa de %1 MB"_s.arg(kMaxBytes / (1024 * 1024));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            document.m_error = u"não foi possível ler o arquivo (%1)"_s.arg(file.errorString());
        } else {
            // Reads one byte past the limit: a file that grew after the size check then exceeds
            // kMaxBytes and parse refuses it, instead of parsing a truncated text.
            document = parse(file.read(kMaxBytes + 1));
        }
    }
    // Set last because the assignment from parse replaces the whole object; a failed load carries
    // its path as well.
    document.m_path = path;
    return document;
}

QString EmittedDocument::key() const
{
    if (!m_infCFe)
        return {};
    const QString id = m_infCFe->attribute(u"Id").trimmed();
    return id.startsWith(u"CFe"_s) ? id.mid(3) : id;
}

} // namespace kovrex::receipt
