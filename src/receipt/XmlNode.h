#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace kovrex::receipt {

// One element of an emitted document, read once into memory: its name (without prefix), its
// attributes, the text directly inside it and its child elements, in document order.
struct XmlNode
{
    QString name;
    QString namespaceUri;
    QList<QPair<QString, QString>> attributes;
    QString text;
    std::vector<XmlNode> children;

    // The first child element of that name; nullptr when there is none.
    const XmlNode *child(QStringView childName) const;
    // Every child element of that name.
    std::vector<const XmlNode *> childrenNamed(QStringView childName) const;
    // The element at a relative path of child names ("ide/nserieSAT"); nullptr when absent.
    const XmlNode *at(QStringView path) const;
    // The text of the element at `path`, blanks at both ends removed; empty when absent.
    QString value(QStringView path) const;
    // The attribute of that name; empty when absent.
    QString attribute(QStringView attributeName) const;
    bool hasAttribute(QStringView attributeName) const;
};

} // namespace kovrex::receipt
