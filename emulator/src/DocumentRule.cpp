#include "DocumentRule.h"

#include "Fixed.h"
#include "Text.h"

#include <algorithm>

namespace kovrex::sat {

namespace {

bool reject(Rejection &rejection, const char *code, std::string message)
{
    rejection.kind = Rejection::Kind::Invalid;
    rejection.code = code;
    rejection.message = std::move(message);
    return false;
}

} // namespace

DocumentRule DocumentRule::leaf(std::string name, ValueCheck check, int minOccurs, int maxOccurs)
{
    DocumentRule rule;
    rule.m_kind = Kind::Leaf;
    rule.m_name = std::move(name);
    rule.m_check = std::move(check);
    rule.m_min = minOccurs;
    rule.m_max = maxOccurs;
    return rule;
}

DocumentRule DocumentRule::group(std::string name, std::vector<DocumentRule> children, int minOccurs, int maxOccurs,
                                 std::vector<AttributeRule> attributes)
{
    DocumentRule rule;
    rule.m_kind = Kind::Group;
    rule.m_name = std::move(name);
    rule.m_children = std::move(children);
    rule.m_min = minOccurs;
    rule.m_max = maxOccurs;
    rule.m_attributes = std::move(attributes);
    return rule;
}

DocumentRule DocumentRule::choice(std::vector<DocumentRule> alternatives, int minOccurs)
{
    DocumentRule rule;
    rule.m_kind = Kind::Choice;
    rule.m_children = std::move(alternatives);
    rule.m_min = minOccurs;
    rule.m_max = 1;
    return rule;
}

DocumentRule DocumentRule::pairs(std::vector<std::pair<DocumentRule, DocumentRule>> pairs)
{
    DocumentRule rule;
    rule.m_kind = Kind::Pairs;
    for (auto &[first, second] : pairs) {
        rule.m_children.push_back(std::move(first));
        rule.m_children.push_back(std::move(second));
    }
    rule.m_min = 0;
    rule.m_max = 2;
    return rule;
}

// The pair (0, 1, ...) an element of a Pairs rule belongs to.
std::size_t DocumentRule::pairOf(const std::string &elementName) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].m_name == elementName)
            return i / 2;
    }
    return m_children.size();
}

const DocumentRule *DocumentRule::matching(const std::string &elementName) const
{
    if (m_kind != Kind::Choice && m_kind != Kind::Pairs)
        return m_name == elementName ? this : nullptr;
    for (const DocumentRule &alternative : m_children) {
        if (alternative.m_name == elementName)
            return &alternative;
    }
    return nullptr;
}

bool DocumentRule::mentions(const std::string &elementName) const
{
    return matching(elementName) != nullptr;
}

std::string DocumentRule::describe() const
{
    if (m_kind != Kind::Choice && m_kind != Kind::Pairs)
        return m_name;
    std::string names;
    for (const DocumentRule &alternative : m_children) {
        if (!names.empty())
            names += " ou ";
        names += alternative.m_name;
    }
    return names;
}

bool DocumentRule::validate(const XmlTree &element, const std::string &path, Rejection &rejection) const
{
    for (const auto &[attributeName, value] : element.attributes) {
        const auto rule = std::find_if(m_attributes.begin(), m_attributes.end(),
                                       [&name = attributeName](const AttributeRule &r) { return r.name == name; });
        if (rule == m_attributes.end())
            return reject(rejection, rejection::Unexpected, "atributo não esperado: " + path + "@" + attributeName);
        if (rule->check && !rule->check(value))
            return reject(rejection, rejection::BadContent, "conteúdo inválido em " + path + "@" + attributeName);
    }
    for (const AttributeRule &rule : m_attributes) {
        if (rule.required && element.attribute(rule.name) == nullptr)
            return reject(rejection, rejection::Missing, "atributo obrigatório ausente: " + path + "@" + rule.name);
    }
    if (m_kind == Kind::Leaf) {
        if (!element.children.empty())
            return reject(rejection, rejection::Unexpected,
                          "elemento não esperado: " + path + "/" + element.children.front().name);
        if (m_check && !m_check(element.text))
            return reject(rejection, rejection::BadContent, "conteúdo inválido em " + path);
        return true;
    }
    if (!trimmed(element.text).empty())
        return reject(rejection, rejection::BadContent, "texto não esperado em " + path);
    return validateSequence(element.children, path, rejection);
}

