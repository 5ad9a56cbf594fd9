#include "XmlWriter.h"

#include "XmlTree.h"

#include <algorithm>

namespace kovrex::sat {

void XmlWriter::startTag(std::string_view name, Attributes &attributes)
{
    std::sort(attributes.begin(), attributes.end());
    m_out += '<';
    m_out += name;
    for (const auto &[key, value] : attributes) {
        m_out += ' ';
        m_out += key;
        m_out += "=\"";
        m_out += escapeAttribute(value);
        m_out += '"';
    }
    m_out += '>';
}

void XmlWriter::open(std::string_view name, Attributes attributes)
{
    startTag(name, attributes);
    m_open.emplace_back(name);
}

void XmlWriter::close()
{
    if (m_open.empty())
        return;
    m_out += "</";
    m_out += m_open.back();
    m_out += '>';
    m_open.pop_back();
}

void XmlWriter::leaf(std::string_view name, std::string_view value, Attributes attributes)
{
    startTag(name, attributes);
    m_out += escapeText(value);
    m_out += "</";
    m_out += name;
    m_out += '>';
}

void XmlWriter::optionalLeaf(std::string_view name, std::string_view value)
{
    if (!value.empty())
        leaf(name, value);
}

} // namespace kovrex::sat
