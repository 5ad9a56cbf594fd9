#include "DeviceMemory.h"

#include "DeviceTime.h"
#include "Emission.h"
#include "Text.h"

namespace kovrex::sat {

namespace {

constexpr int kLogLinesKept = 5000;
// The session history: the answers of the last sessions, as many as fit both bounds; the oldest
// go first.
constexpr std::int64_t kSessionsKept = 1000;
constexpr std::int64_t kSessionBytesKept = 32 * 1024 * 1024;

const char *const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS dispositivo(
    id INTEGER PRIMARY KEY CHECK (id = 1),
    ativado INTEGER NOT NULL DEFAULT 0,
    cnpj TEXT NOT NULL DEFAULT '',
    cuf INTEGER NOT NULL DEFAULT 0,
    codigo TEXT NOT NULL DEFAULT '',
    emergencia TEXT NOT NULL,
    chave TEXT NOT NULL DEFAULT '',
    certificado TEXT NOT NULL DEFAULT '',
    pendente_tipo INTEGER NOT NULL DEFAULT 0,
    pendente_chave TEXT NOT NULL DEFAULT '',
    pendente_codigo TEXT NOT NULL DEFAULT '',
    pendente_cnpj TEXT NOT NULL DEFAULT '',
    pendente_cuf INTEGER NOT NULL DEFAULT 0,
    estado INTEGER NOT NULL DEFAULT 0,
    vinculo_cnpj TEXT NOT NULL DEFAULT '',
    vinculo_assinatura TEXT NOT NULL DEFAULT '',
    rede TEXT NOT NULL DEFAULT '',
    ultima_comunicacao TEXT NOT NULL DEFAULT '',
    testes INTEGER NOT NULL DEFAULT 0,
    criado_em TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS autoridade(
    id INTEGER PRIMARY KEY CHECK (id = 1),
    chave TEXT NOT NULL,
    certificado TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS configuracao(chave TEXT PRIMARY KEY, valor TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS cfe(
    numero INTEGER PRIMARY KEY,
    tipo TEXT NOT NULL CHECK (tipo IN ('venda', 'cancelamento')),
    chave TEXT NOT NULL UNIQUE,
    emissao TEXT NOT NULL,
    epoch INTEGER NOT NULL,
    total TEXT NOT NULL,
    destinatario TEXT NOT NULL,
    im TEXT NOT NULL,
    xml TEXT NOT NULL,
    chave_venda TEXT,
    cancelado INTEGER NOT NULL DEFAULT 0,
    transmitido INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS sessao(
    tipo TEXT PRIMARY KEY,
    numero INTEGER NOT NULL,
    funcao TEXT NOT NULL,
    resposta TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS historico(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    numero INTEGER NOT NULL,
    funcao TEXT NOT NULL,
    resposta TEXT NOT NULL,
    tamanho INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS historico_numero ON historico(numero, id);
-- The sizes of the kept answers, summed at every command without reading the answers themselves.
CREATE INDEX IF NOT EXISTS historico_tamanho ON historico(id, tamanho);
-- The documents still to transmit, found without reading every stored document: every command
-- marks them transmitted when the tax authority is in reach.
CREATE INDEX IF NOT EXISTS cfe_pendente ON cfe(numero) WHERE transmitido = 0;
-- A memory that kept only its last session keeps it as the first of its history.
INSERT INTO historico(numero, funcao, resposta, tamanho)
    SELECT numero, funcao, resposta, LENGTH(CAST(resposta AS BLOB)) FROM sessao
    WHERE tipo = 'ultima' AND NOT EXISTS (SELECT 1 FROM historico);
DELETE FROM sessao WHERE tipo = 'ultima';
CREATE TABLE IF NOT EXISTS log(id INTEGER PRIMARY KEY AUTOINCREMENT, linha TEXT NOT NULL);
)sql";

// Sessions are kept by their number without sign, modulo 1 000 000 (the six digits of an answer).
int normalisedSession(int session)
{
    const long long value = session < 0 ? -static_cast<long long>(session) : session;
    return static_cast<int>(value % 1000000);
}

} // namespace

DeviceMemory::DeviceMemory(const std::string &path) : m_db(path) {}

void DeviceMemory::createTables()
{
    m_db.exec(kSchema);
}

bool DeviceMemory::hasRecord()
{
    Statement q = m_db.prepare("SELECT COUNT(*) FROM dispositivo");
    q.step();
    return q.integer(0) != 0;
}

void DeviceMemory::createRecord(const std::string &emergencyHash, const std::string &network, const DeviceTime &now)
{
    m_db.prepare("INSERT INTO dispositivo(id, emergencia, rede, criado_em) VALUES(1, ?, ?, ?)")
        .bind(1, emergencyHash)
        .bind(2, network)
        .bind(3, now.stamp())
        .run();
    m_db.prepare("INSERT INTO log(linha) VALUES(?)")
        .bind(1, now.stamp() + "|SAT|info|Memória do equipamento iniciada")
        .run();
}

DeviceRecord DeviceMemory::record()
{
    Statement q = m_db.prepare(
        "SELECT ativado, cnpj, cuf, codigo, emergencia, chave, certificado, pendente_tipo, pendente_chave, "
        "pendente_codigo, pendente_cnpj, pendente_cuf, estado, vinculo_cnpj, vinculo_assinatura, rede, "
        "ultima_comunicacao, testes FROM dispositivo WHERE id = 1");
    if (!q.step())
        throw DatabaseError("registro do dispositivo ausente");
    DeviceRecord r;
    r.activated = q.integer(0) != 0;
    r.cnpj = q.text(1);
    r.cUF = static_cast<int>(q.integer(2));
    r.codeHash = q.text(3);
    r.emergencyHash = q.text(4);
    r.keyPem = q.text(5);
    r.certificatePem = q.text(6);
    r.pendingKind = static_cast<PendingCertificate>(q.integer(7));
    r.pendingKeyPem = q.text(8);
    r.pendingCodeHash = q.text(9);
    r.pendingCnpj = q.text(10);
    r.pendingCUF = static_cast<int>(q.integer(11));
    r.state = static_cast<OperationState>(q.integer(12));
    r.linkedCnpj = q.text(13);
    r.linkedSignature = q.text(14);
    r.network = q.text(15);
    r.lastContact = q.text(16);
    r.tests = q.integer(17);
    return r;
}

void DeviceMemory::activate(std::string_view cnpj, int cUF, const std::string &codeHash, const std::string &keyPem,
                            const std::string &certificatePem, const std::string &lastContact)
{
    m_db.prepare("UPDATE dispositivo SET ativado = 1, cnpj = ?, cuf = ?, codigo = ?, chave = ?, "
                 "certificado = ?, estado = 0, pendente_tipo = 0, pendente_chave = '', "
                 "pendente_codigo = '', ultima_comunicacao = ? WHERE id = 1")
        .bind(1, cnpj)
        .bind(2, static_cast<std::int64_t>(cUF))
        .bind(3, codeHash)
        .bind(4, keyPem)
        .bind(5, certificatePem)
        .bind(6, lastContact)
        .run();
}

void DeviceMemory::awaitCertificate(PendingCertificate kind, const std::string &keyPem, const std::string &codeHash,
                                    std::string_view cnpj, int cUF)
{
    m_db.prepare("UPDATE dispositivo SET pendente_tipo = ?, pendente_chave = ?, pendente_codigo = ?, "
                 "pendente_cnpj = ?, pendente_cuf = ? WHERE id = 1")
        .bind(1, static_cast<std::int64_t>(kind))
        .bind(2, keyPem)
        .bind(3, codeHash)
        .bind(4, cnpj)
        .bind(5, static_cast<std::int64_t>(cUF))
        .run();
}

void DeviceMemory::installPendingCertificate(const std::string &certificatePem)
{
    m_db.prepare("UPDATE dispositivo SET ativado = 1, cnpj = pendente_cnpj, cuf = pendente_cuf, "
                 "codigo = pendente_codigo, chave = pendente_chave, certificado = ?, pendente_tipo = 0, "
                 "pendente_chave = '', pendente_codigo = '' WHERE id = 1")
        .bind(1, certificatePem)
        .run();
}

void DeviceMemory::setCodeHash(const std::string &codeHash)
{
    m_db.prepare("UPDATE dispositivo SET codigo = ? WHERE id = 1").bind(1, codeHash).run();
}

void DeviceMemory::setState(OperationState state)
{
    m_db.prepare("UPDATE dispositivo SET estado = ? WHERE id = 1").bind(1, static_cast<std::int64_t>(state)).run();
}

void DeviceMemory::setNetwork(const std::string &network)
{
    m_db.prepare("UPDATE dispositivo SET rede = ? WHERE id = 1").bind(1, network).run();
}

void DeviceMemory::setLink(const std::string &softwareHouse, std::string_view signature)
{
    m_db.prepare("UPDATE dispositivo SET vinculo_cnpj = ?, vinculo_assinatura = ? WHERE id = 1")
        .bind(1, softwareHouse)
        .bind(2, signature)
        .run();
}

void DeviceMemory::setTestCount(std::int64_t tests)
{
    m_db.prepare("UPDATE dispositivo SET testes = ? WHERE id = 1").bind(1, tests).run();
}

void DeviceMemory::setLastContact(const std::string &stamp)
{
    m_db.prepare("UPDATE dispositivo SET ultima_comunicacao = ? WHERE id = 1").bind(1, stamp).run();
}

std::optional<std::pair<std::string, std::string>> DeviceMemory::authority()
{
    Statement q = m_db.prepare("SELECT chave, certificado FROM autoridade WHERE id = 1");
    if (!q.step())
        return std::nullopt;
    return std::pair{q.text(0), q.text(1)};
}

void DeviceMemory::storeAuthority(const std::string &keyPem, const std::string &certificatePem)
{
    m_db.prepare("INSERT INTO autoridade(id, chave, certificado) VALUES(1, ?, ?)")
        .bind(1, keyPem)
        .bind(2, certificatePem)
        .run();
}

std::int64_t DeviceMemory::nextDocumentNumber()
{
    Statement q = m_db.prepare("SELECT COALESCE(MAX(numero), 0) + 1 FROM cfe");
    q.step();
    return q.integer(0);
}

void DeviceMemory::recordDocument(std::int64_t sequence, const EmittedDocument &doc, std::int64_t epoch,
                                  const std::string *cancelledSale, bool transmitted)
{
    Statement insert = m_db.prepare("INSERT INTO cfe(numero, tipo, chave, emissao, epoch, total, destinatario, im, "
                                    "xml, chave_venda, transmitido) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, sequence)
        .bind(2, cancelledSale != nullptr ? "cancelamento" : "venda")
        .bind(3, doc.key)
        .bind(4, doc.stamp)
        .bind(5, epoch)
        .bind(6, doc.total)
        .bind(7, doc.buyer)
        .bind(8, doc.issuerIm)
        .bind(9, doc.xml);
    if (cancelledSale != nullptr)
        insert.bind(10, *cancelledSale);
    else
        insert.bindNull(10);
    insert.bind(11, static_cast<std::int64_t>(transmitted ? 1 : 0)).run();
}

std::optional<SaleRecord> DeviceMemory::lastSale()
{
    // The sale's input layout is the versaoDadosEnt of the document kept.
    Statement q = m_db.prepare("SELECT chave, emissao, epoch, total, destinatario, im, cancelado, "
                               "substr(xml, instr(xml, 'versaoDadosEnt=\"') + 16, 4) FROM cfe "
                               "WHERE tipo = 'venda' ORDER BY numero DESC LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return SaleRecord{q.text(0), q.text(1), q.integer(2),      q.text(3),
                      q.text(4), q.text(5), q.integer(6) != 0, q.text(7)};
}

void DeviceMemory::markCancelled(const std::string &saleKey)
{
    m_db.prepare("UPDATE cfe SET cancelado = 1 WHERE chave = ?").bind(1, saleKey).run();
}

void DeviceMemory::markTransmitted()
{
    m_db.exec("UPDATE cfe SET transmitido = 1 WHERE transmitido = 0");
}

std::optional<std::pair<std::string, std::string>> DeviceMemory::lastDocument()
{
    Statement q = m_db.prepare("SELECT chave, emissao FROM cfe ORDER BY numero DESC LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return std::pair{q.text(0), q.text(1)};
}

std::optional<std::pair<std::int64_t, std::string>> DeviceMemory::lastDocumentTime()
{
    Statement q = m_db.prepare("SELECT epoch, emissao FROM cfe ORDER BY numero DESC LIMIT 1");
    if (!q.step())
        return std::nullopt;
    return std::pair{q.integer(0), q.text(1)};
}

std::int64_t DeviceMemory::documentBytes()
{
    Statement q = m_db.prepare("SELECT COALESCE(SUM(LENGTH(xml)), 0) FROM cfe");
    q.step();
    return q.integer(0);
}

std::optional<std::pair<std::int64_t, std::int64_t>> DeviceMemory::pendingNumbers()
{
    Statement q = m_db.prepare("SELECT MIN(numero), MAX(numero) FROM cfe WHERE transmitido = 0");
    if (!q.step() || q.isNull(0))
        return std::nullopt;
    return std::pair{q.integer(0), q.integer(1)};
}

std::string DeviceMemory::documentKey(std::int64_t number)
{
    Statement q = m_db.prepare("SELECT chave FROM cfe WHERE numero = ?");
    q.bind(1, number);
    return q.step() ? q.text(0) : std::string();
}

void DeviceMemory::storeLastSession(int session, DeviceFunction function, const std::string &answer)
{
    m_db.prepare("INSERT INTO historico(numero, funcao, resposta, tamanho) VALUES(?, ?, ?, ?)")
        .bind(1, normalisedSession(session))
        .bind(2, functionName(function))
        .bind(3, answer)
        .bind(4, static_cast<std::int64_t>(answer.size()))
        .run();
    const std::int64_t last = m_db.lastInsertId();
    m_db.prepare("DELETE FROM historico WHERE id <= ?").bind(1, last - kSessionsKept).run();
    Statement total = m_db.prepare("SELECT COALESCE(SUM(tamanho), 0) FROM historico");
    total.step();
    if (total.integer(0) <= kSessionBytesKept)
        return;
    // Over the byte bound: the newest answers that fit stay (the last one always).
    Statement newest = m_db.prepare("SELECT id, tamanho FROM historico ORDER BY id DESC");
    std::int64_t kept = 0;
    std::int64_t firstDropped = -1;
    while (newest.step()) {
        kept += newest.integer(1);
        if (kept > kSessionBytesKept && newest.integer(0) != last) {
            firstDropped = newest.integer(0);
            break;
        }
    }
    if (firstDropped >= 0)
        m_db.prepare("DELETE FROM historico WHERE id <= ?").bind(1, firstDropped).run();
}

void DeviceMemory::storeFiscalSession(int session, DeviceFunction function, const std::string &answer)
{
    storeSession("fiscal", session, function, answer);
}

void DeviceMemory::storeSession(const char *kind, int session, DeviceFunction function, const std::string &answer)
{
    m_db.prepare("INSERT INTO sessao(tipo, numero, funcao, resposta) VALUES(?, ?, ?, ?) "
                 "ON CONFLICT(tipo) DO UPDATE SET numero = excluded.numero, funcao = excluded.funcao, "
                 "resposta = excluded.resposta")
        .bind(1, kind)
        .bind(2, normalisedSession(session))
        .bind(3, functionName(function))
        .bind(4, answer)
        .run();
}

std::optional<std::string> DeviceMemory::sessionAnswer(int session)
{
    Statement q = m_db.prepare("SELECT resposta FROM historico WHERE numero = ? ORDER BY id DESC LIMIT 1");
    q.bind(1, normalisedSession(session));
    if (q.step())
        return q.text(0);
    return std::nullopt;
}

std::optional<std::string> DeviceMemory::fiscalSessionAnswer()
{
    Statement q = m_db.prepare("SELECT resposta FROM sessao WHERE tipo = 'fiscal'");
    if (q.step())
        return q.text(0);
    return std::nullopt;
}

void DeviceMemory::appendLog(const DeviceTime &time, const char *level, std::string_view message)
{
    m_db.prepare("INSERT INTO log(linha) VALUES(?)")
        .bind(1, time.stamp() + "|SAT|" + level + "|" + fieldSafe(validUtf8(message)))
        .run();
    // Exactly the last kLogLinesKept lines, whatever numbers they have.
    m_db.prepare("DELETE FROM log WHERE id <= (SELECT id FROM log ORDER BY id DESC LIMIT 1 OFFSET ?)")
        .bind(1, std::int64_t{kLogLinesKept})
        .run();
}

std::string DeviceMemory::logText()
{
    std::string text;
    Statement q = m_db.prepare("SELECT linha FROM log ORDER BY id");
    while (q.step())
        text += q.text(0) + "\r\n";
    return text;
}

} // namespace kovrex::sat
