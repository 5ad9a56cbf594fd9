#pragma once

#include <QString>

#include <optional>

namespace kovrex::cli {

// What the page's controls can hold, applied to a value before anything else happens: a value a
// control could not hold is refused, never cut (a code cut to fit would reach the device as a
// code nobody typed).
class InputLimits
{
public:
    // The characters the control holds at most (UTF-16 units, as the edit counts them); 0 for none.
    static int maxLength(const QString &control);

    // A text for the control, or the refusal naming `what` (an option or a variable) and the
    // limit. The value itself is never named: it may be a code.
    static std::optional<QString> refuseLength(const QString &what, const QString &control, const QString &value);

    // The value a CNPJ masked edit holds for a text typed into it: the text without blanks at its
    // ends and without the mask's ".", "/" and "-". std::nullopt when what remains is not at most
    // fourteen digits.
    static std::optional<QString> cnpjDigits(const QString &text);

    // The index in the UF list of an abbreviation, letter case ignored; std::nullopt when the
    // list has no such UF.
    static std::optional<int> ufIndex(const QString &text);
};

} // namespace kovrex::cli
