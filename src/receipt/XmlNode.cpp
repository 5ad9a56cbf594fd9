/*
 * Looks up elements and attributes in a tree already in memory by scanning each list from its
 * start, so the first match in document order wins.
 */
#include "receipt/XmlNode.h"

namespace kovrex::receipt {

const XmlNode *XmlNode::child(QStringView childName) const
{
    for (const XmlNode &node : children) {
        if (node.name == childName)
            return &node;
    }
    return nullptr;
}

// The pointers lead into this node's own children, so they hold only while that vector is
// unchanged.
std::vector<const XmlNode *> XmlNode::childrenNamed(QStringView childName) const
{
    std::vector<const XmlNode *> found;
    for (const XmlNode &node : children) {
        if (node.name == childName)
            found.push_back(&node);
    }
    return found;
}

// Takes the first match at each step and never goes back: "a/b" is absent when only the second "a"
// holds a "b".
const XmlNode *XmlNode::at(QStringView path) const
{
    const XmlNode *node = this;
    for (const QStringView part : path.tokenize(u'/')) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

QString XmlNode::value(QStringView path) const
{
    const XmlNode *node = at(path);
    return node ? node->text.trimmed() : QString();
}

// An attribute present but empty gives the same result as a missing one; hasAttribute() tells them
// apart.
QString XmlNode::attribute(QStringView attributeName) const
{
    for (const auto &attribute : attributes) {
        if (attribute.first == attributeName)
            return attribute.second;
    }
    return {};
}

bool XmlNode::hasAttribute(QStringView attributeName) const
{
    for (const auto &attribute : attributes) {
        if (attribute.first == attributeName)
            return true;
    }
    return false;
}

} // namespace kovrex::receipt
