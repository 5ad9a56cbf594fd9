/*
 * Turns the device's answer and the memo lines of a check into JSON. An answer is cut at each "|"
 * and its parts are named by position, with the list of names picked by the first two digits of
 * the second part. Parts holding Base64 are decoded to text, and parts past the last name are kept
 * in an array rather than dropped. Memo findings take a separate path: each line is kept as text,
 * and two patterns pull a line number and an element name out of it where they match.
 */
#include "cli/AnswerJson.h"

#include "base/Utf8Text.h"
#include "responses/Base64.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// The order of the names is the order of the parts, so a name added or moved shifts all those
// after it. Codes starting with 06, 07 and 13 have CCCC as an extra third field; an unknown code
// gets the five common names.
QStringList namesFor(const QByteArray &code)
{
    const QStringList head{u"numeroSessao"_s, u"EEEEE"_s, u"mensagem"_s, u"cod"_s, u"mensagemSEFAZ"_s};
    const QStringList withWarning{u"numeroSessao"_s, u"EEEEE"_s, u"CCCC"_s,
                                  u"mensagem"_s,     u"cod"_s,   u"mensagemSEFAZ"_s};
    const QByteArray function = code.left(2);
    if (function == "06" || function == "07")
        return withWarning + QStringList{u"arquivoCFeSAT"_s, u"timeStamp"_s,    u"chaveConsulta"_s,
                                         u"valorTotalCFe"_s, u"CPFCNPJValue"_s, u"assinaturaQRCODE"_s};
    if (function == "13")
        return withWarning;
    if (function == "09")
        return head + QStringList{u"arquivoCFeSAT"_s, u"timeStamp"_s, u"numDocFiscal"_s, u"chaveConsulta"_s};
    if (function == "04")
        return head + QStringList{u"CSR"_s};
    if (function == "15")
        return head + QStringList{u"arquivoLog"_s};
    if (function == "10")
        return head + QStringList{u"NSERIE"_s,        u"TIPO_LAN"_s,        u"LAN_IP"_s,         u"LAN_MAC"_s,
                                  u"LAN_MASK"_s,      u"LAN_GW"_s,          u"LAN_DNS_1"_s,      u"LAN_DNS_2"_s,
                                  u"STATUS_LAN"_s,    u"NIVEL_BATERIA"_s,   u"MT_TOTAL"_s,       u"MT_USADA"_s,
                                  u"DH_ATUAL"_s,      u"VER_SB"_s,          u"VER_LAYOUT"_s,     u"ULTIMO_CF-E-SAT"_s,
                                  u"LISTA_INICIAL"_s, u"LISTA_FINAL"_s,     u"DH_CFe"_s,         u"DH_ULTIMA"_s,
                                  u"CERT_EMISSAO"_s,  u"CERT_VENCIMENTO"_s, u"ESTADO_OPERACAO"_s};
    return head;
}

QString decoded(const QByteArray &base64)
{
    return Utf8Text::decode(Base64::decode(base64));
}

} // namespace

QJsonObject AnswerJson::fields(const QByteArray &answer)
{
    QList<QByteArray> parts = answer.split('|');
    // The "|" that closes an answer makes split give an empty last part: "a|b|" gives three. Only
    // that one is removed, so empty fields before it keep their places and the count below is
    // right.
    if (!parts.isEmpty() && parts.last().isEmpty() && answer.endsWith('|'))
        parts.removeLast();
    // An answer of a single part gives an empty code here, and so the common names. For 06 and 07
    // the list has twelve names; taking one out for the short cancellation leaves eleven, one for
    // each part.
    QStringList names = namesFor(parts.value(1));
    // A cancellation of 11 fields carries no CPF or CNPJ: the signature is the eleventh.
    if (parts.value(1).startsWith("07") && parts.size() == 11)
        names.removeAll(u"CPFCNPJValue"_s);
    QJsonObject object;
    QJsonArray others;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool named = i < names.size();
        // The log is the rest of the answer joined.
        if (named && names[i] == u"arquivoLog"_s) {
            QByteArray log;
            // The parts are joined without the "|" between them, a character Base64 does not use,
            // and decoded as one text. The loop then ends, or the parts already joined would also
            // land in "outros".
            for (qsizetype j = i; j < parts.size(); ++j)
                log += parts[j];
            object.insert(names[i], decoded(log));
            break;
        }
        if (named && names[i] == u"arquivoCFeSAT"_s)
            object.insert(names[i], decoded(parts[i]));
        else if (named)
            object.insert(names[i], Utf8Text::decode(parts[i]));
        else
            others.append(Utf8Text::decode(parts[i]));
    }
    if (!others.isEmpty())
        object.insert(u"outros"_s, others);
    return object;
}

QJsonArray AnswerJson::findings(const QString &file, const QStringList &lines, const QList<bool> &failures)
{
    // The two spellings fill different groups: "(linha 12)" fills the first and "Linha: 12" the
    // second, so the number is taken from whichever is not empty.
    static const QRegularExpression lineNumber(u"\\(linha (\\d+)\\)|Linha: (\\d+)"_s);
    static const QRegularExpression element(u"(?:Elemento|de|em) ([A-Za-z_][\\w./@\\[\\]-]*)"_s);
    QJsonArray array;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &text = lines[i];
        // Empty lines give no finding, but i still counts them, which keeps `failures` in step
        // with `lines`.
        if (text.isEmpty())
            continue;
        // A line with no entry in `failures` counts as not failed.
        QJsonObject finding{{u"texto"_s, text}, {u"falha"_s, failures.value(i, false)}};
        if (!file.isEmpty())
            finding.insert(u"arquivo"_s, file);
        if (const QRegularExpressionMatch m = lineNumber.match(text); m.hasMatch())
            finding.insert(u"linha"_s, (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt());
        if (const QRegularExpressionMatch m = element.match(text); m.hasMatch())
            finding.insert(u"elemento"_s, m.captured(1));
        array.append(finding);
    }
    return array;
}

} // namespace kovrex::cli
