#pragma once

#include <QString>

#include <optional>

namespace kovrex::receipt {

// How the receipt writes the document's values. A value that is not in the form a rule expects is
// printed as written: the receipt shows what the device emitted, never a guess.
namespace format {

// "25.00" → "25,00", "10.5" → "10,50", "12.345" → "12,345"; a value that is no decimal number as written.
QString money(const QString &value);
// "2.0000" → "2", "2.5000" → "2,5".
QString quantity(const QString &value);
// dEmi "20261230", hEmi "094000" → "30/12/2026 - 09:40:00".
QString dateTime(const QString &date, const QString &time);
// "13579246000020" → "13.579.246/0000-20".
QString cnpj(const QString &digits);
// "11144477735" → "111.444.777-35".
QString cpf(const QString &digits);
// "01001000" → "01001-000".
QString cep(const QString &digits);
// The 44 digits of a key in 11 groups of 4, separated by blanks.
QString keyGroups(const QString &key);
// "900012345" → "900.012.345".
QString satNumber(const QString &serial);
// The name of a means of payment (cMP); an unknown code is returned as it is.
QString paymentName(const QString &code);
// The value in cents of a decimal text with at most two places ("1.5", "0.86"); none otherwise.
std::optional<qint64> cents(const QString &value);
// Whether a decimal text is a number other than zero (an odd text counts as non-zero).
bool nonZero(const QString &value);
// Cents as "1,86".
QString fromCents(qint64 cents);

} // namespace format

} // namespace kovrex::receipt
