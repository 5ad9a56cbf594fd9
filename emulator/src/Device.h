#pragma once

#include "DeviceFunction.h"
#include "DeviceKeys.h"
#include "DeviceSecrets.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kovrex::sat {

class DeviceMemory;
struct Command;
struct EmissionContext;

// One SAT device: its memory lives in a state folder (an SQLite database, the authority's
// certificate, the emergency code label). Commands run one at a time per device, also across
// processes sharing the folder; a command that finds the device busy is answered "xx098".
// The commands live by subject: ActivationCommands.cpp, SaleCommands.cpp, QueryCommands.cpp and
// AdministrationCommands.cpp (SetDriver among them); Device.cpp runs each one.
class Device
{
public:
    // The device of the state folder named by KOVREX_SAT_ESTADO, by default "sat-estado" next
    // to this library, or the user's state folder when that one cannot be written (worked out
    // once, at the first use: the library's file may be replaced or deleted later).
    static Device &current();
    static std::string currentFolder();
    // Closes the memories of the devices no command is using (at unload and at process exit).
    static void closeAll();

    // Activation, certificates, the link to the application and the activation code.
    std::string ativarSAT(int session, int subComando, std::string_view code, std::string_view cnpj, int cUF);
    std::string comunicarCertificado(int session, std::string_view code, std::string_view certificate);
    std::string associarAssinatura(int session, std::string_view code, std::string_view cnpjs,
                                   std::string_view signature);
    std::string trocarCodigoDeAtivacao(int session, std::string_view code, int opcao, std::string_view novoCodigo,
                                       std::string_view confirmacao);

    // Sales, their cancellation and the end-to-end test.
    std::string enviarDadosVenda(int session, std::string_view code, std::string_view dados);
    std::string cancelarUltimaVenda(int session, std::string_view code, std::string_view chave, std::string_view dados);
    std::string testeFimAFim(int session, std::string_view code, std::string_view dados);

    // What the device tells: its state, its sessions, its log.
    std::string consultarSAT(int session);
    std::string consultarStatusOperacional(int session, std::string_view code);
    std::string consultarNumeroSessao(int session, std::string_view code, int askedSession);
    std::string consultarUltimaSessaoFiscal(int session, std::string_view code);
    std::string extrairLogs(int session, std::string_view code);

    // The device's administration: network, software, blocking, and the emulator's settings.
    std::string configurarInterfaceDeRede(int session, std::string_view code, std::string_view dados);
    std::string atualizarSoftwareSAT(int session, std::string_view code);
    std::string bloquearSAT(int session, std::string_view code);
    std::string desbloquearSAT(int session, std::string_view code);
    std::string setDriver(std::string_view command, std::string_view value);

    explicit Device(std::string folder);
    ~Device();

private:
    using Body = std::function<std::string(Command &)>;
    // Runs body as command `function` of session: one at a time, in one transaction, logged, its
    // answer kept as the last session's.
    std::string execute(DeviceFunction function, int session, const Body &body);
    DeviceMemory &memory();
    void initialise(DeviceMemory &memory, bool previousDeleted);
    // Drops the connection to the memory (forgotten without closing in a forked child).
    void closeMemory();
    // What the device knows when it emits document `sequence`, its signing key and certificate included.
    EmissionContext signedEmissionContext(Command &cmd, std::int64_t sequence);

    std::string m_folder;
    std::mutex m_mutex;
    std::unique_ptr<DeviceMemory> m_memory;
    long m_memoryProcess = 0;
    DeviceSecrets m_secrets;
    DeviceKeys m_keys;
};

} // namespace kovrex::sat
