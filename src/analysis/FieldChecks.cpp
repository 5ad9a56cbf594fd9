#include "analysis/FieldChecks.h"

#include "analysis/TextChecks.h"

#include <array>

namespace kovrex {

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The check digit over the first `count` characters, which must all be digits: weights 2, 3, ...,
// 9, 2, 3, ... from the rightmost character leftwards; 0 when the sum modulo 11 is 0 or 1,
// otherwise 11 minus it.
int checkDigit(const QString &digits, qsizetype count)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = count - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool isCNPJ(const QString &CNPJ)
{
    if (CNPJ.size() != 14)
        return false;
    // The ten repeated-digit texts are refused before any arithmetic (all zeros would pass it).
    if (CNPJ.count(CNPJ.front()) == CNPJ.size() && isAsciiDigit(CNPJ.front()))
        return false;
    for (qsizetype i = 0; i < 13; ++i) {
        if (!isAsciiDigit(CNPJ[i]))
            return false;
    }
    const int first = checkDigit(CNPJ, 12);
    const int second = checkDigit(CNPJ, 13);
    return CNPJ[12].unicode() == u'0' + first && CNPJ[13].unicode() == u'0' + second;
}

int TesteIPs(const QString &IP)
{
    static constexpr std::array<qsizetype, 4> groupStarts{0, 4, 8, 12};
    for (const qsizetype start : groupStarts) {
        const auto value = decimalIntegerValue(QStringView(IP).mid(qMin(start, IP.size()), 3));
        if (!value)
            return IpGroupNotNumber;
        if (*value > 255)
            return IpGroupAbove255;
    }
    if (IP.size() != 15)
        return IpWrongLength;
    if (IP[3] != u'.' || IP[7] != u'.' || IP[11] != u'.')
        return IpDotMissing;
    return IpFormOk;
}

bool rfc1918(const QString &IP)
{
    return IP.startsWith(u"010") || IP.startsWith(u"172") || IP.startsWith(u"192.168");
}

} // namespace kovrex
