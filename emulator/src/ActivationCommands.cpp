// The commands that make the device the taxpayer's: activation (with a certificate of the test
// authority or of ICP-Brasil), the link to the application's software house, the activation code.

#include "Device.h"

#include "Answer.h"
#include "Command.h"
#include "DeviceMemory.h"
#include "Emission.h"
#include "Platform.h"
#include "Settings.h"
#include "TestAuthority.h"
#include "Text.h"

namespace kovrex::sat {

std::string Device::ativarSAT(int session, int subComando, std::string_view code, std::string_view cnpj, int cUF)
{
    return execute(DeviceFunction::AtivarSAT, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {}) {
            return Answer::make(DeviceFunction::AtivarSAT, session, result, message, extra);
        };
        if (subComando < 1 || subComando > 3) {
            cmd.note = "subcomando inválido";
            return answer(99, "Subcomando inválido: use 1 (AC-SAT), 2 (ICP-Brasil) ou 3 (renovação ICP-Brasil)");
        }
        if (cmd.record.state == OperationState::BloqueioParaDesativacao)
            return answer(4);
        const std::string_view taxpayer = trimmed(cnpj);
        if (subComando == 3) {
            if (!cmd.record.activated)
                return answer(99, "SAT ainda não ativado");
            if (!m_secrets.codeMatches(cmd.record.codeHash, code))
                return answer(99, "Código de ativação inválido");
            if (taxpayer != cmd.record.cnpj)
                return answer(2);
        } else {
            if (cmd.record.activated)
                return answer(3);
            if (!DeviceSecrets::isWellFormedCode(code))
                return answer(99, "Código de ativação fora do padrão (8 a 32 caracteres)");
            const Taxpayer registered = cmd.settings.taxpayer();
            if (!isValidCnpj(taxpayer) || taxpayer != registered.cnpj || cUF != registered.cUF) {
                cmd.note = "CNPJ ou UF não cadastrados para este SAT";
                return answer(2);
            }
        }
        if (cmd.settings.sefazUnreachable())
            return answer(5);

        KeyPtr key;
        std::string request;
        try {
            key = crypto::generateRsaKey(2048);
            request =
                crypto::certificateRequestPem(key.get(), DeviceKeys::subject(cmd.settings, std::string(taxpayer)));
        } catch (const CryptoError &) {
            return answer(subComando == 1 ? 1 : 7);
        }
        const std::string keyPem = crypto::privateKeyPem(key.get());
        if (subComando == 1) {
            std::string certificatePem;
            try {
                const TestAuthority authority = TestAuthority::of(cmd.memory, m_folder);
                certificatePem = authority.certify(key.get(), DeviceKeys::subject(cmd.settings, std::string(taxpayer)));
            } catch (const CryptoError &) {
                return answer(1);
            }
            cmd.memory.activate(taxpayer, cUF, DeviceSecrets::hash(code), keyPem, certificatePem, cmd.time.stamp());
            cmd.note = "ativado para o CNPJ " + std::string(taxpayer) + " com certificado da AC-SAT";
            return answer(0, {}, {request});
        }
        const bool renewal = subComando == 3;
        cmd.memory.awaitCertificate(renewal ? PendingCertificate::IcpBrasilRenewal : PendingCertificate::IcpBrasil,
                                    keyPem, renewal ? cmd.record.codeHash : DeviceSecrets::hash(code), taxpayer,
                                    renewal ? cmd.record.cUF : cUF);
        cmd.note = "CSR ICP-Brasil aguardando o certificado";
        return answer(6, {}, {request});
    });
}

