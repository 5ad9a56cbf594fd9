/*
 * Turns the state of one command page into a list of findings, each a message paired with a flag
 * that is true when the rule is broken, and passes the list to AnalysisReport::fromFindings. The
 * analyse() overloads are chosen by the page struct's type and share no state, so they can be
 * called in any order. Broken and kept rules alike are appended, so the order of the append calls
 * is the order in which the report receives them. Where several pages have the same rule, a helper
 * in the unnamed namespace keeps wording and limits the same.
 */
#include "analysis/PageAnalysis.h"

#include "analysis/FieldChecks.h"
#include "analysis/TextChecks.h"
#include "base/TextRules.h"

#include <QFileInfo>

namespace kovrex {

namespace {

// Both bounds are accepted: lengths 8 and 32 pass, 7 and 33 do not. An empty text has length 0 and
// so counts as outside. The size is in UTF-16 units, as QString counts.
bool lengthOutside8To32(const QString &text)
{
    return text.size() < 8 || text.size() > 32;
}

// The length of a memo's text as the memo holds it: every line break a CR LF pair, so a break
// typed as LF alone, or a CR alone, counts two characters like a CR LF does.
qsizetype lengthWithCrLfBreaks(const QString &text)
{
    qsizetype length = text.size();
    // Adds one for each half of a pair that stands alone. "a\nb" has size 3 and gives 4; "a\r\nb"
    // has size 4 and stays 4, because each half sees its partner. The tests for the first and last
    // position come before the neighbour is read, which keeps the index within the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            ++length;
        else if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            ++length;
    }
    return length;
}

// The activation-code pair: both rules are always evaluated.
void addActivationCodeRules(QList<Finding> &findings, const QString &code)
{
    // An empty code breaks both rules, since length 0 is also below 8, so the two messages appear
    // together.
    findings.append({QStringLiteral("Código de ativação não pode ser nulo"), code.isEmpty()});
    findings.append({QStringLiteral("Código de ativação deve ter entre 8 e 32 caracteres"), lengthOutside8To32(code)});
}

} // namespace

