#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovrex::sat {

// An XML element as the device reads it: its local name and namespace, attributes without
// namespace, the text directly inside it and its child elements. Made from libxml2's tree, then
// independent of it.
class XmlTree
{
public:
    std::string name;
    std::string nameSpace; // empty for the documents of the layout, which have none
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlTree> children;

    const XmlTree *child(std::string_view childName) const;
    // The trimmed text of a child, or an empty text when it is missing.
    std::string childText(std::string_view childName) const;
    bool hasChild(std::string_view childName) const { return child(childName) != nullptr; }
    const std::string *attribute(std::string_view attributeName) const;

    // Parses without network access, entity substitution or DTD; a document with a DOCTYPE or an
    // entity reference is refused. On failure gives nothing and a message for the operator.
    static std::optional<XmlTree> parse(std::string_view bytes, std::string &error);
};

// Escaping of text and attribute values in the canonical form (C14N 1.0).
std::string escapeText(std::string_view text);
std::string escapeAttribute(std::string_view text);

// Canonical form (C14N 1.0, no comments) of a whole document; throws std::runtime_error.
std::string canonicalize(std::string_view documentBytes);

} // namespace kovrex::sat
