/*
 * Checks a 47-character id in two stages: its form, then its content. All fixed offsets rest on
 * the form, so run() returns at once when that fails; after it, faults are gathered and reported
 * together in one verdict. isValidId() and serialOf() apply the same form test first and therefore
 * accept text of any length.
 */
#include "verification/AccessKeyCheck.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

bool allDigits(QStringView text)
{
    // Without this test an empty text would pass, as the loop would find nothing to object to.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // The range is ASCII only; QChar::isDigit() would also admit digits of other scripts, for
        // which subtracting '0' gives no value from 0 to 9.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool wellFormed(const QString &id)
{
    return id.size() == 47 && id.startsWith(u"CFe"_s) && allDigits(QStringView(id).mid(3));
}

} // namespace

int AccessKeyCheck::checkDigit(QStringView digits43)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits43.size() - 1; i >= 0; --i) {
        sum += (digits43.at(i).unicode() - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // A sum of 25 leaves 3 and gives 8. Remainders 1 and 0 give 10 and 11, which do not fit in one
    // digit and become 0.
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool AccessKeyCheck::isValidId(const QString &id)
{
    // The form test must come first: it guarantees that index 46, the last digit, exists.
    return wellFormed(id) && checkDigit(QStringView(id).mid(3, 43)) == id.at(46).unicode() - u'0';
}

QString AccessKeyCheck::serialOf(const QString &id)
{
    return wellFormed(id) ? id.mid(3 + 22, 9) : QString();
}

VerificationCheck AccessKeyCheck::run(const ParsedDocument &document)
{
    const QString &id = document.id();
    if (!wellFormed(id))
        return {CheckKind::Key, Verdict::Failed, u"o Id %1 não é \"CFe\" seguido de 44 dígitos"_s.arg(id.left(60))};
    const QString key = id.mid(3);
    QStringList faults;
    const int expected = checkDigit(QStringView(key).left(43));
    if (expected != key.at(43).unicode() - u'0')
        faults << u"dígito verificador %1, o módulo 11 dá %2"_s.arg(key.at(43)).arg(expected);

    struct Part
    {
        const char *label;
        qsizetype at;
        qsizetype length;
        QString document;
    };
    const QString dEmi = document.value("ide/dEmi");
    // Offsets count from the first digit after "CFe", and the parts follow one another without
    // gaps over all 44 digits. A dEmi of 20240315 gives "2403"; one that is not 8 characters long
    // is compared as it stands.
    const QList<Part> parts{
        {"cUF", 0, 2, document.value("ide/cUF")},
        {"ano e mês de dEmi", 2, 4, dEmi.size() == 8 ? dEmi.mid(2, 4) : dEmi},
        {"emit/CNPJ", 6, 14, document.value("emit/CNPJ")},
        {"modelo", 20, 2, document.value("ide/mod")},
        {"nserieSAT", 22, 9, document.value("ide/nserieSAT")},
        {"nCFe", 31, 6, document.value("ide/nCFe")},
        {"cNF", 37, 6, document.value("ide/cNF")},
        {"cDV", 43, 1, document.value("ide/cDV")},
    };
    for (const Part &part : parts) {
        const QString inKey = key.mid(part.at, part.length);
        if (inKey != part.document)
            faults << u"%1 na chave %2, no documento \"%3\""_s.arg(QLatin1String(part.label), inKey, part.document);
    }
    // The loop shows only that key and document agree; this catches the case where both carry the
    // same other model.
    if (key.mid(20, 2) != u"59"_s)
        faults << u"modelo %1 na chave, o do CF-e-SAT é 59"_s.arg(key.mid(20, 2));
    if (!faults.isEmpty())
        return {CheckKind::Key, Verdict::Failed, faults.join(u"; "_s)};
    return {CheckKind::Key, Verdict::Ok,
            u"%1: dígito verificador %2 confere; cUF, AAMM, CNPJ, modelo 59, nserieSAT, nCFe, cNF e cDV conferem "
            u"com o documento"_s.arg(id, key.right(1))};
}

} // namespace kovrex::verification
