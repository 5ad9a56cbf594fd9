// The exported entry points of the device library. Each one answers in a buffer of the calling
// thread, which stays valid until that thread's next call; no input (null, empty, huge, not
// UTF-8, not XML) makes a function fail to answer.

#include "sat.h"

#include "Answer.h"
#include "Device.h"

#include <string>
#include <string_view>

namespace {

using kovrex::sat::Answer;
using kovrex::sat::Device;
using kovrex::sat::DeviceFunction;

// The exported functions return a pointer into this string. The caller must not free it, and must
// copy the text if it is needed after another call on the same thread.
thread_local std::string t_answer;

// Null becomes an empty view, because building a string_view from a null pointer is undefined. The
// view copies nothing, so it relies on the caller's buffer staying intact until the call returns.
std::string_view text(const char *value)
{
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// Runs call on the current device and keeps its result in t_answer. The function and session
// number are passed separately because the error path needs them when call has produced nothing.
template <typename Call>
char *answer(DeviceFunction function, int numeroSessao, Call call)
{
    try {
        // Device::current() is inside the try as well, so a failure to obtain the device is
        // answered like any other. No exception may cross the C boundary.
        t_answer = call(Device::current());
    } catch (...) {
        try {
            // Building the error answer can itself throw, for example when memory runs out. The
            // inner handler then falls back to clear(), which does not throw.
            t_answer = Answer::unknownError(function, numeroSessao);
        } catch (...) {
            t_answer.clear();
        }
    }
    // data() of an empty string still points to a terminating null character, so the caller gets
    // an empty text and not a null pointer.
    return t_answer.data();
}

} // namespace

extern "C" {

SAT_EXPORT char *SAT_CALL ComunicarCertificadoICPBRASIL(int numeroSessao, char *codigoDeAtivacao, char *certificado)
{
    // Capturing by reference is sound here and in the exports below, since answer runs the lambda
    // before it returns and keeps no copy of it.
    return answer(DeviceFunction::ComunicarCertificadoICPBRASIL, numeroSessao, [&](Device &d) {
        return d.comunicarCertificado(numeroSessao, text(codigoDeAtivacao), text(certificado));
    });
}

SAT_EXPORT char *SAT_CALL EnviarDadosVenda(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda)
{
    return answer(DeviceFunction::EnviarDadosVenda, numeroSessao, [&](Device &d) {
        return d.enviarDadosVenda(numeroSessao, text(codigoDeAtivacao), text(dadosVenda));
    });
}

SAT_EXPORT char *SAT_CALL CancelarUltimaVenda(int numeroSessao, char *codigoDeAtivacao, char *chave,
                                              char *dadosCancelamento)
{
    // The key and the cancellation data are separate arguments and reach the device unparsed;
    // nothing here checks that they belong together.
    return answer(DeviceFunction::CancelarUltimaVenda, numeroSessao, [&](Device &d) {
        return d.cancelarUltimaVenda(numeroSessao, text(codigoDeAtivacao), text(chave), text(dadosCancelamento));
    });
}

SAT_EXPORT char *SAT_CALL ConsultarSAT(int numeroSessao)
{
    // This export takes no activation code, so the device gets the session number alone.
    return answer(DeviceFunction::ConsultarSAT, numeroSessao, [&](Device &d) { return d.consultarSAT(numeroSessao); });
}

SAT_EXPORT char *SAT_CALL TesteFimAFim(int numeroSessao, char *codigoDeAtivacao, char *dadosVenda)
{
    // The arguments match those of EnviarDadosVenda, but the function tag differs, so an
    // unexpected failure is reported for this function.
    return answer(DeviceFunction::TesteFimAFim, numeroSessao,
                  [&](Device &d) { return d.testeFimAFim(numeroSessao, text(codigoDeAtivacao), text(dadosVenda)); });
}

SAT_EXPORT char *SAT_CALL ConsultarStatusOperacional(int numeroSessao, char *codigoDeAtivacao)
{
    return answer(DeviceFunction::ConsultarStatusOperacional, numeroSessao,
                  [&](Device &d) { return d.consultarStatusOperacional(numeroSessao, text(codigoDeAtivacao)); });
}

SAT_EXPORT char *SAT_CALL ConsultarNumeroSessao(int numeroSessao, char *codigoDeAtivacao, int cNumeroDeSessao)
{
    // Two session numbers are in play: numeroSessao identifies this call and is the one used for
    // an error answer, while cNumeroDeSessao is only data for the query.
    return answer(DeviceFunction::ConsultarNumeroSessao, numeroSessao, [&](Device &d) {
        return d.consultarNumeroSessao(numeroSessao, text(codigoDeAtivacao), cNumeroDeSessao);
    });
}

SAT_EXPORT char *SAT_CALL AssociarAssinatura(int numeroSessao, char *codigoDeAtivacao, char *CNPJvalue,
                                             char *assinaturaCNPJs)
{
    return answer(DeviceFunction::AssociarAssinatura, numeroSessao, [&](Device &d) {
        return d.associarAssinatura(numeroSessao, text(codigoDeAtivacao), text(CNPJvalue), text(assinaturaCNPJs));
    });
}

SAT_EXPORT char *SAT_CALL AtualizarSoftwareSAT(int numeroSessao, char *codigoDeAtivacao)
{
    return answer(DeviceFunction::AtualizarSoftwareSAT, numeroSessao,
                  [&](Device &d) { return d.atualizarSoftwareSAT(numeroSessao, text(codigoDeAtivacao)); });
}

SAT_EXPORT char *SAT_CALL ExtrairLogs(int numeroSessao, char *codigoDeAtivacao)
{
    return answer(DeviceFunction::ExtrairLogs, numeroSessao,
                  [&](Device &d) { return d.extrairLogs(numeroSessao, text(codigoDeAtivacao)); });
}

SAT_EXPORT char *SAT_CALL BloquearSAT(int numeroSessao, char *codigoDeAtivacao)
{
    return answer(DeviceFunction::BloquearSAT, numeroSessao,
                  [&](Device &d) { return d.bloquearSAT(numeroSessao, text(codigoDeAtivacao)); });
}

SAT_EXPORT char *SAT_CALL DesbloquearSAT(int numeroSessao, char *codigoDeAtivacao)
{
    return answer(DeviceFunction::DesbloquearSAT, numeroSessao,
                  [&](Device &d) { return d.desbloquearSAT(numeroSessao, text(codigoDeAtivacao)); });
}

SAT_EXPORT char *SAT_CALL TrocarCodigoDeAtivacao(int numeroSessao, char *codigoDeAtivacao, int opcao, char *novoCodigo,
                                                 char *confNovoCodigo)
{
    // The new code and its confirmation are both forwarded, so comparing them is left to the
    // device. opcao is passed on as received.
    return answer(DeviceFunction::TrocarCodigoDeAtivacao, numeroSessao, [&](Device &d) {
        return d.trocarCodigoDeAtivacao(numeroSessao, text(codigoDeAtivacao), opcao, text(novoCodigo),
                                        text(confNovoCodigo));
    });
}

SAT_EXPORT char *SAT_CALL ConfigurarInterfaceDeRede(int numeroSessao, char *codigoDeAtivacao, char *dadosConfiguracao)
{
    return answer(DeviceFunction::ConfigurarInterfaceDeRede, numeroSessao, [&](Device &d) {
        return d.configurarInterfaceDeRede(numeroSessao, text(codigoDeAtivacao), text(dadosConfiguracao));
    });
}

SAT_EXPORT char *SAT_CALL AtivarSAT(int numeroSessao, int subComando, char *codigoDeAtivacao, char *CNPJ, int cUF)
{
    // subComando comes before the activation code here, unlike the other exports that have a code
    // right after the session number. The order belongs to the exported C signature, so callers
    // depend on it.
    return answer(DeviceFunction::AtivarSAT, numeroSessao, [&](Device &d) {
        return d.ativarSAT(numeroSessao, subComando, text(codigoDeAtivacao), text(CNPJ), cUF);
    });
}

SAT_EXPORT char *SAT_CALL SetDriver(char *Comando, char *Valor)
{
    // SetDriver has neither a session number nor a DeviceFunction, so it cannot go through answer.
    // It repeats the catch-all itself and replies with a fixed text.
    try {
        t_answer = Device::current().setDriver(text(Comando), text(Valor));
    } catch (...) {
        t_answer = "99|Erro desconhecido";
    }
    return t_answer.data();
}

SAT_EXPORT char *SAT_CALL ConsultarUltimaSessaoFiscal(int numeroSessao, char *codigoDeAtivacao)
{
    // Unlike ConsultarNumeroSessao, no session to look up is passed; the number given is that of
    // this call.
    return answer(DeviceFunction::ConsultarUltimaSessaoFiscal, numeroSessao,
                  [&](Device &d) { return d.consultarUltimaSessaoFiscal(numeroSessao, text(codigoDeAtivacao)); });
}

} // extern "C"
