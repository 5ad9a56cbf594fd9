#include "workbench/CommandCatalogue.h"

namespace kovrex {

namespace {

CommandPageInfo info(int page, const char16_t *pageName, const char16_t *button, const char16_t *function,
                     const char16_t *subPages, const char16_t *help)
{
    return CommandPageInfo{page,
                           QString::fromUtf16(pageName),
                           QString::fromUtf16(button),
                           QString::fromUtf16(function),
                           QString::fromUtf16(subPages),
                           QString::fromUtf16(help)};
}

} // namespace

const QList<CommandPageInfo> &CommandCatalogue::pages()
{
    static const QList<CommandPageInfo> table = {
        info(0, u"TabConsultarSat", u"BtnConsultarSAT", u"ConsultarSAT", u"PCConsultarSAT", u"REConsultarSAT"),
        info(1, u"TabConfInterface", u"BtnConfInterface", u"ConfigurarInterfaceDeRede", u"PCConfInterface",
             u"REConfInterface"),
        info(2, u"TabAtivarSAT", u"BtnAtivarSAT", u"AtivarSAT", u"PCAtivarSAT", u"REAtivarSAT"),
        info(3, u"TabAssocAss", u"BtnAssocAssin", u"AssociarAssinatura", u"PCAssocAssin", u"REAssocAssin"),
        info(4, u"TabFimAFim", u"BtnFimAFim", u"TesteFimAFim", u"PCFimAFim", u"REFimAFim"),
        info(5, u"TabConsultarStatus", u"BtnConsultarStatus", u"ConsultarStatusOperacional", u"PCConsultarStatus",
             u"REConsultarStatus"),
        info(6, u"TabTrocarCodigo", u"BtnTrocarCodigo", u"TrocarCodigoDeAtivacao", u"PCTrocarCodigo",
             u"RETrocarCodigo"),
        info(7, u"TabExtrairLogs", u"BtnExtrairLogs", u"ExtrairLogs", u"PCExtrairLogs", u"REExtrairLogs"),
        info(8, u"TabEnviarDadosVenda", u"BtnEnviarDadosVenda", u"EnviarDadosVenda", u"PCEnviarDadosVenda",
             u"REEnviarDadosVenda"),
        info(9, u"TabCancelarUltVenda", u"BtnCancelarUltVenda", u"CancelarUltimaVenda", u"PCCancelarUltVenda",
             u"RECancelarUltVenda"),
        info(10, u"TabConsultarNumSessao", u"BtnConsBumSessao", u"ConsultarNumeroSessao", u"PCConsultarNumSessao",
             u"REConsultarNumSessao"),
        info(11, u"TabBloquearSAT", u"BtnBloquearSAT", u"BloquearSAT", u"PCBloquearSAT", u"REBloquearSAT"),
        info(12, u"TabDesbloquearSAT", u"BtnDesbloquearSAT", u"DesbloquearSAT", u"PCDesbloquearSAT",
             u"REDesbloquearSAT"),
        info(13, u"TabAtualizarSoft", u"BtnAtualizarSoft", u"AtualizarSoftwareSAT", u"PCAtualizarSoft",
             u"REAtualizarSoft"),
        info(14, u"TabErro", u"", u"", u"", u""),
        info(15, u"TabSetDriver", u"BtnSetDriver", u"SetDriver", u"PCSetDriver", u"RESetDriver"),
        info(16, u"TabSessaoFiscal", u"BtnConsSessaoFiscal", u"ConsultarUltimaSessaoFiscal", u"PCConsSessaoFiscal",
             u"RESessaoFiscal"),
    };
    return table;
}

CommandPageInfo CommandCatalogue::page(int index)
{
    if (index < 0 || index >= kPageCount)
        return {};
    return pages().at(index);
}

int CommandCatalogue::pageOfButton(const QString &buttonName)
{
    if (buttonName.isEmpty())
        return -1;
    for (const CommandPageInfo &p : pages()) {
        if (p.buttonName == buttonName)
            return p.page;
    }
    return -1;
}

const QStringList &CommandCatalogue::leftColumnButtons()
{
    static const QStringList buttons = {
        QStringLiteral("BtnConsultarSAT"),
        QStringLiteral("BtnConfInterface"),
        QStringLiteral("BtnAtivarSAT"),
        QStringLiteral("BtnAssocAssin"),
        QStringLiteral("BtnFimAFim"),
        QStringLiteral("BtnConsultarStatus"),
        QStringLiteral("BtnTrocarCodigo"),
        QStringLiteral("BtnExtrairLogs"),
        QStringLiteral("BtnEnviarDadosVenda"),
        QStringLiteral("BtnCancelarUltVenda"),
        QStringLiteral("BtnConsBumSessao"),
        QStringLiteral("BtnConsSessaoFiscal"),
        QStringLiteral("BtnBloquearSAT"),
        QStringLiteral("BtnDesbloquearSAT"),
        QStringLiteral("BtnAtualizarSoft"),
        QStringLiteral("BtnSetDriver"),
        QStringLiteral("BtnSair"),
    };
    return buttons;
}

} // namespace kovrex
