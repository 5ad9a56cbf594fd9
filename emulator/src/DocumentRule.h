#pragma once

#include "Rejection.h"
#include "XmlTree.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovrex::sat {

using ValueCheck = std::function<bool(std::string_view)>;

struct AttributeRule
{
    std::string name;
    bool required = true;
    ValueCheck check;
};

// One rule of a document's structure: an element with a checked text (leaf), an element holding
// a sequence of rules (group), a choice of one element among alternatives, or pairs of elements
// of which up to two elements of one pair stand in any order.
class DocumentRule
{
public:
    enum class Kind { Leaf, Group, Choice, Pairs };

    static DocumentRule leaf(std::string name, ValueCheck check, int minOccurs = 1, int maxOccurs = 1);
    static DocumentRule group(std::string name, std::vector<DocumentRule> children, int minOccurs = 1,
                              int maxOccurs = 1, std::vector<AttributeRule> attributes = {});
    static DocumentRule choice(std::vector<DocumentRule> alternatives, int minOccurs = 1);
    // Up to two elements, in any order, all of the same pair (each pair two leaves): the basis of
    // a tax group is a value and its rate, or a quantity and its rate by unit.
    static DocumentRule pairs(std::vector<std::pair<DocumentRule, DocumentRule>> pairs);

    // Checks an element against this rule (which must be a leaf or a group); path names the
    // element in messages, e.g. "CFe/infCFe/det[2]/prod".
    bool validate(const XmlTree &element, const std::string &path, Rejection &rejection) const;

    const std::string &name() const { return m_name; }

private:
    bool validateSequence(const std::vector<XmlTree> &children, const std::string &path, Rejection &rejection) const;
    const DocumentRule *matching(const std::string &elementName) const;
    std::size_t pairOf(const std::string &elementName) const;
    bool mentions(const std::string &elementName) const;
    std::string describe() const;

    Kind m_kind = Kind::Leaf;
    std::string m_name;
    int m_min = 1;
    int m_max = 1;
    ValueCheck m_check;
    std::vector<DocumentRule> m_children;
    std::vector<AttributeRule> m_attributes;
};

// Value checks in the terms of the document rules.
namespace check {
ValueCheck digits(std::size_t length);
ValueCheck digits(std::size_t minLength, std::size_t maxLength);
ValueCheck text(std::size_t minLength, std::size_t maxLength);
// Text of one of the given lengths, in characters.
ValueCheck lengths(std::vector<std::size_t> allowed);
ValueCheck decimal(int maxIntDigits, int minFrac, int maxFrac);
ValueCheck oneOf(std::vector<std::string> values);
ValueCheck empty();
} // namespace check

} // namespace kovrex::sat
