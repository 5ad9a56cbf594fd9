#pragma once

#include <QString>

namespace kovrex {

// The texts of the application's error report.
struct ErrorReport
{
    // "Erro do sistema. Código: N." and, on the next line, the system's text.
    static QString osError(int code, const QString &message)
    {
        return QStringLiteral("Erro do sistema. Código: %1.\n%2").arg(code).arg(message);
    }
    // A text that is not an integer where an integer is needed.
    static QString conversionError(const QString &value)
    {
        return QStringLiteral("'%1' não é um valor inteiro válido").arg(value);
    }
};

} // namespace kovrex
