/*
 * Parses an emitted document with libxml2 and gives the other checks small helpers to walk it. The
 * parse refuses by stages: empty text, DOCTYPE, malformed XML, wrong root, infCFe not first, no
 * Id. The fields are filled only after the last stage, so a refused document is an empty one. The
 * node pointers handed out belong to the shared tree and live as long as some copy of the
 * ParsedDocument does.
 */
#include "verification/ParsedDocument.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlversion.h>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// Carries the DOCTYPE finding from the SAX callback back to `parse` through the context's _private
// pointer.
struct ParseState
{
    bool doctype = false;
};

// A document type declaration ends the parse: an emitted document has none, and its entities are
// never to be expanded nor its external parts read.
void refuseDoctype(void *userData, const xmlChar *, const xmlChar *, const xmlChar *)
{
    // libxml2 passes the parser context itself as the user data of its default SAX callbacks.
    auto *context = static_cast<xmlParserCtxt *>(userData);
    static_cast<ParseState *>(context->_private)->doctype = true;
    xmlStopParser(context);
}

#if LIBXML_VERSION >= 21200
using ErrorRecord = const xmlError *;
#else
using ErrorRecord = xmlError *;
#endif

// Keeps libxml2 from printing; the error stays recorded in the context, where `parse` reads it for
// the refusal.
void dropError(void *, ErrorRecord) {}

struct ContextFree
{
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};

} // namespace

ParsedDocument ParsedDocument::parse(const QByteArray &bytes, QString *refusal)
{
    ParsedDocument parsed;
    // A text of white space alone counts as empty too. `refusal` must point to a string, since
    // each failure writes to it.
    if (bytes.trimmed().isEmpty()) {
        *refusal = u"o arquivo está vazio"_s;
        return parsed;
    }
    xmlInitParser();
    // The cast to int relies on the caller having bounded the size, as `verify` does with
    // kMaximumSize.
    std::unique_ptr<xmlParserCtxt, ContextFree> context(
        xmlCreateMemoryParserCtxt(bytes.constData(), static_cast<int>(bytes.size())));
    if (!context || !context->sax) {
        *refusal = u"sem memória para ler o documento"_s;
        return parsed;
    }
    ParseState state;
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The callbacks are replaced after the options are applied, because setting options may itself
    // rewrite entries of the SAX table.
    context->sax->internalSubset = &refuseDoctype;
    context->sax->serror = &dropError;
    context->_private = &state;
    xmlParseDocument(context.get());
    // xmlFreeParserCtxt does not free the tree, so the shared pointer takes it at once and also
    // releases a partial tree on the refusals below.
    std::shared_ptr<xmlDoc> doc(context->myDoc, DocFree());
    context->myDoc = nullptr;
    // Tested before well-formedness: a stopped parse may look malformed as well, and the user
    // would be told of a syntax error instead of the DOCTYPE.
    if (state.doctype) {
        *refusal = u"o documento tem uma declaração DOCTYPE: recusado sem ler DTD nem entidades"_s;
        return parsed;
    }
    if (!context->wellFormed || !doc) {
        const xmlError *error = xmlCtxtGetLastError(context.get());
        QString why = error && error->message ? QString::fromUtf8(error->message).trimmed() : u"erro de sintaxe"_s;
        *refusal = u"não é XML bem formado (linha %1): %2"_s.arg(error ? error->line : 0).arg(why);
        return parsed;
    }
    xmlNode *root = xmlDocGetRootElement(doc.get());
    const bool sale = isNamed(root, "CFe");
    if (!sale && !isNamed(root, "CFeCanc")) {
        *refusal = u"a raiz é %1: não é um CFe nem um CFeCanc"_s.arg(root ? nameOf(root) : u"nenhuma"_s);
        return parsed;
    }
    xmlNode *infCFe = nullptr;
    // Only the first element child counts; comments, blanks and processing instructions before it
    // are passed over. A root with Signature before infCFe is therefore refused rather than
    // searched further.
    for (xmlNode *n = root->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            infCFe = isNamed(n, "infCFe") ? n : nullptr;
            break;
        }
    }
    if (!infCFe) {
        *refusal = u"o primeiro elemento de %1 não é infCFe"_s.arg(nameOf(root));
        return parsed;
    }
    // A missing Id and an empty one look the same here, and both are refused.
    const QString id = attribute(infCFe, "Id");
    if (id.isEmpty()) {
        *refusal = u"o infCFe não tem Id: é um documento a enviar ao SAT, não um emitido"_s;
        return parsed;
    }
    // Moving the pointer leaves the nodes where they are, so `root` and `infCFe` stay valid.
    parsed.m_doc = std::move(doc);
    parsed.m_root = root;
    parsed.m_infCFe = infCFe;
    parsed.m_cancellation = !sale;
    parsed.m_id = id;
    return parsed;
}

QString ParsedDocument::value(const char *path) const
{
    const xmlNode *node = m_infCFe;
    const QByteArray steps(path);
    // Goes down one level per step, taking the first match each time: "ide/dEmi" finds ide below
    // infCFe, then dEmi below that ide. A missing element and an empty one both give an empty
    // string.
    for (const QByteArray &step : steps.split('/')) {
        node = child(node, step.constData());
        if (!node)
            return {};
    }
    return text(node);
}

bool ParsedDocument::isNamed(const xmlNode *node, const char *name)
{
    // An element in any namespace does not match, even with the right local name; the lookups by
    // name in `child`, `children` and `value` inherit this.
    return node && node->type == XML_ELEMENT_NODE && node->ns == nullptr &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

xmlNode *ParsedDocument::child(const xmlNode *parent, const char *name)
{
    if (!parent)
        return nullptr;
    for (xmlNode *n = parent->children; n; n = n->next) {
        if (isNamed(n, name))
            return n;
    }
    return nullptr;
}

QList<xmlNode *> ParsedDocument::children(const xmlNode *parent, const char *name)
{
    QList<xmlNode *> found;
    if (!parent)
        return found;
    for (xmlNode *n = parent->children; n; n = n->next) {
        // With a null name elements of any namespace are taken, unlike in a search by name.
        if (n->type == XML_ELEMENT_NODE && (!name || isNamed(n, name)))
            found.append(n);
    }
    return found;
}

QString ParsedDocument::text(const xmlNode *node)
{
    if (!node)
        return {};
    QString out;
    // Joins only the node's direct text and CDATA pieces: a comment that splits a value does not
    // cut it, and the text of nested elements is left out.
    for (const xmlNode *n = node->children; n; n = n->next) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
            out += QString::fromUtf8(reinterpret_cast<const char *>(n->content));
    }
    return out;
}

QString ParsedDocument::attribute(const xmlNode *node, const char *name)
{
    if (!node)
        return {};
    // Matches only an attribute without a namespace and returns a copy, which must be given back
    // with xmlFree.
    xmlChar *value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar *>(name));
    if (!value)
        return {};
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return out;
}

QString ParsedDocument::nameOf(const xmlNode *node)
{
    // `node` must not be null here, unlike in the other helpers.
    const QString local = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    if (node->ns && node->ns->href)
        return u'{' + QString::fromUtf8(reinterpret_cast<const char *>(node->ns->href)) + u'}' + local;
    return local;
}

} // namespace kovrex::verification
