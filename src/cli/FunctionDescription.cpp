/*
 * Builds the table of callable functions once and answers every later question from it. build()
 * puts each entry together from the small helpers and then attaches success codes by function
 * name. find() hands out a pointer into that table, and succeeded() judges a device answer by the
 * codes of the entry it is called on. The entries hold no values given by the operator:
 * PageEntryReader walks their options and secrets in list order and fills the controls they name.
 */
#include "cli/FunctionDescription.h"

#include "responses/AnswerPieces.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// Shared by the entries that ask for a code, so one exported variable serves all of those pages.
// It is a namespace-scope object built at start-up, so all() must not be called from the
// initialiser of a static object in another source file.
const QString kCodigo = u"KOVREX_CODIGO"_s;

// Only the control differs from page to page; the variable and its label stay the same.
SecretInput activationCode(const QString &control)
{
    return {kCodigo, control, u"o Código de Ativação"_s};
}

// Leaving defaultText out gives a null QString, which PageEntryReader tells apart from a text:
// without a default, an option not given adds no entry and its control keeps its start state. For
// example, a run without --ip leaves EdtlanIP alone.
PageOption text(const QString &name, const QString &valueName, const QString &control, const QString &help,
                const QString &defaultText = {})
{
    return {.definition = {name, valueName, help},
            .kind = PageOptionKind::Text,
            .control = control,
            .defaultText = defaultText};
}

// A default is required here, so leaving the option out still fills the control: without --proxy,
// "NENHUM" is entered in cboProxy. The help text repeats the default by hand and must be changed
// together with it.
PageOption combo(const QString &name, const QString &control, const QString &help, const QString &defaultText)
{
    return {.definition = {name, u"TEXTO"_s, help},
            .kind = PageOptionKind::ComboText,
            .control = control,
            .defaultText = defaultText};
}

// The label becomes the start of the help line. There is no default, so an option not given leaves
// the edit as it is; a given value reaches it as bare digits, with "12.345.678/0001-99" entered as
// "12345678000199".
PageOption cnpj(const QString &name, const QString &control, const QString &label)
{
    return {.definition = {name, u"CNPJ"_s, label + u": até 14 dígitos, com ou sem a pontuação 99.999.999/9999-99"_s},
            .kind = PageOptionKind::Cnpj,
            .control = control};
}

// Covers file options that stand alone. Those that exclude another option, tick a box or generate
// a cancellation are spelt out in build().
PageOption file(const QString &name, const QString &control, const QString &help)
{
    return {.definition = {name, u"ARQUIVO"_s, help}, .kind = PageOptionKind::File, .control = control};
}

// A page whose only input is its activation code.
FunctionDescription codeOnly(const QString &function, const QString &control, const QString &summary)
{
    return {function, summary, {}, {activationCode(control)}};
}

