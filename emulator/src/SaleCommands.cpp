// The fiscal commands: a sale, the cancellation of the last sale, and the end-to-end test (a sale
// emitted and answered but not recorded).

#include "Device.h"

#include "Answer.h"
#include "CancelEmitter.h"
#include "Command.h"
#include "Crypto.h"
#include "DeviceMemory.h"
#include "DeviceModel.h"
#include "SaleEmitter.h"
#include "Settings.h"
#include "Text.h"

namespace kovrex::sat {

namespace {

// Maps the growing sequence to the number the document carries: 1 gives 1, 999999 gives 999999 and
// 1000000 starts again at 1. Taking 1 off before the remainder and adding it back keeps 0 out.
int documentNumber(std::int64_t sequence)
{
    return static_cast<int>((sequence - 1) % 999999 + 1);
}

// The result of a sale or cancellation refused because the device is blocked, or 0.
int blockedResult(OperationState state, bool cancellation)
{
    // Each block has one code per command, the sale's being the cancellation's plus 3. States not
    // named here give 0, which the callers read as no block.
    switch (state) {
    case OperationState::BloqueioSefaz:
    case OperationState::BloqueioParaDesativacao: return cancellation ? 4 : 7;
    case OperationState::BloqueioContribuinte: return cancellation ? 3 : 6;
    case OperationState::BloqueioAutonomo: return cancellation ? 5 : 8;
    default: return 0;
    }
}

EmissionContext emissionContext(Command &cmd, std::int64_t sequence)
{
    EmissionContext c;
    c.taxpayer = cmd.settings.taxpayer();
    // The record's cnpj and cUF override those of the settings, so the issuer check compares a
    // sale's CNPJ with the device's record.
    c.taxpayer.cnpj = cmd.record.cnpj;
    c.taxpayer.cUF = cmd.record.cUF;
    c.serial = cmd.settings.serial();
    c.layoutVersion = kLayoutVersion;
    c.softwareVersion = kSoftwareVersion;
    c.environment = cmd.settings.environment();
    c.linked = !cmd.record.linkedCnpj.empty();
    c.linkedCnpj = cmd.record.linkedCnpj;
    c.linkedSignature = cmd.record.linkedSignature;
    // The document's number wraps, while recordEmitted still receives the whole sequence.
    c.number = documentNumber(sequence);
    c.time = cmd.time;
    return c;
}

// Records an emitted document as document `sequence`: a sale, or (cancelledSale set) the
// cancellation of the sale with that key.
void recordEmitted(Command &cmd, std::int64_t sequence, const EmittedDocument &doc, const std::string *cancelledSale)
{
    cmd.memory.recordDocument(sequence, doc, cmd.time.epoch(), cancelledSale, !cmd.settings.sefazUnreachable());
}

// The answer's fields of an emitted sale or cancellation.
std::vector<std::string> emittedFields(const EmittedDocument &doc)
{
    // The order is part of the answer. A sale without buyer still fills that place with an empty
    // text, so the signature after it does not move.
    return {base64Encode(doc.xml), doc.stamp, "CFe" + doc.key, doc.total, doc.buyer, doc.qrSignature};
}

// Why the device cannot emit now, or nothing: it never signs with a certificate outside its
// validity (a clock moved past CERT_VENCIMENTO), and never emits a document dated before its last
// one (a clock moved back). The device interface has no code of its own for these: xx099 with the
// reason.
std::optional<std::string> emissionRefusal(Command &cmd)
{
    // The epoch in first is compared and the text in second is shown. A document in the same
    // second as the last one is accepted, and a memory without documents skips the test.
    if (const auto last = cmd.memory.lastDocumentTime(); last && cmd.time.epoch() < last->first)
        return "Relógio do SAT (" + cmd.time.stamp() + ") anterior à emissão do último documento (" + last->second +
               ")";
    const CertificatePtr certificate = crypto::certificateFromText(cmd.record.certificatePem);
    if (certificate && !crypto::certificateValidAt(certificate.get(), cmd.time.epoch()))
        return "Certificado do SAT fora da validade (" + crypto::certificateNotBefore(certificate.get()) + " a " +
               crypto::certificateNotAfter(certificate.get()) + ", UTC) em " + cmd.time.stamp();
    return std::nullopt;
}

} // namespace

// Completes the context for signing. emissionContext leaves key and certificateDer unset; the key
// is assigned here, certificateDer is handed to signingKey with the record's PEM texts, and
// XmlSigner later uses both.
EmissionContext Device::signedEmissionContext(Command &cmd, std::int64_t sequence)
{
    EmissionContext context = emissionContext(cmd, sequence);
    context.key = m_keys.signingKey(cmd.record.keyPem, cmd.record.certificatePem, context.certificateDer);
    return context;
}

// Tests activation, code, block, then clock and certificate, and the first failure answers with
// its own result. Recording comes after a successful emission, so a refused sale stores no
// document.
std::string Device::enviarDadosVenda(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::EnviarDadosVenda, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {},
                                std::string_view rejection = "0000") {
            return Answer::make(DeviceFunction::EnviarDadosVenda, session, result, message, extra, rejection);
        };
        // Set before the first test, so refused calls carry the flag too.
        cmd.fiscal = true;
        if (!cmd.record.activated)
            return answer(2);
        if (!m_secrets.codeMatches(cmd.record.codeHash, code))
            return answer(1);
        if (const int blocked = blockedResult(cmd.record.state, false))
            return answer(blocked);
        if (const auto refusal = emissionRefusal(cmd)) {
            cmd.note = *refusal;
            return answer(99, *refusal);
        }
        const std::int64_t sequence = cmd.memory.nextDocumentNumber();
        auto result = SaleEmitter::emit(dados, signedEmissionContext(cmd, sequence));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
            // The link and size kinds have results of their own and travel without text; the other
            // kinds share 10, with the reason as message. The note above keeps code and text in
            // each case.
            switch (rejection->kind) {
            case Rejection::Kind::NotLinked: return answer(3, {}, {}, rejection->code);
            case Rejection::Kind::LinkMismatch: return answer(4, {}, {}, rejection->code);
            case Rejection::Kind::TooLarge: return answer(5, {}, {}, rejection->code);
            default: return answer(10, rejection->message, {}, rejection->code);
            }
        }
        const EmittedDocument &doc = std::get<EmittedDocument>(result);
        recordEmitted(cmd, sequence, doc, nullptr);
        cmd.note = "CF-e " + zeroPadded(doc.number, 6) + " emitido, chave " + doc.key;
        return answer(0, {}, emittedFields(doc));
    });
}

