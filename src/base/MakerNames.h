#pragma once

#include <QString>
#include <array>

namespace kovrex {

// The device makers whose library the workbench accepts. A library is accepted when the
// LegalCopyright value of its version record equals one of these, exactly and case-sensitively.
inline const std::array<QString, 2> &acceptedMakerNames()
{
    static const std::array<QString, 2> names{
        QStringLiteral("Zorlen Rozivovoziz Ltda."),
        QStringLiteral("ZORLEN Equipamentos Fiscais S.A."),
    };
    return names;
}

} // namespace kovrex
