// The exported entry points of the device library. Each one builds its answer in a buffer of
// the calling thread, which stays valid until that thread's next call.

#include "sat.h"

#include <cstdio>
#include <string>

namespace {

thread_local std::string t_answer;

char *answer(std::string text)
{
    t_answer = std::move(text);
    return t_answer.data();
}

std::string session(int numeroSessao)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06d", numeroSessao < 0 ? 0 : numeroSessao % 1000000);
    return buffer;
}

char *unknownError(int numeroSessao, const char *function)
{
    return answer(session(numeroSessao) + '|' + function + "099|Erro desconhecido||");
}

} // namespace

extern "C" {

SAT_EXPORT char *SAT_CALL ComunicarCertificadoICPBRASIL(int numeroSessao, char *, char *)
{
    return unknownError(numeroSessao, "05");
}

SAT_EXPORT char *SAT_CALL EnviarDadosVenda(int numeroSessao, char *, char *)
{
    return unknownError(numeroSessao, "06");
}

SAT_EXPORT char *SAT_CALL CancelarUltimaVenda(int numeroSessao, char *, char *, char *)
{
    return unknownError(numeroSessao, "07");
}

SAT_EXPORT char *SAT_CALL ConsultarSAT(int numeroSessao)
{
    return answer(session(numeroSessao) + "|08000|SAT em operação||");
}

SAT_EXPORT char *SAT_CALL TesteFimAFim(int numeroSessao, char *, char *)
{
    return unknownError(numeroSessao, "09");
}

SAT_EXPORT char *SAT_CALL ConsultarStatusOperacional(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "10");
}

SAT_EXPORT char *SAT_CALL ConsultarNumeroSessao(int numeroSessao, char *, int)
{
    return unknownError(numeroSessao, "11");
}

SAT_EXPORT char *SAT_CALL AssociarAssinatura(int numeroSessao, char *, char *, char *)
{
    return unknownError(numeroSessao, "13");
}

SAT_EXPORT char *SAT_CALL AtualizarSoftwareSAT(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "14");
}

SAT_EXPORT char *SAT_CALL ExtrairLogs(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "15");
}

SAT_EXPORT char *SAT_CALL BloquearSAT(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "16");
}

SAT_EXPORT char *SAT_CALL DesbloquearSAT(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "17");
}

SAT_EXPORT char *SAT_CALL TrocarCodigoDeAtivacao(int numeroSessao, char *, int, char *, char *)
{
    return unknownError(numeroSessao, "18");
}

SAT_EXPORT char *SAT_CALL ConfigurarInterfaceDeRede(int numeroSessao, char *, char *)
{
    return unknownError(numeroSessao, "12");
}

SAT_EXPORT char *SAT_CALL AtivarSAT(int numeroSessao, int, char *, char *, int)
{
    return unknownError(numeroSessao, "04");
}

SAT_EXPORT char *SAT_CALL SetDriver(char *, char *)
{
    return answer("0|Comando não suportado");
}

SAT_EXPORT char *SAT_CALL ConsultarUltimaSessaoFiscal(int numeroSessao, char *)
{
    return unknownError(numeroSessao, "19");
}

} // extern "C"
