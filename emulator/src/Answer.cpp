#include "Answer.h"

#include "Text.h"

namespace kovrex::sat {

namespace {
// The longest message an answer carries, in code points.
constexpr std::size_t kMaxMessage = 400;
} // namespace

std::string Answer::standardMessage(DeviceFunction function, int result)
{
    if (result == 98)
        return "SAT em processamento. Tente novamente.";
    if (result == 99)
        return function == DeviceFunction::EnviarDadosVenda ? "Erro desconhecido na emissão" : "Erro desconhecido";
    switch (static_cast<int>(function) * 1000 + result) {
    case 4000: return "Ativado corretamente";
    case 4001: return "Erro na criação do certificado";
    case 4002: return "SEFAZ não reconhece este SAT (CNPJ inválido)";
    case 4003: return "SAT já ativado";
    case 4004: return "SAT com uso cessado";
    case 4005: return "Erro de comunicação com a SEFAZ";
    case 4006: return "CSR ICP-BRASIL criado com sucesso";
    case 4007: return "Erro na criação do CSR ICP-BRASIL";
    case 5000: return "Certificado transmitido com sucesso";
    case 5001: return "Código de ativação inválido";
    case 5002: return "Erro de comunicação com a SEFAZ";
    case 5003: return "Certificado inválido";
    case 6000: return "Emitido com sucesso + conteúdo notas";
    case 6001: return "Código de ativação inválido";
    case 6002: return "SAT ainda não ativado";
    case 6003: return "SAT não vinculado ao AC";
    case 6004: return "Vinculação do AC não confere";
    case 6005: return "Tamanho do CF-e-SAT superior a 1.500KB";
    case 6006: return "SAT bloqueado pelo contribuinte";
    case 6007: return "SAT bloqueado pela SEFAZ";
    case 6008: return "SAT bloqueado por falta de comunicação";
    case 6009: return "SAT bloqueado, código de ativação incorreto";
    case 6010: return "Erro de validação do conteúdo";
    case 7000: return "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado";
    case 7001: return "Código de ativação inválido";
    case 7002: return "Cupom inválido";
    case 7003: return "SAT bloqueado pelo contribuinte";
    case 7004: return "SAT bloqueado pela SEFAZ";
    case 7005: return "SAT bloqueado por falta de comunicação";
    case 7006: return "SAT bloqueado, código de ativação incorreto";
    case 7007: return "Erro de validação do conteúdo";
    case 8000: return "SAT em operação";
    case 9000: return "Emitido com sucesso";
    case 9001: return "Código de ativação inválido";
    case 9002: return "SAT ainda não ativado";
    case 10000: return "Resposta com sucesso";
    case 10001: return "Código de ativação inválido";
    case 11001: return "Código de ativação inválido";
    case 11002: return "SAT ainda não ativado";
    case 11003: return "Sessão não existe";
    case 12000: return "Rede Configurada com Sucesso";
    case 12001: return "Código de ativação inválido";
    case 12002: return "Falha na configuração / dados fora do padrão";
    case 13000: return "Assinatura do AC Registrada";
    case 13001: return "Erro de comunicação com a SEFAZ";
    case 13002: return "Assinatura fora do padrão";
    case 13003: return "CNPJ da Software House ou do contribuinte não confere com a assinatura";
    case 14000: return "Software atualizado com sucesso";
    case 14001: return "Código de ativação inválido";
    case 14002: return "Atualização em andamento";
    case 14003: return "Erro na atualização";
    case 15000: return "Transferência completa";
    case 15001: return "Código de ativação inválido";
    case 15002: return "Transferência em andamento";
    case 16000: return "Equipamento SAT bloqueado com sucesso";
    case 16001: return "Código de ativação inválido";
    case 16002: return "SAT já bloqueado";
    case 16003: return "Erro de comunicação com a SEFAZ";
    case 16004: return "Não existe parametrização de bloqueio disponível";
    case 17000: return "Equipamento SAT desbloqueado com sucesso";
    case 17001: return "Código de ativação inválido";
    case 17002: return "SAT bloqueado pela SEFAZ";
    case 18000: return "Código de ativação alterado com sucesso";
    case 18001: return "Código de ativação inválido";
    case 18002: return "Código de ativação de emergência incorreto";
    case 19001: return "Código de ativação inválido";
    case 19002: return "SAT ainda não ativado";
    case 19003: return "Não existe sessão fiscal";
    default: return "Erro desconhecido";
    }
}

std::string Answer::sessionText(int numeroSessao)
{
    // The session is echoed as six digits; values outside 0..999999 keep their last six.
    const long long value = numeroSessao < 0 ? -static_cast<long long>(numeroSessao) : numeroSessao;
    return zeroPadded(value % 1000000, 6);
}

std::string Answer::resultCode(DeviceFunction function, int result)
{
    return functionCode(function) + zeroPadded(result, 3);
}

std::string Answer::make(DeviceFunction function, int numeroSessao, int result, std::string_view message,
                         const std::vector<std::string> &extra, std::string_view rejectionCode)
{
    std::string out = sessionText(numeroSessao);
    out += '|';
    out += resultCode(function, result);
    out += '|';
    if (carriesRejectionCode(function)) {
        out += rejectionCode;
        out += '|';
    }
    // Every answer is UTF-8, and a message never grows without bound.
    out += message.empty() ? standardMessage(function, result) : fieldSafe(boundedText(message, kMaxMessage));
    out += "||";
    for (const std::string &field : extra) {
        out += '|';
        out += field;
    }
    return out;
}

std::string Answer::busy(DeviceFunction function, int numeroSessao)
{
    return make(function, numeroSessao, 98);
}

std::string Answer::unknownError(DeviceFunction function, int numeroSessao)
{
    return make(function, numeroSessao, 99);
}

} // namespace kovrex::sat