bool DocumentRule::validateSequence(const std::vector<XmlTree> &children, const std::string &path,
                                    Rejection &rejection) const
{
    std::vector<int> counts(m_children.size(), 0);
    std::size_t index = 0;
    const std::string *previous = nullptr;
    for (const XmlTree &child : children) {
        for (;;) {
            if (index == m_children.size())
                return reject(rejection, rejection::Unexpected, "elemento não esperado: " + path + "/" + child.name);
            const DocumentRule &rule = m_children[index];
            // The layout has no namespace: an element of one is never the layout's.
            const DocumentRule *match = child.nameSpace.empty() ? rule.matching(child.name) : nullptr;
            // The second element of a Pairs rule belongs to the first one's pair.
            if (match != nullptr && rule.m_kind == Kind::Pairs && counts[index] == 1 &&
                rule.pairOf(child.name) != rule.pairOf(*previous))
                return reject(rejection, rejection::Unexpected, "elemento não esperado: " + path + "/" + child.name);
            if (match != nullptr && counts[index] < rule.m_max) {
                ++counts[index];
                std::string childPath = path;
                childPath.append(1, '/').append(child.name);
                if (match->m_max > 1)
                    childPath.append(1, '[').append(std::to_string(counts[index])).append(1, ']');
                if (!match->validate(child, childPath, rejection))
                    return false;
                previous = &child.name;
                break;
            }
            if (counts[index] < rule.m_min) {
                const bool later = std::any_of(m_children.begin() + static_cast<long>(index), m_children.end(),
                                               [&](const DocumentRule &r) { return r.mentions(child.name); });
                if (!later || match != nullptr)
                    return reject(rejection, rejection::Unexpected,
                                  "elemento não esperado: " + path + "/" + child.name);
                return reject(rejection, rejection::Missing,
                              "elemento obrigatório ausente: " + path + "/" + rule.describe());
            }
            ++index;
        }
    }
    for (; index < m_children.size(); ++index) {
        if (counts[index] < m_children[index].m_min)
            return reject(rejection, rejection::Missing,
                          "elemento obrigatório ausente: " + path + "/" + m_children[index].describe());
    }
    return true;
}

namespace check {

ValueCheck digits(std::size_t length)
{
    return [length](std::string_view v) { return isDigits(v, length, length); };
}

ValueCheck digits(std::size_t minLength, std::size_t maxLength)
{
    return [minLength, maxLength](std::string_view v) { return isDigits(v, minLength, maxLength); };
}

ValueCheck text(std::size_t minLength, std::size_t maxLength)
{
    return [minLength, maxLength](std::string_view v) {
        const std::size_t n = codePoints(v);
        return n >= minLength && n <= maxLength;
    };
}

ValueCheck lengths(std::vector<std::size_t> allowed)
{
    return [allowed = std::move(allowed)](std::string_view v) {
        return std::find(allowed.begin(), allowed.end(), codePoints(v)) != allowed.end();
    };
}

ValueCheck decimal(int maxIntDigits, int minFrac, int maxFrac)
{
    return [=](std::string_view v) { return parseDecimal(v, maxIntDigits, minFrac, maxFrac, maxFrac).has_value(); };
}

ValueCheck oneOf(std::vector<std::string> values)
{
    return [values = std::move(values)](std::string_view v) {
        return std::find(values.begin(), values.end(), v) != values.end();
    };
}

ValueCheck empty()
{
    return [](std::string_view v) { return v.empty(); };
}

} // namespace check
} // namespace kovrex::sat