std::string Device::comunicarCertificado(int session, std::string_view code, std::string_view certificate)
{
    return execute(DeviceFunction::ComunicarCertificadoICPBRASIL, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}) {
            return Answer::make(DeviceFunction::ComunicarCertificadoICPBRASIL, session, result, message);
        };
        if (cmd.record.pendingKind == PendingCertificate::None)
            return answer(99, "Não há CSR ICP-BRASIL aguardando certificado (use AtivarSAT com subComando 2 ou 3)");
        if (!m_secrets.codeMatches(cmd.record.pendingCodeHash, code))
            return answer(1);
        if (cmd.settings.sefazUnreachable())
            return answer(2);
        CertificatePtr received = crypto::certificateFromText(trimmed(certificate));
        KeyPtr pendingKey = crypto::privateKeyFromPem(cmd.record.pendingKeyPem);
        if (!received || !crypto::certificateMatchesKey(received.get(), pendingKey.get()) ||
            !crypto::certificateValidNow(received.get())) {
            cmd.note = "certificado ilegível, vencido ou de outra chave";
            return answer(3);
        }
        cmd.memory.installPendingCertificate(crypto::certificatePem(received.get()));
        cmd.note = "certificado ICP-Brasil instalado";
        return answer(0);
    });
}

std::string Device::associarAssinatura(int session, std::string_view code, std::string_view cnpjs,
                                       std::string_view signature)
{
    return execute(DeviceFunction::AssociarAssinatura, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}) {
            return Answer::make(DeviceFunction::AssociarAssinatura, session, result, message);
        };
        if (!cmd.record.activated)
            return answer(99, "SAT ainda não ativado");
        if (!m_secrets.codeMatches(cmd.record.codeHash, code))
            return answer(99, "Código de ativação inválido");
        const std::string_view value = trimmed(cnpjs);
        if (!isDigits(value, 28, 28) || !isValidCnpj(value.substr(0, 14)) || value.substr(14) != cmd.record.cnpj) {
            cmd.note = "CNPJvalue deve ser o CNPJ da software house seguido do CNPJ do contribuinte ativado";
            return answer(3);
        }
        const std::string softwareHouse(value.substr(0, 14));
        const std::string_view sign = trimmed(signature);
        const bool testPair =
            cmd.settings.environment() == "2" && softwareHouse == kTestSoftwareHouse && sign == kTestSignature;
        if (!testPair) {
            const auto raw = base64Decode(sign);
            if (sign.size() != 344 || !raw || raw->size() != 256) {
                cmd.note = "assinatura deve ter 344 caracteres Base64 (RSA 2048)";
                return answer(2);
            }
            // A software house whose public key is registered in the state folder must have signed
            // exactly these 28 digits.
            const std::string keyPath = m_folder + "/software-houses/" + softwareHouse + ".pem";
            if (const auto pem = platform::readFile(keyPath, 65536)) {
                KeyPtr publicKey = crypto::publicKeyFromPem(*pem);
                if (!publicKey || !crypto::verifySha256(publicKey.get(), value, *raw)) {
                    cmd.note = "assinatura não confere com a chave pública da software house";
                    return answer(3);
                }
            }
        }
        if (cmd.settings.sefazUnreachable())
            return answer(1);
        cmd.memory.setLink(softwareHouse, sign);
        cmd.note = "vinculado à software house " + softwareHouse;
        return answer(0);
    });
}

std::string Device::trocarCodigoDeAtivacao(int session, std::string_view code, int opcao, std::string_view novoCodigo,
                                           std::string_view confirmacao)
{
    return execute(DeviceFunction::TrocarCodigoDeAtivacao, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}) {
            return Answer::make(DeviceFunction::TrocarCodigoDeAtivacao, session, result, message);
        };
        if (opcao != 1 && opcao != 2)
            return answer(99, "Opção inválida: use 1 (código de ativação) ou 2 (código de emergência)");
        if (!cmd.record.activated)
            return answer(1);
        if (opcao == 1 && !m_secrets.codeMatches(cmd.record.codeHash, code))
            return answer(1);
        if (opcao == 2 &&
            !(DeviceSecrets::isWellFormedCode(code) && DeviceSecrets::matches(cmd.record.emergencyHash, code)))
            return answer(2);
        if (novoCodigo != confirmacao)
            return answer(99, "Novo código e confirmação não conferem");
        if (!DeviceSecrets::isWellFormedCode(novoCodigo))
            return answer(99, "Novo código fora do padrão (8 a 32 caracteres)");
        cmd.memory.setCodeHash(DeviceSecrets::hash(novoCodigo));
        m_secrets.forgetVerifiedCodes();
        cmd.note =
            opcao == 1 ? "código alterado com o código de ativação" : "código alterado com o código de emergência";
        return answer(0);
    });
}

} // namespace kovrex::sat
