/*
 * Parses XML with libxml2 and hands out values as Qt strings, so no pointer into the tree leaves
 * the class. load() reads a file and passes its bytes to parse(), which leaves Impl with either a
 * tree or nothing. Each query then evaluates its XPath afresh in firstNode and collects the value
 * through valueOf and gather, which apply the length cap. attribute() and text() only simplify the
 * result of those queries.
 */
#include "documents/XmlDocument.h"

#include "base/DocumentLimits.h"
#include "base/OsError.h"
#include "base/RegularFile.h"
#include "documents/LibXmlHandles.h"

#include <climits>

namespace kovrex {

namespace {

// The largest document file that is read: the workbench's document limit.
constexpr quint64 kMaxFileBytes = kMaxDocumentBytes;

// Gathers the text and CDATA below `node` (or its own content for a text node or an attribute's
// children), in document order, stopping as soon as more than maxBytes bytes were gathered. An
// entity reference is never followed.
bool gather(const xmlNode *node, QByteArray &out, qsizetype maxBytes)
{
    // Follows the siblings after node too, so callers pass the first child of what they want read.
    for (const xmlNode *child = node; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (child->content) {
                out.append(reinterpret_cast<const char *>(child->content));
                // Tested after the append, so out may exceed the cap by part of one node; the
                // false return then ends every outer level as well.
                if (out.size() > maxBytes)
                    return false;
            }
            break;
        case XML_ELEMENT_NODE:
            if (child->children && !gather(child->children, out, maxBytes))
                return false;
            break;
        default: break;
        }
    }
    return true;
}

XmlDocument::Value valueOf(const xmlNode *first, qsizetype maxLength)
{
    XmlDocument::Value value;
    value.found = true;
    QByteArray bytes;
    // A character is at most 4 bytes of UTF-8: gathering stops well before a huge value is built.
    const qsizetype maxBytes = maxLength > INT_MAX / 4 ? INT_MAX : maxLength * 4;
    // With maxLength 10 the byte cap is 40: fifteen "€" (45 bytes) stop here, while thirty ASCII
    // letters (30 bytes) get through and are refused by the length test below.
    if (!gather(first, bytes, maxBytes)) {
        value.tooLong = true;
        return value;
    }
    QString text = QString::fromUtf8(bytes);
    // size() counts UTF-16 units, so a character beyond U+FFFF counts as two.
    if (text.size() > maxLength) {
        value.tooLong = true;
        return value;
    }
    value.text = std::move(text);
    return value;
}

} // namespace

// doctype is set only when doc stays empty: a refused document keeps the flag but not its tree.
struct XmlDocument::Impl
{
    libxml::Doc doc;
    bool doctype = false;

    // Null when the expression is malformed, gives a number or string instead of nodes, or matches
    // nothing. No namespace prefix is registered, so an unprefixed element name matches only
    // elements in no namespace.
    xmlNode *firstNode(const QString &xpath) const
    {
        if (!doc)
            return nullptr;
        libxml::XPathContext context(xmlXPathNewContext(doc.get()));
        if (!context)
            return nullptr;
        const QByteArray expression = xpath.toUtf8();
        libxml::XPathObject result(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(expression.constData()), context.get()));
        if (!result || result->type != XPATH_NODESET || !result->nodesetval || result->nodesetval->nodeNr < 1)
            return nullptr;
        // The node belongs to doc, not to result, so it stays usable after result is freed on
        // return.
        xmlNode *node = result->nodesetval->nodeTab[0];
        // Namespace nodes of a node set are copies owned by the result; nothing here asks for them.
        return node && node->type != XML_NAMESPACE_DECL ? node : nullptr;
    }
};

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete; unique_ptr could not delete it from the header.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;

XmlDocument XmlDocument::parse(const QByteArray &bytes)
{
    XmlDocument document;
    // xmlReadMemory takes the length as an int.
    if (bytes.isEmpty() || bytes.size() > INT_MAX)
        return document;
    xmlInitParser();
    libxml::Doc doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, libxml::kSafeParseOptions));
    // The local doc frees the refused tree on return. Malformed text yields no doc at all, so its
    // doctype is not reported.
    if (doc && (doc->intSubset || doc->extSubset)) {
        document.m_impl->doctype = true;
        return document;
    }
    document.m_impl->doc = std::move(doc);
    return document;
}

XmlDocument XmlDocument::load(const QString &path)
{
    try {
        const RegularFile file(path);
        const std::optional<QByteArray> bytes = file.readAll(kMaxFileBytes);
        return bytes ? parse(*bytes) : XmlDocument();
    } catch (const OsError &) {
        return {};
    }
}

bool XmlDocument::isEmpty() const
{
    // m_impl is null in an object that was moved from.
    return !m_impl || !m_impl->doc;
}

bool XmlDocument::hasDoctype() const
{
    return m_impl && m_impl->doctype;
}

XmlDocument::Value XmlDocument::attributeValue(const QString &xpath, const QString &name, qsizetype maxLength) const
{
    if (isEmpty())
        return {};
    xmlNode *node = m_impl->firstNode(xpath);
    if (!node || node->type != XML_ELEMENT_NODE)
        return {};
    const QByteArray attributeName = name.toUtf8();
    // xmlHasProp may also return a default declared in a DTD, which is not an XML_ATTRIBUTE_NODE;
    // the type test below excludes it.
    xmlAttr *attr = xmlHasProp(node, reinterpret_cast<const xmlChar *>(attributeName.constData()));
    if (!attr || attr->type != XML_ATTRIBUTE_NODE)
        return {};
    // An attribute written as a="" has no children and comes back found with an empty text.
    return valueOf(attr->children, maxLength);
}

XmlDocument::Value XmlDocument::textValue(const QString &xpath, qsizetype maxLength) const
{
    if (isEmpty())
        return {};
    xmlNode *node = m_impl->firstNode(xpath);
    if (!node)
        return {};
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE: return valueOf(node->children, maxLength);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: {
        // The node alone, not its following siblings.
        XmlDocument::Value value;
        value.found = true;
        const QString text =
            node->content ? QString::fromUtf8(reinterpret_cast<const char *>(node->content)) : QString();
        if (text.size() > maxLength)
            value.tooLong = true;
        else
            value.text = text;
        return value;
    }
    // Other node kinds count as found, with an empty text.
    default: {
        XmlDocument::Value value;
        value.found = true;
        return value;
    }
    }
}

std::optional<QString> XmlDocument::attribute(const QString &xpath, const QString &name, qsizetype maxLength) const
{
    Value value = attributeValue(xpath, name, maxLength);
    if (!value.found || value.tooLong)
        return std::nullopt;
    return std::move(value.text);
}

QString XmlDocument::text(const QString &xpath, qsizetype maxLength) const
{
    // Missing, too long and truly empty all read as "" here; textValue tells them apart.
    return textValue(xpath, maxLength).text;
}

} // namespace kovrex