// Follows the path of a sale and takes its number from the same sequence, as a cancellation is a
// document of its own. The last sale is read from memory and handed to the emitter together with
// chave and the deadline.
std::string Device::cancelarUltimaVenda(int session, std::string_view code, std::string_view chave,
                                        std::string_view dados)
{
    return execute(DeviceFunction::CancelarUltimaVenda, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {},
                                std::string_view rejection = "0000") {
            return Answer::make(DeviceFunction::CancelarUltimaVenda, session, result, message, extra, rejection);
        };
        cmd.fiscal = true;
        // A sale tells these two causes apart as 2 and 1; here both answer 1.
        if (!cmd.record.activated || !m_secrets.codeMatches(cmd.record.codeHash, code))
            return answer(1);
        if (const int blocked = blockedResult(cmd.record.state, true))
            return answer(blocked);
        if (const auto refusal = emissionRefusal(cmd)) {
            cmd.note = *refusal;
            return answer(99, *refusal);
        }
        const std::optional<SaleRecord> lastSale = cmd.memory.lastSale();
        const std::int64_t sequence = cmd.memory.nextDocumentNumber();
        auto result = CancelEmitter::emit(chave, dados, lastSale, cmd.settings.cancelDeadlineSeconds(),
                                          signedEmissionContext(cmd, sequence));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
            return answer(rejection->kind == Rejection::Kind::WrongSale ? 2 : 7, rejection->message, {},
                          rejection->code);
        }
        const EmittedDocument &doc = std::get<EmittedDocument>(result);
        // lastSale is dereferenced from here on, so CancelEmitter::emit has to return a Rejection
        // when there is no last sale. The cancellation is stored first and the sale marked after
        // it.
        recordEmitted(cmd, sequence, doc, &lastSale->key);
        cmd.memory.markCancelled(lastSale->key);
        cmd.note = "CF-e " + lastSale->key + " cancelado pelo CF-e " + zeroPadded(doc.number, 6) + ", chave " + doc.key;
        return answer(0, {}, emittedFields(doc));
    });
}

// Emits and signs like enviarDadosVenda, but consults no block, takes no number from the sales
// sequence and does not call recordEmitted. What it stores is the test counter.
std::string Device::testeFimAFim(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::TesteFimAFim, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {}) {
            return Answer::make(DeviceFunction::TesteFimAFim, session, result, message, extra);
        };
        if (!cmd.record.activated)
            return answer(2);
        if (!m_secrets.codeMatches(cmd.record.codeHash, code))
            return answer(1);
        if (const auto refusal = emissionRefusal(cmd)) {
            cmd.note = *refusal;
            return answer(99, *refusal);
        }
        // Numbers tests from 1 to 999999 and then from 1 again, a range that documentNumber leaves
        // as it is.
        const std::int64_t testNumber = cmd.record.tests % 999999 + 1;
        auto result = SaleEmitter::emit(dados, signedEmissionContext(cmd, testNumber));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
            std::string message = rejection->message;
            // The link messages come from SaleChecks without the prefix its other messages have,
            // so it is added here.
            if (rejection->kind == Rejection::Kind::NotLinked || rejection->kind == Rejection::Kind::LinkMismatch)
                message = "Rejeição: " + message;
            return answer(99, message);
        }
        const EmittedDocument &doc = std::get<EmittedDocument>(result);
        // Reached after a successful emission, so a refused test does not advance the counter.
        cmd.memory.setTestCount(testNumber);
        cmd.note = "teste fim a fim " + zeroPadded(doc.number, 6) + " sem registro de venda";
        return answer(0, {}, {base64Encode(doc.xml), doc.stamp, zeroPadded(doc.number, 6), "CFe" + doc.key});
    });
}

} // namespace kovrex::sat
