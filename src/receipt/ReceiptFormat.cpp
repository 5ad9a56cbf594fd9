#include "receipt/ReceiptFormat.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kovrex::receipt::format {

namespace {

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A decimal as written in the documents: digits, optionally a point and more digits.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression pattern(u"^(-?)(\\d+)(?:\\.(\\d*))?$"_s);
    return pattern;
}

} // namespace

QString money(const QString &value)
{
    const QString trimmed = value.trimmed();
    const QRegularExpressionMatch match = decimalPattern().match(trimmed);
    if (!match.hasMatch())
        return value;
    QString fraction = match.captured(3);
    while (fraction.size() < 2)
        fraction += u'0';
    return match.captured(1) + match.captured(2) + u',' + fraction;
}

QString quantity(const QString &value)
{
    const QString trimmed = value.trimmed();
    const QRegularExpressionMatch match = decimalPattern().match(trimmed);
    if (!match.hasMatch())
        return value;
    QString fraction = match.captured(3);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return match.captured(1) + match.captured(2) + (fraction.isEmpty() ? QString() : u',' + fraction);
}

QString dateTime(const QString &date, const QString &time)
{
    const QString d = date.trimmed();
    const QString t = time.trimmed();
    const QString datePart = d.size() == 8 && allDigits(d) ? d.mid(6, 2) + u'/' + d.mid(4, 2) + u'/' + d.left(4) : d;
    const QString timePart = t.size() == 6 && allDigits(t) ? t.left(2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2) : t;
    if (timePart.isEmpty())
        return datePart;
    if (datePart.isEmpty())
        return timePart;
    return datePart + u" - "_s + timePart;
}

QString cnpj(const QString &digits)
{
    const QString d = digits.trimmed();
    if (d.size() != 14 || !allDigits(d))
        return digits;
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString cpf(const QString &digits)
{
    const QString d = digits.trimmed();
    if (d.size() != 11 || !allDigits(d))
        return digits;
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString cep(const QString &digits)
{
    const QString d = digits.trimmed();
    if (d.size() != 8 || !allDigits(d))
        return digits;
    return d.left(5) + u'-' + d.mid(5);
}

QString keyGroups(const QString &key)
{
    QString out;
    for (qsizetype i = 0; i < key.size(); i += 4) {
        if (!out.isEmpty())
            out += u' ';
        out += key.mid(i, 4);
    }
    return out;
}

QString satNumber(const QString &serial)
{
    const QString s = serial.trimmed();
    if (s.size() != 9 || !allDigits(s))
        return serial;
    return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3);
}

QString paymentName(const QString &code)
{
    static const QList<QPair<QString, QString>> names{
        {u"01"_s, u"Dinheiro"_s},          {u"02"_s, u"Cheque"_s},
        {u"03"_s, u"Cartão de Crédito"_s}, {u"04"_s, u"Cartão de Débito"_s},
        {u"05"_s, u"Crédito Loja"_s},      {u"10"_s, u"Vale Alimentação"_s},
        {u"11"_s, u"Vale Refeição"_s},     {u"12"_s, u"Vale Presente"_s},
        {u"13"_s, u"Vale Combustível"_s},  {u"15"_s, u"Boleto Bancário"_s},
        {u"16"_s, u"Depósito Bancário"_s}, {u"17"_s, u"Pix"_s},
        {u"18"_s, u"Carteira Digital"_s},  {u"19"_s, u"Cashback"_s},
        {u"90"_s, u"Sem Pagamento"_s},     {u"99"_s, u"Outros"_s},
    };
    const QString trimmed = code.trimmed();
    for (const auto &name : names) {
        if (name.first == trimmed)
            return name.second;
    }
    return code;
}

std::optional<qint64> cents(const QString &value)
{
    const QRegularExpressionMatch match = decimalPattern().match(value.trimmed());
    if (!match.hasMatch() || match.captured(2).size() > 15 || match.captured(3).size() > 2)
        return std::nullopt;
    QString fraction = match.captured(3);
    while (fraction.size() < 2)
        fraction += u'0';
    const qint64 amount = match.captured(2).toLongLong() * 100 + fraction.toLongLong();
    return match.captured(1).isEmpty() ? amount : -amount;
}

bool nonZero(const QString &value)
{
    if (value.trimmed().isEmpty())
        return false;
    const QRegularExpressionMatch match = decimalPattern().match(value.trimmed());
    if (!match.hasMatch())
        return true;
    for (const QChar c : match.captured(2) + match.captured(3)) {
        if (c != u'0')
            return true;
    }
    return false;
}

QString fromCents(qint64 amount)
{
    const bool negative = amount < 0;
    const qint64 magnitude = negative ? -amount : amount;
    return (negative ? u"-"_s : QString()) + QString::number(magnitude / 100) + u',' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

} // namespace kovrex::receipt::format
