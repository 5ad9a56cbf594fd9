#pragma once

// The device library's seventeen entry points. Every one returns a pointer to a NUL-terminated
// answer owned by the library, which the caller copies at once and never frees or writes.

#if defined(_WIN32) && !defined(_WIN64)
#define SAT_CALL __stdcall
#else
#define SAT_CALL
#endif

namespace kovrex {

using SatComunicarCertificadoICPBRASIL = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao,
                                                            char *certificado);
using SatEnviarDadosVenda = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda);
using SatCancelarUltimaVenda = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, char *chave,
                                                  char *dadosCancelamento);
using SatConsultarSAT = char *(SAT_CALL *)(int numeroSessao);
using SatTesteFimAFim = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda);
using SatConsultarStatusOperacional = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);
using SatConsultarNumeroSessao = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, int cNumeroDeSessao);
using SatAssociarAssinatura = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, char *CNPJvalue,
                                                 char *assinaturaCNPJs);
using SatAtualizarSoftwareSAT = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);
using SatExtrairLogs = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);
using SatBloquearSAT = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);
using SatDesbloquearSAT = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);
using SatTrocarCodigoDeAtivacao = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao, int opcao,
                                                     char *novoCodigo, char *confNovoCodigo);
using SatConfigurarInterfaceDeRede = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao,
                                                        char *dadosConfiguracao);
using SatAtivarSAT = char *(SAT_CALL *)(int numeroSessao, int subComando, char *codigoDeAtivacao, char *CNPJ, int cUF);
using SatSetDriver = char *(SAT_CALL *)(char *Comando, char *Valor);
using SatConsultarUltimaSessaoFiscal = char *(SAT_CALL *)(int numeroSessao, char *codigoDeAtivacao);

// The entry-point table: one slot per function, in binding order, all empty until start-up binds
// them. An empty slot is never called.
struct SatEntryPoints
{
    SatComunicarCertificadoICPBRASIL ComunicarCertificadoICPBRASIL = nullptr;
    SatEnviarDadosVenda EnviarDadosVenda = nullptr;
    SatCancelarUltimaVenda CancelarUltimaVenda = nullptr;
    SatConsultarSAT ConsultarSAT = nullptr;
    SatTesteFimAFim TesteFimAFim = nullptr;
    SatConsultarStatusOperacional ConsultarStatusOperacional = nullptr;
    SatConsultarNumeroSessao ConsultarNumeroSessao = nullptr;
    SatAssociarAssinatura AssociarAssinatura = nullptr;
    SatAtualizarSoftwareSAT AtualizarSoftwareSAT = nullptr;
    SatExtrairLogs ExtrairLogs = nullptr;
    SatBloquearSAT BloquearSAT = nullptr;
    SatDesbloquearSAT DesbloquearSAT = nullptr;
    SatTrocarCodigoDeAtivacao TrocarCodigoDeAtivacao = nullptr;
    SatConfigurarInterfaceDeRede ConfigurarInterfaceDeRede = nullptr;
    SatAtivarSAT AtivarSAT = nullptr;
    SatSetDriver SetDriver = nullptr;
    SatConsultarUltimaSessaoFiscal ConsultarUltimaSessaoFiscal = nullptr;
};

} // namespace kovrex
