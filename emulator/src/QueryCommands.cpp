// The commands that tell what the device knows: whether it answers, its operational status, the
// answers of its last sessions, its log.

#include "Device.h"

#include "Answer.h"
#include "Command.h"
#include "DeviceMemory.h"
#include "DeviceModel.h"
#include "NetworkConfig.h"
#include "Settings.h"
#include "Text.h"

namespace kovrex::sat {

namespace {

std::string memorySize(std::int64_t bytes)
{
    if (bytes < 1024 * 1024)
        return std::to_string((bytes + 1023) / 1024) + " KB";
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

} // namespace

std::string Device::consultarSAT(int session)
{
    return execute(DeviceFunction::ConsultarSAT, session,
                   [&](Command &) { return Answer::make(DeviceFunction::ConsultarSAT, session, 0); });
}

std::string Device::consultarStatusOperacional(int session, std::string_view code)
{
    return execute(DeviceFunction::ConsultarStatusOperacional, session, [&](Command &cmd) {
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarStatusOperacional, session, 1);
        const NetworkConfig net = NetworkConfig::deserialize(cmd.record.network);
        const std::string lanType = net.value("tipoLan");
        const bool fixed = lanType == "IPFIX";
        const std::string serial = cmd.settings.serial();
        std::string mac = "00:1A:6B";
        for (int i = 3; i < 9; i += 2)
            mac += ":" + serial.substr(static_cast<std::size_t>(i), 2);

        std::string lastKey, lastStamp;
        if (auto last = cmd.memory.lastDocument()) {
            lastKey = std::move(last->first);
            lastStamp = std::move(last->second);
        }
        const std::int64_t usedBytes = cmd.memory.documentBytes();
        std::string firstPending(44, '0'), lastPending(44, '0');
        if (const auto pending = cmd.memory.pendingNumbers()) {
            firstPending = cmd.memory.documentKey(pending->first);
            lastPending = cmd.memory.documentKey(pending->second);
        }
        std::string issued, expires;
        if (CertificatePtr certificate = crypto::certificateFromText(cmd.record.certificatePem)) {
            issued = crypto::certificateNotBefore(certificate.get());
            expires = crypto::certificateNotAfter(certificate.get());
        }
        const bool connected = !cmd.settings.sefazUnreachable();
        return Answer::make(DeviceFunction::ConsultarStatusOperacional, session, 0, {},
                            {serial,
                             lanType,
                             fixed ? net.value("lanIP") : "192.168.0.123",
                             mac,
                             fixed ? net.value("lanMask") : "255.255.255.0",
                             fixed ? net.value("lanGW") : "192.168.0.1",
                             fixed ? net.value("lanDNS1") : "192.168.0.1",
                             fixed ? net.value("lanDNS2") : "",
                             connected ? "CONECTADO" : "NAO_CONECTADO",
                             "ALTO",
                             "4 GB",
                             memorySize(usedBytes),
                             cmd.time.stamp(),
                             kSoftwareVersionShown,
                             kLayoutShown,
                             lastKey,
                             firstPending,
                             lastPending,
                             lastStamp,
                             cmd.record.lastContact,
                             issued,
                             expires,
                             std::to_string(static_cast<int>(cmd.record.state))});
    });
}

std::string Device::consultarNumeroSessao(int session, std::string_view code, int askedSession)
{
    return execute(DeviceFunction::ConsultarNumeroSessao, session, [&](Command &cmd) {
        if (!cmd.record.activated)
            return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 2);
        if (!m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 1);
        if (auto stored = cmd.memory.sessionAnswer(askedSession))
            return *stored;
        return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 3);
    });
}

std::string Device::extrairLogs(int session, std::string_view code)
{
    return execute(DeviceFunction::ExtrairLogs, session, [&](Command &cmd) {
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::ExtrairLogs, session, 1);
        return Answer::make(DeviceFunction::ExtrairLogs, session, 0, {}, {base64Encode(cmd.memory.logText())});
    });
}

std::string Device::consultarUltimaSessaoFiscal(int session, std::string_view code)
{
    return execute(DeviceFunction::ConsultarUltimaSessaoFiscal, session, [&](Command &cmd) {
        if (!cmd.record.activated)
            return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 2);
        if (!m_secrets.codeMatches(cmd.record.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 1);
        if (auto stored = cmd.memory.fiscalSessionAnswer())
            return *stored;
        return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 3);
    });
}

} // namespace kovrex::sat