QList<FunctionDescription> build()
{
    QList<FunctionDescription> all;
    // With neither options nor secrets, the reader has nothing to check and returns empty entries.
    all.append({u"ConsultarSAT"_s, u"Consulta se o equipamento SAT está em operação."_s, {}, {}});

    // The texts marked "com IP FIXO" or "com COM CONFIGURAÇÃO" are not tied to those choices here:
    // the table only says which control each option fills. The proxy password's variable has no
    // "CODIGO" in its name, so the reader passes a missing one on as an empty text, whereas a
    // missing activation code stops a call.
    all.append(
        {u"ConfigurarInterfaceDeRede"_s,
         u"Configura a interface de rede do equipamento."_s,
         {
             combo(u"tipo-inter"_s, u"CbotipoInter"_s, u"Tipo de Rede (padrão: ETHERNET)"_s, u"ETHERNET"_s),
             combo(u"tipo-lan"_s, u"CbotipoLan"_s, u"Interface: \"DHCP\" (padrão), \"IP FIXO\" ou outro texto"_s,
                   u"DHCP"_s),
             text(u"ip"_s, u"IP"_s, u"EdtlanIP"_s, u"IP, com \"IP FIXO\" (nnn.nnn.nnn.nnn)"_s),
             text(u"mascara"_s, u"IP"_s, u"EdtlanMask"_s, u"Máscara de Rede, com \"IP FIXO\""_s),
             text(u"gateway"_s, u"IP"_s, u"EdtlanGW"_s, u"Gateway, com \"IP FIXO\""_s),
             text(u"dns1"_s, u"IP"_s, u"EdtlanDNS1"_s, u"DNS Primário, com \"IP FIXO\""_s),
             text(u"dns2"_s, u"IP"_s, u"EdtlanDNS2"_s, u"DNS Secundário, com \"IP FIXO\""_s),
             combo(u"proxy"_s, u"cboProxy"_s,
                   u"Proxy: \"NENHUM\" (padrão), \"COM CONFIGURAÇÃO\", \"TRANSPARENTE\" ou outro texto"_s, u"NENHUM"_s),
             text(u"proxy-ip"_s, u"IP"_s, u"Edtproxy_ip"_s, u"IP do Proxy, com \"COM CONFIGURAÇÃO\""_s),
             text(u"proxy-porta"_s, u"PORTA"_s, u"Edtproxy_porta"_s, u"Porta do Proxy"_s),
             text(u"proxy-usuario"_s, u"TEXTO"_s, u"Edtproxy_user"_s, u"Usuário do Proxy"_s),
         },
         {activationCode(u"LblEdtCodRede"_s), {u"KOVREX_PROXY_SENHA"_s, u"Edtproxy_senha"_s, u"a Senha do Proxy"_s}}});

    // "SP" is descriptive for this kind: the reader skips defaultText for Uf and leaves the index
    // unset, which keeps the item selected at start-up. A given value such as "rj" is turned into
    // an index of the UF list.
    all.append({u"AtivarSAT"_s,
                u"Ativa o equipamento SAT para o contribuinte."_s,
                {
                    cnpj(u"cnpj"_s, u"EdtCNPJContrib"_s, u"CNPJ do Contribuinte"_s),
                    {.definition = {u"uf"_s, u"UF"_s, u"UF do contribuinte, maiúsculas ou minúsculas (padrão: SP)"_s},
                     .kind = PageOptionKind::Uf,
                     .control = u"cboUF"_s,
                     .defaultText = u"SP"_s},
                },
                {activationCode(u"EdtCodAtiv_2"_s)}});

    // Both signature options fill MemoSign, so each names the other in excludes. Without that,
    // giving both would queue two texts for one control. The two kinds differ in how the text is
    // obtained: from the argument itself or from a file's content.
    all.append({u"AssociarAssinatura"_s,
                u"Vincula o aplicativo comercial (software house) ao contribuinte."_s,
                {
                    cnpj(u"cnpj-software-house"_s, u"EdtCNPJSw"_s, u"CNPJ Software House"_s),
                    cnpj(u"cnpj-contribuinte"_s, u"EdtCNPJContrib2"_s, u"CNPJ do Contribuinte"_s),
                    {.definition = {u"assinatura"_s, u"TEXTO"_s, u"Assinatura do Aplicativo Comercial"_s},
                     .kind = PageOptionKind::SignatureText,
                     .control = u"MemoSign"_s,
                     .excludes = u"assinatura-arquivo"_s},
                    {.definition = {u"assinatura-arquivo"_s, u"ARQUIVO"_s,
                                    u"a mesma, lida de um arquivo (quebras de linha como CR LF; o fim de linha "
                                    u"final não faz parte do texto)"_s},
                     .kind = PageOptionKind::SignatureFile,
                     .control = u"MemoSign"_s,
                     .excludes = u"assinatura"_s},
                },
                {activationCode(u"EdtCodAtiv3"_s)}});

    // Without --cfe no text is entered, so EdtCFeTeste stays as the page has it.
    all.append({u"TesteFimAFim"_s,
                u"Envia uma venda de teste ao equipamento e à SEFAZ."_s,
                {file(u"cfe"_s, u"EdtCFeTeste"_s, u"CFe a Transmitir (sem ele, o XML FimAFim padrão)"_s)},
                {activationCode(u"EdtCodAtiv_4"_s)}});

    all.append(
        codeOnly(u"ConsultarStatusOperacional"_s, u"EdtCodAtiv_5"_s, u"Mostra o estado de operação do equipamento."_s));

    // The flag only ticks the box; the current code and the emergency code travel in the same
    // variable and go to the same edit. All three variable names contain "CODIGO", so a call is
    // refused when any of them is missing. The new code and its repetition go to their own edits
    // and are not compared here.
    all.append({u"TrocarCodigoDeAtivacao"_s,
                u"Troca o código de ativação do equipamento."_s,
                {{.definition = {u"emergencia"_s, {}, u"Usar Código de emergência (em KOVREX_CODIGO)"_s},
                  .kind = PageOptionKind::Check,
                  .control = u"CheckEmergencia"_s}},
                {{kCodigo, u"EdtCodAtual"_s, u"o Código de Ativação Atual, ou o de Emergência com --emergencia"_s},
                 {u"KOVREX_NOVO_CODIGO"_s, u"EdtNovoCodigo"_s, u"o Novo Código de Ativação"_s},
                 {u"KOVREX_NOVO_CODIGO2"_s, u"EdtNovoCodigo2"_s, u"o Novo Código redigitado"_s}}});

    all.append(codeOnly(u"ExtrairLogs"_s, u"EdtCodAtiv_7"_s, u"Extrai e decodifica o log do equipamento."_s));

    all.append({u"EnviarDadosVenda"_s,
                u"Envia uma venda; o CFe emitido é salvo em Retornos/Resp_ + nome do arquivo."_s,
                {file(u"cfe"_s, u"EdtCFe"_s, u"CFe a Transmitir"_s)},
                {activationCode(u"EdtCodAtiv_8"_s)}});

    // Both options fill EdtXml_9, but only --cfe-emitido also ticks CheckCFe and asks for the
    // cancellation to be generated first. With --cfe-emitido venda.xml the reader yields the tick,
    // generateCancellation set and the file's full path; with --cfecanc it yields the path alone.
    all.append(
        {u"CancelarUltimaVenda"_s,
         u"Cancela a última venda; o CFeCanc é salvo em Retornos/RespCanc_ + nome do arquivo."_s,
         {{.definition = {u"cfecanc"_s, u"ARQUIVO"_s, u"XML de cancelamento pronto (p.ex. Para_Cancelar/C_...)"_s},
           .kind = PageOptionKind::File,
           .control = u"EdtXml_9"_s,
           .excludes = u"cfe-emitido"_s},
          {.definition = {u"cfe-emitido"_s, u"ARQUIVO"_s,
                          u"CFe emitido: \"Gerar CFeCanc.\" com ele e então o cancelamento"_s},
           .kind = PageOptionKind::File,
           .control = u"EdtXml_9"_s,
           .excludes = u"cfecanc"_s,
           .ticks = u"CheckCFe"_s,
           .generatesCancellation = true}},
         {activationCode(u"EdtCodAtiv_9"_s)}});

    // No defaultText, since the session number shown by the page is not known to this table. The
    // given text is neither trimmed nor checked for digits; only its length is checked against the
    // edit.
    all.append({u"ConsultarNumeroSessao"_s,
                u"Consulta a resposta de uma sessão anterior."_s,
                {{.definition = {u"sessao"_s, u"TEXTO"_s,
                                 u"Sessão a Consultar, exatamente como dada (padrão: o número de sessão que a página "
                                 u"mostra ao ser aberta)"_s},
                  .kind = PageOptionKind::Text,
                  .control = u"EdtSessao"_s}},
                {activationCode(u"EdtCodAtiv_10"_s)}});

    all.append(codeOnly(u"ConsultarUltimaSessaoFiscal"_s, u"EdtCodAtiv_16"_s,
                        u"Mostra a resposta da última venda ou do último cancelamento."_s));
    all.append(codeOnly(u"BloquearSAT"_s, u"EdtCodAtiv_11"_s, u"Bloqueia o equipamento SAT."_s));
    all.append(codeOnly(u"DesbloquearSAT"_s, u"EdtCodAtiv_12"_s, u"Desbloqueia o equipamento SAT."_s));
    all.append(codeOnly(u"AtualizarSoftwareSAT"_s, u"EdtCodAtiv_13"_s, u"Atualiza o software do equipamento."_s));

    // Two digits of the function and "000"; the last fiscal session is a sale or a cancellation.
    const QHash<QString, QStringList> codes{
        {u"ConsultarSAT"_s, {u"08000"_s}},
        {u"ConfigurarInterfaceDeRede"_s, {u"12000"_s}},
        {u"AtivarSAT"_s, {u"04000"_s}},
        {u"AssociarAssinatura"_s, {u"13000"_s}},
        {u"TesteFimAFim"_s, {u"09000"_s}},
        {u"ConsultarStatusOperacional"_s, {u"10000"_s}},
        {u"TrocarCodigoDeAtivacao"_s, {u"18000"_s}},
        {u"ExtrairLogs"_s, {u"15000"_s}},
        {u"EnviarDadosVenda"_s, {u"06000"_s}},
        {u"CancelarUltimaVenda"_s, {u"07000"_s}},
        {u"ConsultarUltimaSessaoFiscal"_s, {u"06000"_s, u"07000"_s}},
        {u"BloquearSAT"_s, {u"16000"_s}},
        {u"DesbloquearSAT"_s, {u"17000"_s}},
        {u"AtualizarSoftwareSAT"_s, {u"14000"_s}},
    };
    // value() gives an empty list for a name without a key. That is how ConsultarNumeroSessao gets
    // the empty successCodes that succeeded() takes as its special case. The keys are matched with
    // letter case, so a misspelt one would quietly move its function into that case too.
    for (FunctionDescription &description : all)
        description.successCodes = codes.value(description.function);
    return all;
}

} // namespace