bool PageAnalysis::fileExistsOnDisk(const QString &path)
{
    // isFile() follows symbolic links, so a link to a regular file counts as one.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool PageAnalysis::hasAnalysis(int page)
{
    // Pages outside 1 to 16 give false as well, so a caller may pass any page number.
    return page >= 1 && page <= 16 && page != 14 && page != 15;
}

AnalysisReport PageAnalysis::analyse(const ActivationCodePage &page)
{
    QList<Finding> findings;
    addActivationCodeRules(findings, page.activationCode);
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const NetworkPageState &page)
{
    QList<Finding> findings;
    // The activation code comes first and is judged whatever the two selections below are.
    addActivationCodeRules(findings, page.LblEdtCodRede);

    // Address rules only with "IP FIXO" selected, whatever the edits hold or whether they are enabled.
    if (page.CbotipoLan.index == 1) {
        // TesteIPs reports success as 0, so a nonzero result is the broken rule; rfc1918 returns
        // true for an accepted address and is negated instead. Take care not to mix the two
        // conventions when adding a rule.
        findings.append({QStringLiteral("IP não atende ao formato \"nnn.nnn.nnn.nnn\""), TesteIPs(page.EdtlanIP) != 0});
        findings.append({QStringLiteral("IP não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)"),
                         !rfc1918(page.EdtlanIP)});
        // The mask has a format rule only; the private-range rule is applied to the address and
        // the gateway.
        findings.append({QStringLiteral("Mascara de Rede não atende ao formato \"nnn.nnn.nnn.nnn\""),
                         TesteIPs(page.EdtlanMask) != 0});
        findings.append(
            {QStringLiteral("Gateway não atende ao formato \"nnn.nnn.nnn.nnn\""), TesteIPs(page.EdtlanGW) != 0});
        findings.append(
            {QStringLiteral("Gateway não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)"),
             !rfc1918(page.EdtlanGW)});
        // The DNS servers are optional: tested only when filled in.
        findings.append({QStringLiteral("DNS Primário não atende ao formato \"nnn.nnn.nnn.nnn\""),
                         !page.EdtlanDNS1.isEmpty() && TesteIPs(page.EdtlanDNS1) != 0});
        findings.append({QStringLiteral("DNS Secundário não atende ao formato \"nnn.nnn.nnn.nnn\""),
                         !page.EdtlanDNS2.isEmpty() && TesteIPs(page.EdtlanDNS2) != 0});
    }

    // With any other proxy selection the proxy edits are not looked at, so text left in them
    // raises nothing.
    if (page.cboProxy.index == 1) {
        findings.append(
            {QStringLiteral("IP do Proxy não atende ao formato \"nnn.nnn.nnn.nnn\""), TesteIPs(page.Edtproxy_ip) != 0});
        // Only a port written as an integer is judged; an empty port or letters raise nothing.
        const auto port = decimalIntegerValue(page.Edtproxy_porta);
        // A text such as "80a" has no value, and the && then stops before *port is read, which
        // would be undefined on an empty optional.
        findings.append({QStringLiteral("Porta do Proxy não é válida"), port && (*port == 0 || *port > 99999)});
    }
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const AtivarSAT &page)
{
    QList<Finding> findings;
    addActivationCodeRules(findings, page.EdtCodAtiv_2);
    findings.append({QStringLiteral("CNPJ do Contribuinte inválido."), !isCNPJ(page.EdtCNPJContrib)});
    // A combo box with nothing selected has index -1; index 0 is a real choice and passes.
    findings.append({QStringLiteral("Uma UF deve ser selecionada."), page.cboUF < 0});
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const AssociarAssinatura &page)
{
    QList<Finding> findings;
    addActivationCodeRules(findings, page.EdtCodAtiv3);
    findings.append({QStringLiteral("CNPJ do Contribuinte inválido."), !isCNPJ(page.EdtCNPJContrib2)});
    findings.append({QStringLiteral("CNPJ da Software House inválido."), !isCNPJ(page.EdtCNPJSw)});
    // Trimming serves this test only: a memo of blanks counts as empty here, while the length rule
    // below still counts those blanks.
    findings.append({QStringLiteral("Assinatura não pode estar em branco."), trimText(page.MemoSign).isEmpty()});
    // The whole text counts, each line break as its CR LF pair.
    findings.append(
        {QStringLiteral("Assinatura não pode ter mais de 344 caracteres."), lengthWithCrLfBreaks(page.MemoSign) > 344});
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const TrocarCodigoDeAtivacao &page)
{
    QList<Finding> findings;
    // Both branches test the same edit with the same limits; only the wording follows the check
    // box. A change to one branch's conditions belongs in the other too.
    if (page.CheckEmergencia) {
        findings.append({QStringLiteral("Código de emergência não pode ser nulo"), page.EdtCodAtual.isEmpty()});
        findings.append({QStringLiteral("Código de emergência deve ter entre 8 e 32 caracteres"),
                         lengthOutside8To32(page.EdtCodAtual)});
    } else {
        findings.append({QStringLiteral("Código de ativação atual não pode ser nulo"), page.EdtCodAtual.isEmpty()});
        findings.append({QStringLiteral("Código de ativação atual deve ter entre 8 e 32 caracteres"),
                         lengthOutside8To32(page.EdtCodAtual)});
    }
    findings.append({QStringLiteral("Novo código de ativação não pode ser nulo"), page.EdtNovoCodigo.isEmpty()});
    findings.append({QStringLiteral("Novo código de ativação deve ter entre 8 e 32 caracteres"),
                     lengthOutside8To32(page.EdtNovoCodigo)});
    findings.append(
        {QStringLiteral("Novo código de ativação redigitado não pode ser nulo"), page.EdtNovoCodigo2.isEmpty()});
    findings.append({QStringLiteral("Novo código de ativação redigitado deve ter entre 8 e 32 caracteres"),
                     lengthOutside8To32(page.EdtNovoCodigo2)});
    // The comparison is exact, case included. Two empty edits coincide, so they raise the null and
    // length messages but not this one.
    findings.append({QStringLiteral("Novo código e Novo código redigitado não coincidem"),
                     page.EdtNovoCodigo != page.EdtNovoCodigo2});
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const EnviarDadosVenda &page)
{
    QList<Finding> findings;
    addActivationCodeRules(findings, page.EdtCodAtiv_8);
    // fileExists is a std::function that a caller may leave empty, and calling an empty one
    // throws. It is therefore tested first, and an empty one counts as a missing file.
    findings.append({QStringLiteral("Arquivo CFe inválido."), !page.fileExists || !page.fileExists(page.EdtCFe)});
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const CancelarUltimaVenda &page)
{
    QList<Finding> findings;
    addActivationCodeRules(findings, page.EdtCodAtiv_9);
    // Checked: EdtXml_9 names the emitted sale and its generated cancellation document is tested;
    // not checked: EdtXml_9 names the cancellation document itself. Either way the shared document
    // text must hold something. One message at most.
    const QString &tested = page.CheckCFe ? page.generatedCancellation : page.EdtXml_9;
    // The same guard as for page 8: without a function to ask, the file counts as missing.
    const bool fileMissing = !page.fileExists || !page.fileExists(tested);
    findings.append({QStringLiteral("Arquivo CFeCanc inválido."), fileMissing || page.documentText.isEmpty()});
    return AnalysisReport::fromFindings(findings);
}

AnalysisReport PageAnalysis::analyse(const ConsultarNumeroSessao &page)
{
    QList<Finding> findings;
    // Here the session rules come before the activation-code pair, unlike the other pages that use
    // the pair.
    findings.append({QStringLiteral("Sessão a Consultar não pode ser nula"), page.EdtSessao.isEmpty()});
    // The emptiness test keeps an empty edit from raising this message on top of the one above.
    // The text is trimmed first, so blanks around the number are tolerated.
    findings.append({QStringLiteral("Sessão a Consultar deve ser númerico"),
                     !page.EdtSessao.isEmpty() && !toInteger(trimText(page.EdtSessao))});
    addActivationCodeRules(findings, page.EdtCodAtiv_10);
    return AnalysisReport::fromFindings(findings);
}

QString PageAnalysis::CheckEmergenciaClick(bool checked)
{
    // The two labels match the two sets of messages that page 6 chooses by the same check box.
    return checked ? QStringLiteral("Código de Emergência:") : QStringLiteral("Código de Ativação Atual:");
}

} // namespace kovrex
