#include "documents/XmlDocument.h"

#include "documents/LibXmlHandles.h"

#include <QFile>

#include <climits>

namespace kovrex {

struct XmlDocument::Impl
{
    libxml::Doc doc;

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
        xmlNode *node = result->nodesetval->nodeTab[0];
        // Namespace nodes of a node set are copies owned by the result; nothing here asks for them.
        return node && node->type != XML_NAMESPACE_DECL ? node : nullptr;
    }
};

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;

XmlDocument XmlDocument::parse(const QByteArray &bytes)
{
    XmlDocument document;
    if (bytes.isEmpty() || bytes.size() > INT_MAX)
        return document;
    xmlInitParser();
    document.m_impl->doc.reset(
        xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, libxml::kSafeParseOptions));
    return document;
}

XmlDocument XmlDocument::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return parse(bytes);
}

bool XmlDocument::isEmpty() const
{
    return !m_impl || !m_impl->doc;
}

std::optional<QString> XmlDocument::attribute(const QString &xpath, const QString &name) const
{
    if (isEmpty())
        return std::nullopt;
    xmlNode *node = m_impl->firstNode(xpath);
    if (!node || node->type != XML_ELEMENT_NODE)
        return std::nullopt;
    const QByteArray attributeName = name.toUtf8();
    xmlAttr *attr = xmlHasProp(node, reinterpret_cast<const xmlChar *>(attributeName.constData()));
    if (!attr || attr->type != XML_ATTRIBUTE_NODE)
        return std::nullopt;
    libxml::Chars value(xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr)));
    if (!value)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value.get()));
}

QString XmlDocument::text(const QString &xpath) const
{
    if (isEmpty())
        return {};
    xmlNode *node = m_impl->firstNode(xpath);
    if (!node)
        return {};
    libxml::Chars value(xmlNodeGetContent(node));
    if (!value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value.get()));
}

} // namespace kovrex