const QList<FunctionDescription> &FunctionDescription::all()
{
    // Built on the first call, once even with several threads, and never changed afterwards.
    // References and pointers to its elements therefore stay valid until the program's static
    // objects are destroyed.
    static const QList<FunctionDescription> functions = build();
    return functions;
}

// An answer without a piece 1 is a failure for every function. For EnviarDadosVenda "06000" is
// success and "06001" is not; ConsultarUltimaSessaoFiscal accepts both "06000" and "07000".
bool FunctionDescription::succeeded(QByteArrayView answer) const
{
    const std::optional<QByteArrayView> code = AnswerPieces::piece(answer, 1);
    if (!code)
        return false;
    // Latin-1 turns each byte into one character, so no byte is merged or replaced before the
    // comparison.
    const QString text = QString::fromLatin1(*code);
    if (successCodes.isEmpty()) {
        // The anchors demand the whole piece: "11001" is an error of the query itself and gives
        // false, while "06000", a stored sale's code, gives true. A stored answer that reports a
        // failure, such as "06001", also gives true, because the query did find its session.
        static const QRegularExpression ownCodes(u"\\A11[0-9]{3}\\z"_s);
        return !ownCodes.match(text).hasMatch();
    }
    return successCodes.contains(text);
}

const FunctionDescription *FunctionDescription::find(const QString &name)
{
    // The loop variable must stay a reference: the address returned has to be that of the table's
    // element, not of a copy that ends with the loop. "extrairlogs" finds ExtrairLogs.
    for (const FunctionDescription &description : all()) {
        if (description.function.compare(name, Qt::CaseInsensitive) == 0)
            return &description;
    }
    return nullptr;
}

} // namespace kovrex::cli
