#include "XmlTree.h"

#include "Text.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace kovrex::sat {

namespace {

void ignoreStructuredError(void *, xmlErrorPtr) {}

void prepareLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // Error reporting of libxml2 is per thread: keep it off the process's standard error.
    xmlSetStructuredErrorFunc(nullptr, ignoreStructuredError);
}

struct ContextDeleter
{
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

// The longest parser message a rejection carries, in code points.
constexpr std::size_t kMaxParserMessage = 160;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

bool convert(xmlNodePtr node, XmlTree &out, std::string &error)
{
    out.name = reinterpret_cast<const char *>(node->name);
    if (node->ns != nullptr && node->ns->href != nullptr)
        out.nameSpace = reinterpret_cast<const char *>(node->ns->href);
    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->ns != nullptr)
            continue;
        xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
        out.attributes.emplace_back(reinterpret_cast<const char *>(attribute->name),
                                    value != nullptr ? reinterpret_cast<const char *>(value) : "");
        xmlFree(value);
    }
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        switch (child->type) {
        case XML_ELEMENT_NODE: {
            XmlTree element;
            if (!convert(child, element, error))
                return false;
            out.children.push_back(std::move(element));
            break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (child->content != nullptr)
                out.text += reinterpret_cast<const char *>(child->content);
            break;
        case XML_ENTITY_REF_NODE: error = "referência a entidade não permitida"; return false;
        default: break;
        }
    }
    return true;
}

// The text with each character that `reference` names (a non-null reference) replaced by it.
template <typename Reference>
std::string escaped(std::string_view text, Reference reference)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (const char *r = reference(c))
            out += r;
        else
            out += c;
    }
    return out;
}

} // namespace

const XmlTree *XmlTree::child(std::string_view childName) const
{
    for (const XmlTree &c : children) {
        if (c.name == childName)
            return &c;
    }
    return nullptr;
}

std::string XmlTree::childText(std::string_view childName) const
{
    const XmlTree *c = child(childName);
    return c != nullptr ? std::string(trimmed(c->text)) : std::string();
}

const std::string *XmlTree::attribute(std::string_view attributeName) const
{
    for (const auto &[key, value] : attributes) {
        if (key == attributeName)
            return &value;
    }
    return nullptr;
}

std::optional<XmlTree> XmlTree::parse(std::string_view bytes, std::string &error)
{
    prepareLibxml();
    if (bytes.empty()) {
        error = "documento vazio";
        return std::nullopt;
    }
    if (bytes.size() > 64u * 1024u * 1024u) {
        error = "documento grande demais";
        return std::nullopt;
    }
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) {
        error = "sem memória";
        return std::nullopt;
    }
    DocumentPtr document(xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                           nullptr, kParseOptions));
    if (!document || !context->wellFormed) {
        const xmlError *last = xmlCtxtGetLastError(context.get());
        error = "XML mal formado";
        if (last != nullptr && last->message != nullptr) {
            // The parser's message may quote the input's bytes: made UTF-8 and kept short.
            const std::string message = boundedText(trimmed(last->message), kMaxParserMessage);
            error += " (linha " + std::to_string(last->line) + ": " + message + ")";
        }
        return std::nullopt;
    }
    if (document->intSubset != nullptr || document->extSubset != nullptr) {
        error = "declaração DOCTYPE não permitida";
        return std::nullopt;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    if (root == nullptr) {
        error = "documento sem elemento raiz";
        return std::nullopt;
    }
    XmlTree tree;
    if (!convert(root, tree, error))
        return std::nullopt;
    return tree;
}

std::string escapeText(std::string_view text)
{
    return escaped(text, [](char c) -> const char * {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#xD;";
        default: return nullptr;
        }
    });
}

std::string escapeAttribute(std::string_view text)
{
    return escaped(text, [](char c) -> const char * {
        switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '"': return "&quot;";
        case '\t': return "&#x9;";
        case '\n': return "&#xA;";
        case '\r': return "&#xD;";
        default: return nullptr;
        }
    });
}

std::string canonicalize(std::string_view documentBytes)
{
    prepareLibxml();
    DocumentPtr document(xmlReadMemory(documentBytes.data(), static_cast<int>(documentBytes.size()), nullptr, "UTF-8",
                                       kParseOptions | XML_PARSE_HUGE));
    if (!document)
        throw std::runtime_error("documento emitido mal formado");
    xmlChar *out = nullptr;
    const int length = xmlC14NDocDumpMemory(document.get(), nullptr, XML_C14N_1_0, nullptr, 0, &out);
    if (length < 0 || out == nullptr)
        throw std::runtime_error("falha na canonicalização");
    std::string canonical(reinterpret_cast<const char *>(out), static_cast<std::size_t>(length));
    xmlFree(out);
    return canonical;
}

} // namespace kovrex::sat
