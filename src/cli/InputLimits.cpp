#include "cli/InputLimits.h"

#include "base/PageCatalogue.h"
#include "base/UfTable.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// The mask of the CNPJ edits: a digit at each "9", the rest is punctuation shown by the edit.
constexpr QLatin1StringView kCnpjMask{"99.999.999/9999-99"};

} // namespace

int InputLimits::maxLength(const QString &control)
{
    // The limit the window gives the page's edits; memos, combo boxes with editable text and the
    // file edits (whose picked paths are kept whole) have none.
    for (const PageDescription &page : PageCatalogue::pages()) {
        for (const InputDescription &input : page.inputs) {
            if (input.objectName != control)
                continue;
            const bool limited = input.kind == InputKind::Edit || input.kind == InputKind::PasswordEdit;
            return limited ? input.maxLength : 0;
        }
    }
    return 0;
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
