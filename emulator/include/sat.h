#pragma once

// The seventeen entry points of the SAT device library. Every one returns a pointer to a
// NUL-terminated UTF-8 answer owned by the library; it stays valid until the next call made on
// the same thread.

#if defined(_WIN32) && !defined(_WIN64)
#define SAT_CALL __stdcall
#else
#define SAT_CALL
#endif

#if defined(_WIN32)
#define SAT_EXPORT __declspec(dllexport)
#else
#define SAT_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

SAT_EXPORT char *SAT_CALL ComunicarCertificadoICPBRASIL(int numeroSessao, char *codigoDeAtivacao, char *certificado);
SAT_EXPORT char *SAT_CALL EnviarDadosVenda(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda);
SAT_EXPORT char *SAT_CALL CancelarUltimaVenda(int numeroSessao, char *codigoDeAtivacao, char *chave,
                                              char *dadosCancelamento);
SAT_EXPORT char *SAT_CALL ConsultarSAT(int numeroSessao);
SAT_EXPORT char *SAT_CALL TesteFimAFim(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda);
SAT_EXPORT char *SAT_CALL ConsultarStatusOperacional(int numeroSessao, char *codigoDeAtivacao);
SAT_EXPORT char *SAT_CALL ConsultarNumeroSessao(int numeroSessao, char *codigoDeAtivacao, int cNumeroDeSessao);
SAT_EXPORT char *SAT_CALL AssociarAssinatura(int numeroSessao, char *codigoDeAtivacao, char *CNPJvalue,
                                             char *assinaturaCNPJs);
SAT_EXPORT char *SAT_CALL AtualizarSoftwareSAT(int numeroSessao, char *codigoDeAtivacao);
SAT_EXPORT char *SAT_CALL ExtrairLogs(int numeroSessao, char *codigoDeAtivacao);
SAT_EXPORT char *SAT_CALL BloquearSAT(int numeroSessao, char *codigoDeAtivacao);
SAT_EXPORT char *SAT_CALL DesbloquearSAT(int numeroSessao, char *codigoDeAtivacao);
SAT_EXPORT char *SAT_CALL TrocarCodigoDeAtivacao(int numeroSessao, char *codigoDeAtivacao, int opcao, char *novoCodigo,
                                                 char *confNovoCodigo);
SAT_EXPORT char *SAT_CALL ConfigurarInterfaceDeRede(int numeroSessao, char *codigoDeAtivacao, char *dadosConfiguracao);
SAT_EXPORT char *SAT_CALL AtivarSAT(int numeroSessao, int subComando, char *codigoDeAtivacao, char *CNPJ, int cUF);
SAT_EXPORT char *SAT_CALL SetDriver(char *Comando, char *Valor);
SAT_EXPORT char *SAT_CALL ConsultarUltimaSessaoFiscal(int numeroSessao, char *codigoDeAtivacao);

#ifdef __cplusplus
}
#endif
