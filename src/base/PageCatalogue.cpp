#include "base/PageCatalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kovrex {

namespace {

InputDescription accessCode(const QString &name, const QString &label = u"Código de Ativação:"_s)
{
    return {.kind = InputKind::PasswordEdit, .objectName = name, .label = label};
}

InputDescription cnpj(const QString &name, const QString &label)
{
    return {.kind = InputKind::CnpjEdit, .objectName = name, .label = label, .maxLength = 18};
}

// A page whose only input is its activation code.
PageDescription codeOnlyPage(int index, const QString &sheet, const QString &button, const QString &function,
                             const QString &pc, const QString &ts, const QString &view, const QString &help,
                             const QString &header)
{
    return {.index = index,
            .sheetName = sheet,
            .leftButton = button,
            .function = function,
            .tabControlName = pc,
            .subPageBase = ts,
            .helpView = view,
            .helpFile = help,
            .header = {header},
            .inputs = {accessCode(u"EdtCodAtiv_%1"_s.arg(index))}};
}

std::vector<PageDescription> buildPages()
{
    std::vector<PageDescription> pages;

    // The table is laid out by hand, an input per line as the page shows them.
    // clang-format off
    pages.push_back({.index = 0,
                     .sheetName = u"TabConsultarSat"_s,
                     .leftButton = u"BtnConsultarSAT"_s,
                     .function = u"ConsultarSAT"_s,
                     .tabControlName = u"PCConsultarSAT"_s,
                     .subPageBase = u"TSConsultarSAT"_s,
                     .helpView = u"REConsultarSAT"_s,
                     .helpFile = u"ConsultarSAT.HLP"_s,
                     .panelName = u"PanelComando"_s,
                     .header = {u" Header:   char * ConsultarSAT( int numeroSessao );"_s},
                     .hasAnalisar = false,
                     .analysis = AnalysisKind::None});

    const QStringList lanItems{u"DHCP"_s, u"IP FIXO"_s};
    const QStringList proxyItems{u"NENHUM"_s, u"COM CONFIGURAÇÃO"_s, u"TRANSPARENTE"_s};
    pages.push_back(
        {.index = 1,
         .sheetName = u"TabConfInterface"_s,
         .leftButton = u"BtnConfInterface"_s,
         .function = u"ConfigurarInterfaceDeRede"_s,
         .tabControlName = u"PCConfInterface"_s,
         .subPageBase = u"TSConfInterface"_s,
         .helpView = u"REConfInterface"_s,
         .helpFile = u"ConfigurarInterfaceDeRede.HLP"_s,
         .header = {u"Header:    char * ConfigurarInterfaceDeRede( int numeroSessao ,"_s,
                    u" char * codigoDeAtivacao , char * dadosConfiguracao );"_s},
         .inputs = {
             {.kind = InputKind::EditCombo, .objectName = u"CbotipoLan"_s, .label = u"Interface:"_s,
              .labelName = u"LblInterface"_s, .items = lanItems, .selected = 0, .width = 110},
             {.kind = InputKind::EditCombo, .objectName = u"CbotipoInter"_s, .label = u"Tipo de Rede:"_s,
              .labelName = u"LblTipoRede"_s, .items = {u"ETHERNET"_s}, .selected = 0, .tabStop = false,
              .column = 1, .width = 140},
             {.objectName = u"EdtlanIP"_s, .label = u"IP:"_s, .maxLength = 15, .enabled = false},
             {.objectName = u"EdtlanMask"_s, .label = u"Mascara de Rede:"_s, .maxLength = 15, .enabled = false},
             {.objectName = u"EdtlanGW"_s, .label = u"Gateway:"_s, .maxLength = 15, .enabled = false},
             {.objectName = u"EdtlanDNS1"_s, .label = u"DNS Primário:"_s, .maxLength = 15, .enabled = false},
             {.objectName = u"EdtlanDNS2"_s, .label = u"DNS Secundário:"_s, .maxLength = 15, .enabled = false},
             {.kind = InputKind::EditCombo, .objectName = u"cboProxy"_s, .label = u"Proxy:"_s,
              .labelName = u"LblProxy"_s, .items = proxyItems, .selected = 0, .column = 1, .width = 140},
             {.objectName = u"Edtproxy_ip"_s, .label = u"IP do Proxy:"_s, .maxLength = 15, .enabled = false,
              .column = 1},
             {.objectName = u"Edtproxy_porta"_s, .label = u"Porta do Proxy:"_s, .maxLength = 5,
              .enabled = false, .column = 1},
             {.objectName = u"Edtproxy_user"_s, .label = u"Usuário do Proxy:"_s, .maxLength = 64,
              .enabled = false, .column = 1},
             {.kind = InputKind::PasswordEdit, .objectName = u"Edtproxy_senha"_s, .label = u"Senha do Proxy:"_s,
              .maxLength = 64, .enabled = false, .column = 1},
             {.kind = InputKind::PasswordEdit, .objectName = u"LblEdtCodRede"_s, .label = u"Código de Ativação:"_s,
              .labelName = u"LblCodRede"_s, .fullWidth = true},
         },
         .analysis = AnalysisKind::NetworkConfiguration,
         .document = DocumentKind::Network});

    pages.push_back({.index = 2,
                     .sheetName = u"TabAtivarSAT"_s,
                     .leftButton = u"BtnAtivarSAT"_s,
                     .function = u"AtivarSAT"_s,
                     .tabControlName = u"PCAtivarSAT"_s,
                     .subPageBase = u"TSAtivarSAT"_s,
                     .helpView = u"REAtivarSAT"_s,
                     .helpFile = u"AtivarSAT.HLP"_s,
                     .header = {u"Header: char * AtivarSAT( int numeroSessao , int subComando ,"_s,
                                u"char * codigoDeAtivacao , char * CNPJ , int cUF );"_s},
                     .labelsAbove = true,
                     .inputs = {
                         accessCode(u"EdtCodAtiv_2"_s),
                         cnpj(u"EdtCNPJContrib"_s, u"CNPJ do Contribuinte:"_s),
                         {.kind = InputKind::ListCombo, .objectName = u"cboUF"_s, .label = u"UF:"_s, .width = 60},
                         {.kind = InputKind::RadioGroup, .objectName = u"rgTipoCert"_s,
                          .label = u"Tipo de Certificado:"_s,
                          .items = {u"AC-SAT - SEFAZ"_s, u"ICP-BRASIL"_s, u"RENOVAÇÃO ICP-BRASIL"_s},
                          .selected = 0, .enabled = false, .column = 1, .rowSpan = 6},
                     },
                     .analysis = AnalysisKind::AtivarSAT});

    pages.push_back({.index = 3,
                     .sheetName = u"TabAssocAss"_s,
                     .leftButton = u"BtnAssocAssin"_s,
                     .function = u"AssociarAssinatura"_s,
                     .tabControlName = u"PCAssocAssin"_s,
                     .subPageBase = u"TSAssocAssin"_s,
                     .helpView = u"REAssocAssin"_s,
                     .helpFile = u"AssociarAssinatura.HLP"_s,
                     .header = {u"Header: char * AssociarAssinatura( int numeroSessao , char * codigoDeAtivacao ,"_s,
                                u"char * CNPJvalue , char * assinaturaCNPJs );"_s},
                     .labelsAbove = true,
                     .inputs = {
                         {.kind = InputKind::PasswordEdit, .objectName = u"EdtCodAtiv3"_s,
                          .label = u"Código de Ativação:"_s, .maxLength = 0},
                         cnpj(u"EdtCNPJContrib2"_s, u"CNPJ do Contribuinte:"_s),
                         cnpj(u"EdtCNPJSw"_s, u"CNPJ Software House:"_s),
                         {.kind = InputKind::TextMemo, .objectName = u"MemoSign"_s,
                          .label = u"Assinatura do Aplicativo Comercial:"_s, .maxLength = 0, .fullWidth = true},
                     },
                     .analysis = AnalysisKind::AssociarAssinatura});

    pages.push_back({.index = 4,
                     .sheetName = u"TabFimAFim"_s,
                     .leftButton = u"BtnFimAFim"_s,
                     .function = u"TesteFimAFim"_s,
                     .tabControlName = u"PCFimAFim"_s,
                     .subPageBase = u"TSFimAFim"_s,
                     .helpView = u"REFimAFim"_s,
                     .helpFile = u"TesteFimAFim.HLP"_s,
                     .header = {u"Header: char * TesteFimAFim( int numeroSessao , char * codigoDeAtivacao ,"_s,
                                u"char * dadosVenda );"_s},
                     .inputs = {accessCode(u"EdtCodAtiv_4"_s),
                                {.kind = InputKind::PathEdit, .objectName = u"EdtCFeTeste"_s,
                                 .label = u"CFe a Transmitir:"_s}},
                     .buttons = {
                         {u"BtnEscolhe_4"_s, u"..."_s, true, ButtonPlace::BesideInput, u"EdtCFeTeste"_s, ButtonAction::PickFile},
                         {u"BtnBrowser"_s, u"Abrir no Browser"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::OpenFile},
                         {u"BtnValidar"_s, u"Validar xml"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::ValidateXml},
                         {u"BtnNaveg_4"_s, u"Abrir no Browser"_s, false, ButtonPlace::ResponseStrip, {}, ButtonAction::OpenAnswer},
                     },
                     .document = DocumentKind::EndToEndTest,
                     .documentEdit = u"EdtCFeTeste"_s,
                     .answer = AnswerKind::EndToEndTest,
                     .sampleSaleOnEntry = true});

    pages.push_back(codeOnlyPage(
        5, u"TabConsultarStatus"_s, u"BtnConsultarStatus"_s, u"ConsultarStatusOperacional"_s,
        u"PCConsultarStatus"_s, u"TSConsultarStatus"_s, u"REConsultarStatus"_s, u"ConsultarStatusOperacional.HLP"_s,
        u"Header: char * ConsultarStatusOperacional( int numeroSessao , char * codigoDeAtivacao );"_s));
    pages.back().answer = AnswerKind::OperationalStatus;

    pages.push_back(
        {.index = 6,
         .sheetName = u"TabTrocarCodigo"_s,
         .leftButton = u"BtnTrocarCodigo"_s,
         .function = u"TrocarCodigoDeAtivacao"_s,
         .tabControlName = u"PCTrocarCodigo"_s,
         .subPageBase = u"TSTrocarCodigo"_s,
         .helpView = u"RETrocarCodigo"_s,
         .helpFile = u"TrocarCodigoDeAtivacao.HLP"_s,
         .header = {u"Header: char * TrocarCodigoDeAtivacao( int numeroSessao , char * codigoDeAtivacao ,"_s,
                    u"int opcao , char * novoCodigo , char * confNovoCodigo );"_s},
         .inputs = {
             {.kind = InputKind::CheckBox, .objectName = u"CheckEmergencia"_s, .label = u"Usar Código de emergência"_s},
             accessCode(u"EdtCodAtual"_s, u"Código de Ativação Atual:"_s),
             accessCode(u"EdtNovoCodigo"_s, u"Novo Código de Ativação:"_s),
             accessCode(u"EdtNovoCodigo2"_s, u"Redigite Novo Código:"_s),
         },
         .analysis = AnalysisKind::TrocarCodigoDeAtivacao});

    pages.push_back(codeOnlyPage(7, u"TabExtrairLogs"_s, u"BtnExtrairLogs"_s, u"ExtrairLogs"_s, u"PCExtrairLogs"_s,
                                 u"TSExtrairLogs"_s, u"REExtrairLogs"_s, u"ExtrairLogs.HLP"_s,
                                 u"   Header: char * ExtrairLogs( int numeroSessao , char * codigoDeAtivacao );"_s));
    pages.back().answer = AnswerKind::Logs;

    pages.push_back({.index = 8,
                     .sheetName = u"TabEnviarDadosVenda"_s,
                     .leftButton = u"BtnEnviarDadosVenda"_s,
                     .function = u"EnviarDadosVenda"_s,
                     .tabControlName = u"PCEnviarDadosVenda"_s,
                     .subPageBase = u"TSEnviarDadosVenda"_s,
                     .helpView = u"REEnviarDadosVenda"_s,
                     .helpFile = u"EnviarDadosVenda.HLP"_s,
                     .header = {u"Header: char * EnviarDadosVenda( int numeroSessao ,"_s,
                                u"char * codigoDeAtivacao , char * dadosVenda );"_s},
                     .inputs = {accessCode(u"EdtCodAtiv_8"_s),
                                {.kind = InputKind::PathEdit, .objectName = u"EdtCFe"_s,
                                 .label = u"CFe a Transmitir:"_s}},
                     .buttons = {
                         {u"BtnEscolhe_8"_s, u"..."_s, true, ButtonPlace::BesideInput, u"EdtCFe"_s, ButtonAction::PickFile},
                         {u"BtnBrowser_8"_s, u"Abrir no Browser"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::OpenFile},
                         {u"BtnValida_8"_s, u"Validar xml"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::ValidateXml},
                         {u"BtnNaveg_8"_s, u"Abrir no Browser"_s, false, ButtonPlace::ResponseStrip, {}, ButtonAction::OpenAnswer},
                         {u"BtnGeraXmlCanc_8"_s, u"Gerar XML para Cancelamento"_s, false, ButtonPlace::ResponseStrip, {},
                          ButtonAction::CancellationFromAnswer},
                     },
                     .analysis = AnalysisKind::EnviarDadosVenda,
                     .document = DocumentKind::Sale,
                     .documentEdit = u"EdtCFe"_s,
                     .answer = AnswerKind::Sale});

    pages.push_back(
        {.index = 9,
         .sheetName = u"TabCancelarUltVenda"_s,
         .leftButton = u"BtnCancelarUltVenda"_s,
         .function = u"CancelarUltimaVenda"_s,
         .tabControlName = u"PCCancelarUltVenda"_s,
         .subPageBase = u"TSCancelarUltVenda"_s,
         .helpView = u"RECancelarUltVenda"_s,
         .helpFile = u"CancelarUltimaVenda.HLP"_s,
         .header = {u"Header: char * CancelarUltimaVenda( int numeroSessao ,"_s,
                    u"char * codigoDeAtivacao , char * chave , char * dadosCancelamento );"_s},
         .inputs = {accessCode(u"EdtCodAtiv_9"_s),
                    {.kind = InputKind::CheckBox, .objectName = u"CheckCFe"_s,
                     .label = u"Cancelamento usando XML do CFe emitido"_s},
                    {.kind = InputKind::PathEdit, .objectName = u"EdtXml_9"_s, .label = u"XML do CFeCanc.:"_s},
                    {.kind = InputKind::Note, .objectName = u"LblchCanc"_s, .visible = false}},
         .buttons = {
             {u"BtnEscolhe_9"_s, u"..."_s, true, ButtonPlace::BesideInput, u"EdtXml_9"_s, ButtonAction::PickFile},
             {u"BtnBrowser_9"_s, u"Abrir no Browser"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::OpenFile},
             {u"BtnValida_9"_s, u"Validar xml"_s, false, ButtonPlace::CommandRow, {}, ButtonAction::ValidateXml},
             {u"BtnGeraCanc_9"_s, u"Gerar CFeCanc."_s, false, ButtonPlace::CommandRow, {},
              ButtonAction::GenerateCancellation},
             {u"BtnBrowserCanc_9"_s, u"Abrir CFeCanc. no Browser"_s, false, ButtonPlace::CommandRow, {},
              ButtonAction::OpenCancellation},
             {u"BtnNaveg_9"_s, u"Abrir no Browser"_s, false, ButtonPlace::ResponseStrip, {}, ButtonAction::OpenAnswer},
         },
         .analysis = AnalysisKind::CancelarUltimaVenda,
         .document = DocumentKind::Cancellation,
         .documentEdit = u"EdtXml_9"_s,
         .answer = AnswerKind::Cancellation});

    pages.push_back({.index = 10,
                     .sheetName = u"TabConsultarNumSessao"_s,
                     .leftButton = u"BtnConsBumSessao"_s,
                     .function = u"ConsultarNumeroSessao"_s,
                     .tabControlName = u"PCConsultarNumSessao"_s,
                     .subPageBase = u"TSConsultarNumSessao"_s,
                     .helpView = u"REConsultarNumSessao"_s,
                     .helpFile = u"ConsultarNumeroSessao.HLP"_s,
                     .header = {u"Header:  char * ConsultarNumeroSessao( int numeroSessao ,"_s,
                                u"char * codigoDeAtivacao , int cNumeroDeSessao );"_s},
                     .inputs = {{.objectName = u"EdtSessao"_s, .label = u"Sessão a Consultar:"_s},
                                accessCode(u"EdtCodAtiv_10"_s)},
                     .analysis = AnalysisKind::ConsultarNumeroSessao,
                     .sessionEdit = u"EdtSessao"_s});

    pages.push_back(codeOnlyPage(11, u"TabBloquearSAT"_s, u"BtnBloquearSAT"_s, u"BloquearSAT"_s, u"PCBloquearSAT"_s,
                                 u"TSBloquearSAT"_s, u"REBloquearSAT"_s, u"BloquearSAT.HLP"_s,
                                 u" Header:  char * BloquearSAT( int numeroSessao , char * codigoDeAtivacao ); "_s));
    pages.push_back(codeOnlyPage(
        12, u"TabDesbloquearSAT"_s, u"BtnDesbloquearSAT"_s, u"DesbloquearSAT"_s, u"PCDesbloquearSAT"_s,
        u"TSDesbloquearSAT"_s, u"REDesbloquearSAT"_s, u"DesbloquearSAT.HLP"_s,
        u" Header:  char * DesbloquearSAT( int numeroSessao , char * codigoDeAtivacao );"_s));
    pages.push_back(codeOnlyPage(
        13, u"TabAtualizarSoft"_s, u"BtnAtualizarSoft"_s, u"AtualizarSoftwareSAT"_s, u"PCAtualizarSoft"_s,
        u"TSAtualizarSoft"_s, u"REAtualizarSoft"_s, u"AtualizarSoftwareSAT.HLP"_s,
        u" Header:  char * AtualizarSoftwareSAT( int numeroSessao , char * codigoDeAtivacao );"_s));

    pages.push_back({.index = 15,
                     .sheetName = u"TabSetDriver"_s,
                     .leftButton = u"BtnSetDriver"_s,
                     .function = u"SetDriver"_s,
                     .tabControlName = u"PCSetDriver"_s,
                     .subPageBase = u"TSSetDriver"_s,
                     .helpView = u"RESetDriver"_s,
                     .header = {u" Header:  char * SetDriver( char * Comando, char * Valor);"_s},
                     .inputs = {{.objectName = u"EdtSetDriverComando"_s, .label = u"Comando"_s},
                                {.objectName = u"EdtSetDriverValor"_s, .label = u"Valor:"_s}},
                     // SetDriver is never called and its "Analisar" has no action.
                     .callsLibrary = false,
                     .analysis = AnalysisKind::None,
                     .entryFocus = u"EdtSetDriverComando"_s,
                     .disabledForOtherMaker = false});

    pages.push_back(codeOnlyPage(
        16, u"TabSessaoFiscal"_s, u"BtnConsSessaoFiscal"_s, u"ConsultarUltimaSessaoFiscal"_s,
        u"PCConsSessaoFiscal"_s, u"TSConsSessaoFiscal"_s, u"RESessaoFiscal"_s, u"consultarUltimaSessaoFiscal.HLP"_s,
        u"Header: char * ConsultarUltimaSessaoFiscal( int numeroSessao , char * codigoDeAtivacao );"_s));
    pages.back().answer = AnswerKind::LastFiscalSession;
    pages.back().needsVersion3 = true;
    // clang-format on

    for (PageDescription &page : pages) {
        if (page.panelName.isEmpty())
            page.panelName = u"PanelComando_%1"_s.arg(page.index);
    }
    return pages;
}

} // namespace

QStringList PageDescription::resultButtons() const
{
    QStringList names;
    for (const ButtonDescription &button : buttons) {
        if (button.place == ButtonPlace::ResponseStrip)
            names.append(button.objectName);
    }
    return names;
}

const std::vector<PageDescription> &PageCatalogue::pages()
{
    static const std::vector<PageDescription> all = buildPages();
    return all;
}

const PageDescription *PageCatalogue::page(int index)
{
    for (const PageDescription &description : pages()) {
        if (description.index == index)
            return &description;
    }
    return nullptr;
}

const PageDescription *PageCatalogue::pageOfButton(const QString &buttonName)
{
    if (buttonName.isEmpty())
        return nullptr;
    const auto it = std::find_if(pages().begin(), pages().end(),
                                 [&](const PageDescription &d) { return d.leftButton == buttonName; });
    return it == pages().end() ? nullptr : &*it;
}

const std::vector<int> &PageCatalogue::leftColumnOrder()
{
    static const std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 11, 12, 13, 15};
    return order;
}

} // namespace kovrex
