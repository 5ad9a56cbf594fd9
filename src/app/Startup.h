#pragma once

#include "app/SatLibrary.h"
#include "app/StartupHost.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kovrex {

// A "Descrição" view and the help file it shows, below the program folder's HELP folder.
struct HelpFile
{
    const char *view;
    const char *file;
};

inline constexpr std::array<HelpFile, 15> kHelpFiles{{
    {"REConsultarSAT", "ConsultarSAT.HLP"},
    {"REConfInterface", "ConfigurarInterfaceDeRede.HLP"},
    {"REAtivarSAT", "AtivarSAT.HLP"},
    {"REAssocAssin", "AssociarAssinatura.HLP"},
    {"REFimAFim", "TesteFimAFim.HLP"},
    {"REConsultarStatus", "ConsultarStatusOperacional.HLP"},
    {"RETrocarCodigo", "TrocarCodigoDeAtivacao.HLP"},
    {"REExtrairLogs", "ExtrairLogs.HLP"},
    {"REEnviarDadosVenda", "EnviarDadosVenda.HLP"},
    {"RECancelarUltVenda", "CancelarUltimaVenda.HLP"},
    {"REConsultarNumSessao", "ConsultarNumeroSessao.HLP"},
    {"REBloquearSAT", "BloquearSAT.HLP"},
    {"REDesbloquearSAT", "DesbloquearSAT.HLP"},
    {"REAtualizarSoft", "AtualizarSoftwareSAT.HLP"},
    {"RESessaoFiscal", "consultarUltimaSessaoFiscal.HLP"},
}};

// The left-column buttons that a library of another maker disables, in order.
inline constexpr std::array<const char *, 15> kMismatchButtons{{
    "BtnConsultarSAT", "BtnConfInterface", "BtnAtivarSAT", "BtnAssocAssin", "BtnFimAFim",
    "BtnConsultarStatus", "BtnTrocarCodigo", "BtnExtrairLogs", "BtnEnviarDadosVenda", "BtnCancelarUltVenda",
    "BtnConsBumSessao", "BtnBloquearSAT", "BtnDesbloquearSAT", "BtnAtualizarSoft", "BtnConsSessaoFiscal",
}};

// The window's creation sequence: both version records, the maker check, loading and binding the
// library, the version gate, the status bar, the help texts, the UF list and the start page.
// programFile is the running program's file; programDir the program folder, with or without its
// trailing separator.
void FormCreate(const QString &programFile, const QString &programDir, SatLibrary &library, StartupHost &host);

// The path of a file in a folder whose name matches `name` without regard to letter case (the
// exact name first), or an empty text when there is none.
QString findFileIgnoringCase(const QString &dir, const QString &name);

} // namespace kovrex
