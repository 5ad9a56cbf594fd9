// The device's administration: its network, its software, blocking by the taxpayer, and SetDriver,
// the emulator's own settings.

#include "Device.h"

#include "Answer.h"
#include "Command.h"
#include "DeviceMemory.h"
#include "DeviceModel.h"
#include "NetworkConfig.h"
#include "Platform.h"
#include "Settings.h"
#include "Text.h"

namespace kovrex::sat {

std::string Device::configurarInterfaceDeRede(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::ConfigurarInterfaceDeRede, session, [&](Command &cmd) {
        const bool codeOk =
            cmd.record.activated ? m_secrets.codeMatches(cmd.record.codeHash, code) : code == kFactoryCode;
        if (!codeOk)
            return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 1);
        std::string error = "documento grande demais";
        const auto config = dados.size() <= 65536 ? NetworkConfig::parse(dados, error) : std::nullopt;
        if (!config) {
            cmd.note = error;
            return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 2);
        }
        cmd.memory.setNetwork(config->serialize());
        cmd.note = "rede " + config->value("tipoInter") + "/" + config->value("tipoLan");
        return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 0);
    });
}

std::string Device::atualizarSoftwareSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::AtualizarSoftwareSAT, session, [&](Command &cmd) {
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 1);
        if (cmd.settings.sefazUnreachable())
            return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 3);
        cmd.note = std::string("software básico na versão mais recente, ") + kSoftwareVersionShown;
        return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 0);
    });
}

std::string Device::bloquearSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::BloquearSAT, session, [&](Command &cmd) {
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::BloquearSAT, session, 1);
        if (cmd.record.state != OperationState::Desbloqueado)
            return Answer::make(DeviceFunction::BloquearSAT, session, 2);
        if (cmd.settings.sefazUnreachable())
            return Answer::make(DeviceFunction::BloquearSAT, session, 3);
        cmd.memory.setState(OperationState::BloqueioContribuinte);
        cmd.note = "bloqueado pelo contribuinte";
        return Answer::make(DeviceFunction::BloquearSAT, session, 0);
    });
}

std::string Device::desbloquearSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::DesbloquearSAT, session, [&](Command &cmd) {
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::DesbloquearSAT, session, 1);
        switch (cmd.record.state) {
        case OperationState::Desbloqueado:
            return Answer::make(DeviceFunction::DesbloquearSAT, session, 99, "SAT não está bloqueado");
        case OperationState::BloqueioSefaz:
        case OperationState::BloqueioParaDesativacao: return Answer::make(DeviceFunction::DesbloquearSAT, session, 2);
        case OperationState::BloqueioAutonomo:
            return Answer::make(DeviceFunction::DesbloquearSAT, session, 99,
                                "Bloqueio autônomo por falta de comunicação: só a SEFAZ o retira");
        default: break;
        }
        cmd.memory.setState(OperationState::Desbloqueado);
        cmd.note = "desbloqueado pelo contribuinte";
        return Answer::make(DeviceFunction::DesbloquearSAT, session, 0);
    });
}

std::string Device::setDriver(std::string_view command, std::string_view value)
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return "98|SAT em processamento. Tente novamente.";
    if (!platform::ensurePrivateFolder(m_folder))
        return "99|Erro desconhecido|pasta de estado inacessível";
    bool busy = false;
    const auto fileLock = platform::FileLock::tryLock(m_folder + "/sat.lock", busy);
    if (!fileLock)
        return busy ? "98|SAT em processamento. Tente novamente." : "99|Erro desconhecido|pasta de estado inacessível";
    try {
        DeviceMemory &mem = memory();
        Database &db = mem.database();
        Transaction tx(db);
        const std::string name(trimmed(command));
        const std::string setting(trimmed(value));
        std::string answer;
        if (name == "Consultar") {
            answer = "0|Configuração atual|" + Settings::load(db).describe();
        } else if (name == "EstadoOperacao") {
            if (setting.size() != 1 || setting[0] < '0' || setting[0] > '4')
                return "2|Valor inválido|EstadoOperacao";
            mem.setState(static_cast<OperationState>(setting[0] - '0'));
            answer = "0|Configuração alterada|EstadoOperacao=" + setting;
        } else if (name == "NumeroSerie" && mem.record().activated) {
            return "2|Valor inválido|NumeroSerie não muda depois da ativação";
        } else {
            switch (Settings::change(db, name, setting)) {
            case Settings::Change::Done:
                answer = "0|Configuração alterada|" + fieldSafe(name) + "=" + fieldSafe(setting);
                break;
            case Settings::Change::UnknownName: return "1|Comando desconhecido|" + fieldSafe(name);
            case Settings::Change::BadValue: return "2|Valor inválido|" + fieldSafe(name);
            }
        }
        mem.appendLog(DeviceTime::now(Settings::load(db).clockOffsetSeconds()), "info",
                      "SetDriver " + fieldSafe(name) + (name == "Consultar" ? "" : "=" + fieldSafe(setting)));
        tx.commit();
        return answer;
    } catch (...) {
        return "99|Erro desconhecido";
    }
}

} // namespace kovrex::sat
