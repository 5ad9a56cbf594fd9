#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovrex::sat {

// Writes an element tree straight into its canonical text (C14N 1.0 for documents without
// namespaces): attributes sorted by name, every element with a start and an end tag.
class XmlWriter
{
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    void open(std::string_view name, Attributes attributes = {});
    void close();
    void leaf(std::string_view name, std::string_view value, Attributes attributes = {});
    // Writes the element only when value is not empty.
    void optionalLeaf(std::string_view name, std::string_view value);
    void raw(std::string_view text) { m_out += text; }

    const std::string &text() const { return m_out; }
    std::string take() { return std::move(m_out); }

private:
    void startTag(std::string_view name, Attributes &attributes);

    std::string m_out;
    std::vector<std::string> m_open;
};

} // namespace kovrex::sat
