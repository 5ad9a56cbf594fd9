#pragma once

#include "Crypto.h"
#include "DeviceFunction.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kovrex::sat {

class Database;
class Settings;
struct Command;
struct EmissionContext;

// One SAT device: its memory lives in a state folder (an SQLite database, the authority's
// certificate, the emergency code label). Commands run one at a time per device, also across
// processes sharing the folder; a command that finds the device busy is answered "xx098".
class Device
{
public:
    // The device of the state folder named by KOVREX_SAT_ESTADO, by default "sat-estado" next
    // to this library.
    static Device &current();
    static std::string currentFolder();

    std::string ativarSAT(int session, int subComando, std::string_view code, std::string_view cnpj, int cUF);
    std::string comunicarCertificado(int session, std::string_view code, std::string_view certificate);
    std::string enviarDadosVenda(int session, std::string_view code, std::string_view dados);
    std::string cancelarUltimaVenda(int session, std::string_view code, std::string_view chave, std::string_view dados);
    std::string consultarSAT(int session);
    std::string testeFimAFim(int session, std::string_view code, std::string_view dados);
    std::string consultarStatusOperacional(int session, std::string_view code);
    std::string consultarNumeroSessao(int session, std::string_view code, int askedSession);
    std::string configurarInterfaceDeRede(int session, std::string_view code, std::string_view dados);
    std::string associarAssinatura(int session, std::string_view code, std::string_view cnpjs,
                                   std::string_view signature);
    std::string atualizarSoftwareSAT(int session, std::string_view code);
    std::string extrairLogs(int session, std::string_view code);
    std::string bloquearSAT(int session, std::string_view code);
    std::string desbloquearSAT(int session, std::string_view code);
    std::string trocarCodigoDeAtivacao(int session, std::string_view code, int opcao, std::string_view novoCodigo,
                                       std::string_view confirmacao);
    std::string consultarUltimaSessaoFiscal(int session, std::string_view code);
    std::string setDriver(std::string_view command, std::string_view value);

    explicit Device(std::string folder);
    ~Device();

private:
    using Body = std::function<std::string(Command &)>;
    std::string execute(DeviceFunction function, int session, const Body &body);
    Database &database();
    void initialise(Database &db);
    bool codeMatches(const std::string &stored, std::string_view code);
    // The device's key and certificate, read once from the memory and kept while they are the same.
    EVP_PKEY *signingKey(const std::string &keyPem, const std::string &certificatePem, std::string &certificateDer);
    // What the device knows when it emits document `sequence`, its signing key and certificate included.
    EmissionContext signedEmissionContext(Command &cmd, std::int64_t sequence);

    std::string m_folder;
    std::mutex m_mutex;
    std::unique_ptr<Database> m_db;
    long m_dbProcess = 0;
    std::vector<std::string> m_verifiedCodes;
    std::string m_signingKeyPem;
    std::string m_signingCertificatePem;
    std::string m_signingCertificateDer;
    KeyPtr m_signingKey;
};

} // namespace kovrex::sat
