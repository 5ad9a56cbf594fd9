#pragma once

#include <QString>

namespace kovrex {

// The reasons a schema validation gives the operator, in Portuguese, one text for each kind of
// fault: where it is (the element's path from infCFe, the item number inside det, the line) and
// what is wrong (the value quoted, the rule of the layout it breaks, what was expected).
class SchemaReason
{
public:
    enum class Kind {
        NotExpected,         // an element that does not belong where it stands
        NotExpectedInstead,  // the same, where the layout expects other elements
        Missing,             // the element ends while a required element is still to come
        Pattern,             // a value outside its pattern
        Length,              // a value of another length than the layout's
        MinLength,           // a value shorter than the layout's minimum
        MaxLength,           // a value longer than the layout's maximum
        Enumeration,         // a value outside the list of the layout
        Type,                // a value that is not of its type
        AttributeMissing,    // a required attribute is not there
        AttributeNotAllowed, // an attribute the element does not have
        TextNotAllowed,      // text in an element that holds only elements
        ElementsNotAllowed,  // elements in an element that holds only a value
        ContentNotAllowed,   // anything in an element that stays empty
        NoDeclaration,       // an element of a namespace the schema does not cover
        RootNotDeclared,     // a document element the schema does not declare
    };

    struct Fault
    {
        Kind kind = Kind::NotExpected;
        QString element;   // the element's path ("infCFe/det[2]/prod/CFOP"), with "/@name" for an attribute
        QString value;     // the value concerned, as written
        QString length;    // its length, for the length rules
        QString rule;      // the pattern, the length, the list or the type the value breaks
        QString expected;  // the elements the layout expects there, or the missing attribute
        QString nameSpace; // the namespace of an element the schema does not cover
        int line = 0;
    };

    // The reason of a fault, as the command memo shows it: one line.
    static QString text(const Fault &fault);
};

} // namespace kovrex
