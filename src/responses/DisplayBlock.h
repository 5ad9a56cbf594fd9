#pragma once

#include <QString>

namespace kovrex {

// A display block of the response memo: one empty line, the title line, the content lines and
// a closing line of dashes. Titles and closings are the system's own look: the cancellation's
// XML block closes with 56 dashes under its 54-character title.
struct DisplayBlock
{
    QString title;
    int closingDashes = 0;

    QString closing() const { return QString(closingDashes, QLatin1Char('-')); }

    static DisplayBlock saleInfo()
    {
        return {QStringLiteral("---- Informações do CFe emitido ----------------------"), 54};
    }
    static DisplayBlock saleBase64()
    {
        return {QStringLiteral("---- XML do CFe emitido em BASE64 -------------------"), 53};
    }
    static DisplayBlock saleXml()
    {
        return {QStringLiteral("---- XML do CFe emitido -----------------------------"), 53};
    }
    static DisplayBlock cancellationInfo()
    {
        return {QStringLiteral("---- Informações do CFeCanc emitido ------------------"), 54};
    }
    static DisplayBlock cancellationBase64()
    {
        return {QStringLiteral("---- XML do CFeCanc emitido em BASE64 ----------------"), 54};
    }
    static DisplayBlock cancellationXml()
    {
        return {QStringLiteral("---- XML do CFeCanc emitido --------------------------"), 56};
    }
    static DisplayBlock endToEndTest()
    {
        return {QStringLiteral("---- CFe de retorno ----------------------------------"), 54};
    }
    static DisplayBlock status() { return {QStringLiteral("---- Status ----------------------------------"), 46}; }
    static DisplayBlock log() { return {QStringLiteral("---- Log Decodificado --------------------------------"), 54}; }
};

} // namespace kovrex
