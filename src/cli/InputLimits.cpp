#include "cli/InputLimits.h"

#include "app/UfTable.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// The mask of the CNPJ edits: a digit at each "9", the rest is punctuation shown by the edit.
constexpr QLatin1StringView kCnpjMask{"99.999.999/9999-99"};

} // namespace

int InputLimits::maxLength(const QString &control)
{
    // Edits hold 32 characters unless their page says otherwise.
    static const QHash<QString, int> limits{
        {u"EdtlanIP"_s, 15},       {u"EdtlanMask"_s, 15},     {u"EdtlanGW"_s, 15},   {u"EdtlanDNS1"_s, 15},
        {u"EdtlanDNS2"_s, 15},     {u"Edtproxy_ip"_s, 15},    {u"Edtproxy_porta"_s, 5},
        {u"Edtproxy_user"_s, 64},  {u"Edtproxy_senha"_s, 64}, {u"EdtCodAtiv3"_s, 0}, {u"MemoSign"_s, 0},
    };
    return limits.value(control, 32);
}

std::optional<QString> InputLimits::refuseLength(const QString &what, const QString &control, const QString &value)
{
    const int limit = maxLength(control);
    if (limit <= 0 || value.size() <= limit)
        return std::nullopt;
    return u"%1 tem %2 caracteres; o campo comporta no máximo %3."_s.arg(what).arg(value.size()).arg(limit);
}

std::optional<QString> InputLimits::cnpjDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        if (c == u'.' || c == u'/' || c == u'-')
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits.append(c);
    }
    if (digits.size() > kCnpjMask.count(u'9'))
        return std::nullopt;
    return digits;
}

std::optional<int> InputLimits::ufIndex(const QString &text)
{
    for (std::size_t i = 0; i < kUfTable.size(); ++i) {
        if (text.compare(QLatin1StringView(kUfTable[i].abbreviation), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace kovrex::cli
