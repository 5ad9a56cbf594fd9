#include "Device.h"

#include "Answer.h"
#include "CancelEmitter.h"
#include "Crypto.h"
#include "Database.h"
#include "DeviceTime.h"
#include "NetworkConfig.h"
#include "Platform.h"
#include "SaleEmitter.h"
#include "Settings.h"
#include "Text.h"

#include <map>

namespace kovrex::sat {

namespace {

constexpr const char *kLayoutVersion = "0.08";
constexpr const char *kSoftwareVersion = "010000";
constexpr const char *kSoftwareVersionShown = "01.00.00";
constexpr const char *kLayoutShown = "00.08";
constexpr const char *kFactoryCode = "00000000";
constexpr const char *kEmergencyFile = "codigo-emergencia.txt";
constexpr const char *kAuthorityFile = "ac-sat.pem";
constexpr int kHashIterations = 10000;
constexpr int kLogLinesKept = 5000;
constexpr int kCertificateDays = 5 * 365;
constexpr int kAuthorityDays = 20 * 365;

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
CREATE TABLE IF NOT EXISTS log(id INTEGER PRIMARY KEY AUTOINCREMENT, linha TEXT NOT NULL);
)sql";

// The device's record as one command reads it.
struct DeviceRow
{
    bool activated = false;
    std::string cnpj;
    int cUF = 0;
    std::string codeHash;
    std::string emergencyHash;
    std::string keyPem;
    std::string certificatePem;
    int pendingKind = 0;
    std::string pendingKeyPem;
    std::string pendingCodeHash;
    std::string pendingCnpj;
    int pendingCUF = 0;
    int state = 0;
    std::string linkedCnpj;
    std::string linkedSignature;
    std::string network;
    std::string lastContact;
    std::int64_t tests = 0;
};

DeviceRow loadRow(Database &db)
{
    Statement q = db.prepare(
        "SELECT ativado, cnpj, cuf, codigo, emergencia, chave, certificado, pendente_tipo, pendente_chave, "
        "pendente_codigo, pendente_cnpj, pendente_cuf, estado, vinculo_cnpj, vinculo_assinatura, rede, "
        "ultima_comunicacao, testes FROM dispositivo WHERE id = 1");
    if (!q.step())
        throw DatabaseError("registro do dispositivo ausente");
    DeviceRow r;
    r.activated = q.integer(0) != 0;
    r.cnpj = q.text(1);
    r.cUF = static_cast<int>(q.integer(2));
    r.codeHash = q.text(3);
    r.emergencyHash = q.text(4);
    r.keyPem = q.text(5);
    r.certificatePem = q.text(6);
    r.pendingKind = static_cast<int>(q.integer(7));
    r.pendingKeyPem = q.text(8);
    r.pendingCodeHash = q.text(9);
    r.pendingCnpj = q.text(10);
    r.pendingCUF = static_cast<int>(q.integer(11));
    r.state = static_cast<int>(q.integer(12));
    r.linkedCnpj = q.text(13);
    r.linkedSignature = q.text(14);
    r.network = q.text(15);
    r.lastContact = q.text(16);
    r.tests = q.integer(17);
    return r;
}

std::string hashSecret(std::string_view secret)
{
    const std::string salt = crypto::randomBytes(16);
    return "pbkdf2-sha256$" + std::to_string(kHashIterations) + "$" + base64Encode(salt) + "$" +
           base64Encode(crypto::pbkdf2(secret, salt, kHashIterations));
}

bool secretMatches(const std::string &stored, std::string_view secret)
{
    // pbkdf2-sha256$iterations$salt$hash
    const std::size_t a = stored.find('$');
    const std::size_t b = a == std::string::npos ? a : stored.find('$', a + 1);
    const std::size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos || stored.substr(0, a) != "pbkdf2-sha256")
        return false;
    const std::string iterations = stored.substr(a + 1, b - a - 1);
    const auto salt = base64Decode(stored.substr(b + 1, c - b - 1));
    const auto hash = base64Decode(stored.substr(c + 1));
    if (!isDigits(iterations, 1, 7) || !salt || !hash)
        return false;
    return crypto::equalConstantTime(crypto::pbkdf2(secret, *salt, std::stoi(iterations)), *hash);
}

// An activation code: 8 to 32 printable characters.
bool isWellFormedCode(std::string_view code)
{
    if (code.size() < 8 || code.size() > 32)
        return false;
    for (const char c : code) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::string generateEmergencyCode()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (int i = 0; i < 16; ++i)
        code += kAlphabet[crypto::randomBelow(sizeof kAlphabet - 1)];
    return code;
}

std::string memorySize(std::int64_t bytes)
{
    if (bytes < 1024 * 1024)
        return std::to_string((bytes + 1023) / 1024) + " KB";
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

int normalisedSession(int session)
{
    const long long value = session < 0 ? -static_cast<long long>(session) : session;
    return static_cast<int>(value % 1000000);
}

Device *createDevice(const std::string &folder)
{
    return new Device(folder);
}

} // namespace

// What one command works with: the open transaction's database, the settings, the clock.
struct Command
{
    Database &db;
    const Settings &settings;
    DeviceFunction function;
    int session;
    DeviceTime time;
    DeviceRow row;
    std::string note;   // what the log line adds about the outcome
    bool fiscal = false; // a sale or cancellation session
};

Device::Device(std::string folder) : m_folder(std::move(folder)) {}

Device::~Device() = default;

std::string Device::currentFolder()
{
    if (const auto folder = platform::environment("KOVREX_SAT_ESTADO"))
        return *folder;
    return platform::libraryFolder() + "/sat-estado";
}

Device &Device::current()
{
    // Devices live as long as the process: no destructor may race a call at exit.
    static std::mutex *mutex = new std::mutex;
    static auto *devices = new std::map<std::string, Device *>;
    const std::string folder = currentFolder();
    std::lock_guard lock(*mutex);
    Device *&device = (*devices)[folder];
    if (device == nullptr)
        device = createDevice(folder);
    return *device;
}

Database &Device::database()
{
    const long pid = platform::processId();
    if (m_db && m_dbProcess != pid) {
        // Inherited through fork(): SQLite forbids using, or even closing, it here.
        m_db->abandon();
        static_cast<void>(m_db.release());
    }
    if (!m_db) {
        // The memory holds the device's private key: readable by its owner only (SQLite gives
        // the journal files the database's permissions).
        platform::createPrivateFile(m_folder + "/sat.db");
        auto db = std::make_unique<Database>(m_folder + "/sat.db");
        initialise(*db);
        m_db = std::move(db);
        m_dbProcess = pid;
    }
    return *m_db;
}

void Device::initialise(Database &db)
{
    Transaction tx(db);
    db.exec(kSchema);
    Statement q = db.prepare("SELECT COUNT(*) FROM dispositivo");
    q.step();
    if (q.integer(0) == 0) {
        // The emergency code is printed once on the device's label (a file only its owner reads);
        // the memory keeps its salted hash.
        const std::string labelPath = m_folder + "/" + kEmergencyFile;
        std::string code;
        if (const auto existing = platform::readFile(labelPath, 4096))
            code = std::string(trimmed(*existing));
        if (!isWellFormedCode(code)) {
            code = generateEmergencyCode();
            std::remove(labelPath.c_str());
            if (!platform::writeNewPrivateFile(labelPath, code + "\n"))
                throw DatabaseError("não foi possível gravar o código de emergência");
        }
        const DeviceTime now = DeviceTime::now(0);
        db.prepare("INSERT INTO dispositivo(id, emergencia, rede, criado_em) VALUES(1, ?, ?, ?)")
            .bind(1, hashSecret(code))
            .bind(2, NetworkConfig::defaults().serialize())
            .bind(3, now.stamp())
            .run();
        db.prepare("INSERT INTO log(linha) VALUES(?)")
            .bind(1, now.stamp() + "|SAT|info|Memória do equipamento iniciada")
            .run();
    }
    tx.commit();
}

EVP_PKEY *Device::signingKey(const std::string &keyPem, const std::string &certificatePem, std::string &certificateDer)
{
    if (!m_signingKey || keyPem != m_signingKeyPem || certificatePem != m_signingCertificatePem) {
        KeyPtr key = crypto::privateKeyFromPem(keyPem);
        CertificatePtr certificate = crypto::certificateFromText(certificatePem);
        if (!certificate)
            throw CryptoError("certificado do equipamento ilegível");
        m_signingCertificateDer = crypto::certificateDer(certificate.get());
        m_signingKey = std::move(key);
        m_signingKeyPem = keyPem;
        m_signingCertificatePem = certificatePem;
    }
    certificateDer = m_signingCertificateDer;
    return m_signingKey.get();
}

bool Device::codeMatches(const std::string &stored, std::string_view code)
{
    if (stored.empty() || !isWellFormedCode(code))
        return false;
    // Verified codes are remembered only as a digest of hash and code, never in clear.
    const std::string fingerprint = crypto::sha256(stored + '\n' + std::string(code));
    for (const std::string &known : m_verifiedCodes) {
        if (crypto::equalConstantTime(known, fingerprint))
            return true;
    }
    if (!secretMatches(stored, code))
        return false;
    if (m_verifiedCodes.size() >= 8)
        m_verifiedCodes.erase(m_verifiedCodes.begin());
    m_verifiedCodes.push_back(fingerprint);
    return true;
}

namespace {

void writeLog(Database &db, const DeviceTime &time, const char *level, std::string_view message)
{
    db.prepare("INSERT INTO log(linha) VALUES(?)")
        .bind(1, time.stamp() + "|SAT|" + level + "|" + fieldSafe(message))
        .run();
    const std::int64_t last = db.lastInsertId();
    if (last % 100 == 0)
        db.prepare("DELETE FROM log WHERE id <= ?").bind(1, last - kLogLinesKept).run();
}

void storeSession(Database &db, const char *kind, int session, DeviceFunction function, const std::string &answer)
{
    db.prepare("INSERT INTO sessao(tipo, numero, funcao, resposta) VALUES(?, ?, ?, ?) "
               "ON CONFLICT(tipo) DO UPDATE SET numero = excluded.numero, funcao = excluded.funcao, "
               "resposta = excluded.resposta")
        .bind(1, kind)
        .bind(2, normalisedSession(session))
        .bind(3, functionName(function))
        .bind(4, answer)
        .run();
}

// The authority that certifies the devices of this state folder, created on first use; its
// certificate is also written as ac-sat.pem, for whoever verifies the signatures.
std::pair<KeyPtr, CertificatePtr> authority(Database &db, const std::string &folder)
{
    Statement q = db.prepare("SELECT chave, certificado FROM autoridade WHERE id = 1");
    std::string keyPem, certificatePem;
    if (q.step()) {
        keyPem = q.text(0);
        certificatePem = q.text(1);
    } else {
        KeyPtr key = crypto::generateRsaKey(2048);
        Subject subject{"Kovrex AC-SAT de Teste", "Kovrex", "Autoridade Certificadora SAT de Teste", ""};
        CertificatePtr certificate = crypto::selfSignedAuthority(key.get(), subject, kAuthorityDays);
        keyPem = crypto::privateKeyPem(key.get());
        certificatePem = crypto::certificatePem(certificate.get());
        db.prepare("INSERT INTO autoridade(id, chave, certificado) VALUES(1, ?, ?)")
            .bind(1, keyPem)
            .bind(2, certificatePem)
            .run();
    }
    const std::string path = folder + "/" + kAuthorityFile;
    const auto existing = platform::readFile(path, 65536);
    if (!existing || *existing != certificatePem)
        platform::writeFileAtomically(path, certificatePem);
    return {crypto::privateKeyFromPem(keyPem), crypto::certificateFromText(certificatePem)};
}

Subject deviceSubject(const Settings &settings, const std::string &cnpj)
{
    const Taxpayer t = settings.taxpayer();
    return Subject{t.name + ":" + cnpj, t.name, "SAT CF-e", settings.serial()};
}

void markTransmissions(Command &cmd)
{
    if (cmd.settings.sefazUnreachable() || !cmd.row.activated)
        return;
    cmd.db.exec("UPDATE cfe SET transmitido = 1 WHERE transmitido = 0");
    cmd.db.prepare("UPDATE dispositivo SET ultima_comunicacao = ? WHERE id = 1").bind(1, cmd.time.stamp()).run();
    cmd.row.lastContact = cmd.time.stamp();
}

std::int64_t nextNumber(Database &db)
{
    Statement q = db.prepare("SELECT COALESCE(MAX(numero), 0) + 1 FROM cfe");
    q.step();
    return q.integer(0);
}

int documentNumber(std::int64_t sequence)
{
    return static_cast<int>((sequence - 1) % 999999 + 1);
}

// The result of a sale or cancellation refused because the device is blocked, or 0.
int blockedResult(int state, bool cancellation)
{
    switch (state) {
    case 1:
    case 4: return cancellation ? 4 : 7;
    case 2: return cancellation ? 3 : 6;
    case 3: return cancellation ? 5 : 8;
    default: return 0;
    }
}

EmissionContext emissionContext(Command &cmd, std::int64_t sequence)
{
    EmissionContext c;
    c.taxpayer = cmd.settings.taxpayer();
    c.taxpayer.cnpj = cmd.row.cnpj;
    c.taxpayer.cUF = cmd.row.cUF;
    c.serial = cmd.settings.serial();
    c.layoutVersion = kLayoutVersion;
    c.softwareVersion = kSoftwareVersion;
    c.environment = cmd.settings.environment();
    c.linked = !cmd.row.linkedCnpj.empty();
    c.linkedCnpj = cmd.row.linkedCnpj;
    c.linkedSignature = cmd.row.linkedSignature;
    c.number = documentNumber(sequence);
    c.time = cmd.time;
    return c;
}

// Records an emitted document as document `sequence`: a sale, or (cancelledSale set) the
// cancellation of the sale with that key.
void recordEmitted(Command &cmd, std::int64_t sequence, const EmittedDocument &doc, const std::string *cancelledSale)
{
    Statement insert = cmd.db.prepare("INSERT INTO cfe(numero, tipo, chave, emissao, epoch, total, destinatario, im, "
                                      "xml, chave_venda, transmitido) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, sequence)
        .bind(2, cancelledSale != nullptr ? "cancelamento" : "venda")
        .bind(3, doc.key)
        .bind(4, doc.stamp)
        .bind(5, cmd.time.epoch())
        .bind(6, doc.total)
        .bind(7, doc.buyer)
        .bind(8, doc.issuerIm)
        .bind(9, doc.xml);
    if (cancelledSale != nullptr)
        insert.bind(10, *cancelledSale);
    else
        insert.bindNull(10);
    insert.bind(11, static_cast<std::int64_t>(cmd.settings.sefazUnreachable() ? 0 : 1)).run();
}

// The answer's fields of an emitted sale or cancellation.
std::vector<std::string> emittedFields(const EmittedDocument &doc)
{
    return {base64Encode(doc.xml), doc.stamp, "CFe" + doc.key, doc.total, doc.buyer, doc.qrSignature};
}

} // namespace

EmissionContext Device::signedEmissionContext(Command &cmd, std::int64_t sequence)
{
    EmissionContext context = emissionContext(cmd, sequence);
    context.key = signingKey(cmd.row.keyPem, cmd.row.certificatePem, context.certificateDer);
    return context;
}

std::string Device::execute(DeviceFunction function, int session, const Body &body)
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return Answer::busy(function, session);
    if (!platform::ensurePrivateFolder(m_folder))
        return Answer::unknownError(function, session);
    bool busy = false;
    const auto fileLock = platform::FileLock::tryLock(m_folder + "/sat.lock", busy);
    if (!fileLock)
        return busy ? Answer::busy(function, session) : Answer::unknownError(function, session);
    try {
        Database &db = database();
        const Settings settings = Settings::load(db);
        if (settings.stuckBusy())
            return Answer::busy(function, session);
        platform::sleepMilliseconds(settings.latencyMilliseconds(function));
        Transaction tx(db);
        Command cmd{db, settings, function, session, DeviceTime::now(settings.clockOffsetSeconds()), loadRow(db), {},
                    false};
        markTransmissions(cmd);
        const std::string answer = body(cmd);
        if (function != DeviceFunction::ConsultarNumeroSessao)
            storeSession(db, "ultima", session, function, answer);
        if (cmd.fiscal)
            storeSession(db, "fiscal", session, function, answer);
        const std::size_t cut = answer.find('|', answer.find('|') + 1);
        std::string line = std::string(functionName(function)) + " sessão " + Answer::sessionText(session) + ": " +
                           answer.substr(7, cut == std::string::npos ? 5 : cut - 7);
        if (!cmd.note.empty())
            line += " - " + cmd.note;
        writeLog(db, cmd.time, "info", line);
        tx.commit();
        return answer;
    } catch (const std::exception &error) {
        try {
            Database &db = database();
            Transaction tx(db);
            writeLog(db, DeviceTime::now(0), "erro",
                     std::string(functionName(function)) + " sessão " + Answer::sessionText(session) +
                         ": erro interno: " + error.what());
            tx.commit();
        } catch (...) {
        }
        return Answer::unknownError(function, session);
    } catch (...) {
        return Answer::unknownError(function, session);
    }
}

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
        if (cmd.row.state == 4)
            return answer(4);
        const std::string_view taxpayer = trimmed(cnpj);
        if (subComando == 3) {
            if (!cmd.row.activated)
                return answer(99, "SAT ainda não ativado");
            if (!codeMatches(cmd.row.codeHash, code))
                return answer(99, "Código de ativação inválido");
            if (taxpayer != cmd.row.cnpj)
                return answer(2);
        } else {
            if (cmd.row.activated)
                return answer(3);
            if (!isWellFormedCode(code))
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
            request = crypto::certificateRequestPem(key.get(), deviceSubject(cmd.settings, std::string(taxpayer)));
        } catch (const CryptoError &) {
            return answer(subComando == 1 ? 1 : 7);
        }
        const std::string keyPem = crypto::privateKeyPem(key.get());
        if (subComando == 1) {
            std::string certificatePem;
            try {
                auto [authorityKey, authorityCertificate] = authority(cmd.db, m_folder);
                CertificatePtr certificate =
                    crypto::issueCertificate(authorityKey.get(), authorityCertificate.get(), key.get(),
                                             deviceSubject(cmd.settings, std::string(taxpayer)), kCertificateDays);
                certificatePem = crypto::certificatePem(certificate.get());
            } catch (const CryptoError &) {
                return answer(1);
            }
            cmd.db.prepare("UPDATE dispositivo SET ativado = 1, cnpj = ?, cuf = ?, codigo = ?, chave = ?, "
                           "certificado = ?, estado = 0, pendente_tipo = 0, pendente_chave = '', "
                           "pendente_codigo = '', ultima_comunicacao = ? WHERE id = 1")
                .bind(1, taxpayer)
                .bind(2, static_cast<std::int64_t>(cUF))
                .bind(3, hashSecret(code))
                .bind(4, keyPem)
                .bind(5, certificatePem)
                .bind(6, cmd.time.stamp())
                .run();
            cmd.note = "ativado para o CNPJ " + std::string(taxpayer) + " com certificado da AC-SAT";
            return answer(0, {}, {request});
        }
        cmd.db.prepare("UPDATE dispositivo SET pendente_tipo = ?, pendente_chave = ?, pendente_codigo = ?, "
                       "pendente_cnpj = ?, pendente_cuf = ? WHERE id = 1")
            .bind(1, static_cast<std::int64_t>(subComando))
            .bind(2, keyPem)
            .bind(3, subComando == 2 ? hashSecret(code) : cmd.row.codeHash)
            .bind(4, taxpayer)
            .bind(5, static_cast<std::int64_t>(subComando == 2 ? cUF : cmd.row.cUF))
            .run();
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
        if (cmd.row.pendingKind == 0)
            return answer(99, "Não há CSR ICP-BRASIL aguardando certificado (use AtivarSAT com subComando 2 ou 3)");
        if (!codeMatches(cmd.row.pendingCodeHash, code))
            return answer(1);
        if (cmd.settings.sefazUnreachable())
            return answer(2);
        CertificatePtr received = crypto::certificateFromText(trimmed(certificate));
        KeyPtr pendingKey = crypto::privateKeyFromPem(cmd.row.pendingKeyPem);
        if (!received || !crypto::certificateMatchesKey(received.get(), pendingKey.get()) ||
            !crypto::certificateValidNow(received.get())) {
            cmd.note = "certificado ilegível, vencido ou de outra chave";
            return answer(3);
        }
        cmd.db.prepare("UPDATE dispositivo SET ativado = 1, cnpj = pendente_cnpj, cuf = pendente_cuf, "
                       "codigo = pendente_codigo, chave = pendente_chave, certificado = ?, pendente_tipo = 0, "
                       "pendente_chave = '', pendente_codigo = '' WHERE id = 1")
            .bind(1, crypto::certificatePem(received.get()))
            .run();
        cmd.note = "certificado ICP-Brasil instalado";
        return answer(0);
    });
}

std::string Device::enviarDadosVenda(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::EnviarDadosVenda, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {},
                                std::string_view rejection = "0000") {
            return Answer::make(DeviceFunction::EnviarDadosVenda, session, result, message, extra, rejection);
        };
        cmd.fiscal = true;
        if (!cmd.row.activated)
            return answer(2);
        if (!codeMatches(cmd.row.codeHash, code))
            return answer(1);
        if (const int blocked = blockedResult(cmd.row.state, false))
            return answer(blocked);
        const std::int64_t sequence = nextNumber(cmd.db);
        auto result = SaleEmitter::emit(dados, signedEmissionContext(cmd, sequence));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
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

std::string Device::cancelarUltimaVenda(int session, std::string_view code, std::string_view chave,
                                        std::string_view dados)
{
    return execute(DeviceFunction::CancelarUltimaVenda, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {},
                                std::string_view rejection = "0000") {
            return Answer::make(DeviceFunction::CancelarUltimaVenda, session, result, message, extra, rejection);
        };
        cmd.fiscal = true;
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return answer(1);
        if (const int blocked = blockedResult(cmd.row.state, true))
            return answer(blocked);
        std::optional<SaleRecord> lastSale;
        {
            Statement q = cmd.db.prepare("SELECT chave, emissao, epoch, total, destinatario, im, cancelado FROM cfe "
                                         "WHERE tipo = 'venda' ORDER BY numero DESC LIMIT 1");
            if (q.step())
                lastSale = SaleRecord{q.text(0), q.text(1), q.integer(2), q.text(3), q.text(4), q.text(5),
                                      q.integer(6) != 0};
        }
        const std::int64_t sequence = nextNumber(cmd.db);
        auto result = CancelEmitter::emit(chave, dados, lastSale, cmd.settings.cancelDeadlineSeconds(),
                                          signedEmissionContext(cmd, sequence));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
            return answer(rejection->kind == Rejection::Kind::WrongSale ? 2 : 7, rejection->message, {},
                          rejection->code);
        }
        const EmittedDocument &doc = std::get<EmittedDocument>(result);
        recordEmitted(cmd, sequence, doc, &lastSale->key);
        cmd.db.prepare("UPDATE cfe SET cancelado = 1 WHERE chave = ?").bind(1, lastSale->key).run();
        cmd.note = "CF-e " + lastSale->key + " cancelado pelo CF-e " + zeroPadded(doc.number, 6) + ", chave " + doc.key;
        return answer(0, {}, emittedFields(doc));
    });
}

std::string Device::consultarSAT(int session)
{
    return execute(DeviceFunction::ConsultarSAT, session,
                   [&](Command &) { return Answer::make(DeviceFunction::ConsultarSAT, session, 0); });
}

std::string Device::testeFimAFim(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::TesteFimAFim, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}, std::vector<std::string> extra = {}) {
            return Answer::make(DeviceFunction::TesteFimAFim, session, result, message, extra);
        };
        if (!cmd.row.activated)
            return answer(2);
        if (!codeMatches(cmd.row.codeHash, code))
            return answer(1);
        const std::int64_t testNumber = cmd.row.tests % 999999 + 1;
        auto result = SaleEmitter::emit(dados, signedEmissionContext(cmd, testNumber));
        if (auto *rejection = std::get_if<Rejection>(&result)) {
            cmd.note = rejection->code + " " + rejection->message;
            std::string message = rejection->message;
            if (rejection->kind == Rejection::Kind::NotLinked || rejection->kind == Rejection::Kind::LinkMismatch)
                message = "Rejeição: " + message;
            return answer(99, message);
        }
        const EmittedDocument &doc = std::get<EmittedDocument>(result);
        cmd.db.prepare("UPDATE dispositivo SET testes = ? WHERE id = 1").bind(1, testNumber).run();
        cmd.note = "teste fim a fim " + zeroPadded(doc.number, 6) + " sem registro de venda";
        return answer(0, {}, {base64Encode(doc.xml), doc.stamp, zeroPadded(doc.number, 6), "CFe" + doc.key});
    });
}

std::string Device::consultarStatusOperacional(int session, std::string_view code)
{
    return execute(DeviceFunction::ConsultarStatusOperacional, session, [&](Command &cmd) {
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarStatusOperacional, session, 1);
        const NetworkConfig net = NetworkConfig::deserialize(cmd.row.network);
        const std::string lanType = net.value("tipoLan");
        const bool fixed = lanType == "IPFIX";
        const std::string serial = cmd.settings.serial();
        std::string mac = "00:1A:6B";
        for (int i = 3; i < 9; i += 2)
            mac += ":" + serial.substr(static_cast<std::size_t>(i), 2);

        std::string lastKey, lastStamp;
        std::int64_t usedBytes = 0;
        {
            Statement q = cmd.db.prepare("SELECT chave, emissao FROM cfe ORDER BY numero DESC LIMIT 1");
            if (q.step()) {
                lastKey = q.text(0);
                lastStamp = q.text(1);
            }
            Statement size = cmd.db.prepare("SELECT COALESCE(SUM(LENGTH(xml)), 0) FROM cfe");
            size.step();
            usedBytes = size.integer(0);
        }
        std::string firstPending(44, '0'), lastPending(44, '0');
        {
            Statement q = cmd.db.prepare("SELECT MIN(numero), MAX(numero) FROM cfe WHERE transmitido = 0");
            if (q.step() && !q.isNull(0)) {
                const auto keyOf = [&cmd](std::int64_t number) {
                    Statement k = cmd.db.prepare("SELECT chave FROM cfe WHERE numero = ?");
                    k.bind(1, number);
                    return k.step() ? k.text(0) : std::string();
                };
                firstPending = keyOf(q.integer(0));
                lastPending = keyOf(q.integer(1));
            }
        }
        std::string issued, expires;
        if (CertificatePtr certificate = crypto::certificateFromText(cmd.row.certificatePem)) {
            issued = crypto::certificateNotBefore(certificate.get());
            expires = crypto::certificateNotAfter(certificate.get());
        }
        const bool connected = !cmd.settings.sefazUnreachable();
        return Answer::make(
            DeviceFunction::ConsultarStatusOperacional, session, 0, {},
            {serial, lanType, fixed ? net.value("lanIP") : "192.168.0.123",
             mac, fixed ? net.value("lanMask") : "255.255.255.0", fixed ? net.value("lanGW") : "192.168.0.1",
             fixed ? net.value("lanDNS1") : "192.168.0.1", fixed ? net.value("lanDNS2") : "",
             connected ? "CONECTADO" : "NAO_CONECTADO", "ALTO", "4 GB", memorySize(usedBytes), cmd.time.stamp(),
             kSoftwareVersionShown, kLayoutShown, lastKey, firstPending, lastPending, lastStamp, cmd.row.lastContact,
             issued, expires, std::to_string(cmd.row.state)});
    });
}

std::string Device::consultarNumeroSessao(int session, std::string_view code, int askedSession)
{
    return execute(DeviceFunction::ConsultarNumeroSessao, session, [&](Command &cmd) {
        if (!cmd.row.activated)
            return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 2);
        if (!codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 1);
        Statement q = cmd.db.prepare("SELECT numero, resposta FROM sessao WHERE tipo = 'ultima'");
        if (q.step() && q.integer(0) == normalisedSession(askedSession))
            return q.text(1);
        return Answer::make(DeviceFunction::ConsultarNumeroSessao, session, 3);
    });
}

std::string Device::configurarInterfaceDeRede(int session, std::string_view code, std::string_view dados)
{
    return execute(DeviceFunction::ConfigurarInterfaceDeRede, session, [&](Command &cmd) {
        const bool codeOk = cmd.row.activated ? codeMatches(cmd.row.codeHash, code) : code == kFactoryCode;
        if (!codeOk)
            return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 1);
        std::string error = "documento grande demais";
        const auto config = dados.size() <= 65536 ? NetworkConfig::parse(dados, error) : std::nullopt;
        if (!config) {
            cmd.note = error;
            return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 2);
        }
        cmd.db.prepare("UPDATE dispositivo SET rede = ? WHERE id = 1").bind(1, config->serialize()).run();
        cmd.note = "rede " + config->value("tipoInter") + "/" + config->value("tipoLan");
        return Answer::make(DeviceFunction::ConfigurarInterfaceDeRede, session, 0);
    });
}

std::string Device::associarAssinatura(int session, std::string_view code, std::string_view cnpjs,
                                       std::string_view signature)
{
    return execute(DeviceFunction::AssociarAssinatura, session, [&](Command &cmd) {
        const auto answer = [&](int result, std::string_view message = {}) {
            return Answer::make(DeviceFunction::AssociarAssinatura, session, result, message);
        };
        if (!cmd.row.activated)
            return answer(99, "SAT ainda não ativado");
        if (!codeMatches(cmd.row.codeHash, code))
            return answer(99, "Código de ativação inválido");
        const std::string_view value = trimmed(cnpjs);
        if (!isDigits(value, 28, 28) || !isValidCnpj(value.substr(0, 14)) || value.substr(14) != cmd.row.cnpj) {
            cmd.note = "CNPJvalue deve ser o CNPJ da software house seguido do CNPJ do contribuinte ativado";
            return answer(3);
        }
        const std::string softwareHouse(value.substr(0, 14));
        const std::string_view sign = trimmed(signature);
        const bool testPair = cmd.settings.environment() == "2" && softwareHouse == kTestSoftwareHouse &&
                              sign == kTestSignature;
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
        cmd.db.prepare("UPDATE dispositivo SET vinculo_cnpj = ?, vinculo_assinatura = ? WHERE id = 1")
            .bind(1, softwareHouse)
            .bind(2, sign)
            .run();
        cmd.note = "vinculado à software house " + softwareHouse;
        return answer(0);
    });
}

std::string Device::atualizarSoftwareSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::AtualizarSoftwareSAT, session, [&](Command &cmd) {
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 1);
        if (cmd.settings.sefazUnreachable())
            return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 3);
        cmd.note = std::string("software básico na versão mais recente, ") + kSoftwareVersionShown;
        return Answer::make(DeviceFunction::AtualizarSoftwareSAT, session, 0);
    });
}

std::string Device::extrairLogs(int session, std::string_view code)
{
    return execute(DeviceFunction::ExtrairLogs, session, [&](Command &cmd) {
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::ExtrairLogs, session, 1);
        std::string text;
        Statement q = cmd.db.prepare("SELECT linha FROM log ORDER BY id");
        while (q.step())
            text += q.text(0) + "\r\n";
        return Answer::make(DeviceFunction::ExtrairLogs, session, 0, {}, {base64Encode(text)});
    });
}

std::string Device::bloquearSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::BloquearSAT, session, [&](Command &cmd) {
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::BloquearSAT, session, 1);
        if (cmd.row.state != 0)
            return Answer::make(DeviceFunction::BloquearSAT, session, 2);
        if (cmd.settings.sefazUnreachable())
            return Answer::make(DeviceFunction::BloquearSAT, session, 3);
        cmd.db.exec("UPDATE dispositivo SET estado = 2 WHERE id = 1");
        cmd.note = "bloqueado pelo contribuinte";
        return Answer::make(DeviceFunction::BloquearSAT, session, 0);
    });
}

std::string Device::desbloquearSAT(int session, std::string_view code)
{
    return execute(DeviceFunction::DesbloquearSAT, session, [&](Command &cmd) {
        if (!cmd.row.activated || !codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::DesbloquearSAT, session, 1);
        switch (cmd.row.state) {
        case 0: return Answer::make(DeviceFunction::DesbloquearSAT, session, 99, "SAT não está bloqueado");
        case 1:
        case 4: return Answer::make(DeviceFunction::DesbloquearSAT, session, 2);
        case 3:
            return Answer::make(DeviceFunction::DesbloquearSAT, session, 99,
                                "Bloqueio autônomo por falta de comunicação: só a SEFAZ o retira");
        default: break;
        }
        cmd.db.exec("UPDATE dispositivo SET estado = 0 WHERE id = 1");
        cmd.note = "desbloqueado pelo contribuinte";
        return Answer::make(DeviceFunction::DesbloquearSAT, session, 0);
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
        if (!cmd.row.activated)
            return answer(1);
        if (opcao == 1 && !codeMatches(cmd.row.codeHash, code))
            return answer(1);
        if (opcao == 2 && !(isWellFormedCode(code) && secretMatches(cmd.row.emergencyHash, code)))
            return answer(2);
        if (novoCodigo != confirmacao)
            return answer(99, "Novo código e confirmação não conferem");
        if (!isWellFormedCode(novoCodigo))
            return answer(99, "Novo código fora do padrão (8 a 32 caracteres)");
        cmd.db.prepare("UPDATE dispositivo SET codigo = ? WHERE id = 1").bind(1, hashSecret(novoCodigo)).run();
        m_verifiedCodes.clear();
        cmd.note = opcao == 1 ? "código alterado com o código de ativação" : "código alterado com o código de emergência";
        return answer(0);
    });
}

std::string Device::consultarUltimaSessaoFiscal(int session, std::string_view code)
{
    return execute(DeviceFunction::ConsultarUltimaSessaoFiscal, session, [&](Command &cmd) {
        if (!cmd.row.activated)
            return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 2);
        if (!codeMatches(cmd.row.codeHash, code))
            return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 1);
        Statement q = cmd.db.prepare("SELECT resposta FROM sessao WHERE tipo = 'fiscal'");
        if (q.step())
            return q.text(0);
        return Answer::make(DeviceFunction::ConsultarUltimaSessaoFiscal, session, 3);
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
        Database &db = database();
        Transaction tx(db);
        const std::string name(trimmed(command));
        const std::string setting(trimmed(value));
        std::string answer;
        if (name == "Consultar") {
            answer = "0|Configuração atual|" + Settings::load(db).describe();
        } else if (name == "EstadoOperacao") {
            if (setting.size() != 1 || setting[0] < '0' || setting[0] > '4')
                return "2|Valor inválido|EstadoOperacao";
            db.prepare("UPDATE dispositivo SET estado = ? WHERE id = 1").bind(1, std::int64_t{setting[0] - '0'}).run();
            answer = "0|Configuração alterada|EstadoOperacao=" + setting;
        } else if (name == "NumeroSerie" && loadRow(db).activated) {
            return "2|Valor inválido|NumeroSerie não muda depois da ativação";
        } else {
            switch (Settings::change(db, name, setting)) {
            case Settings::Change::Done: answer = "0|Configuração alterada|" + fieldSafe(name) + "=" + fieldSafe(setting); break;
            case Settings::Change::UnknownName: return "1|Comando desconhecido|" + fieldSafe(name);
            case Settings::Change::BadValue: return "2|Valor inválido|" + fieldSafe(name);
            }
        }
        writeLog(db, DeviceTime::now(Settings::load(db).clockOffsetSeconds()), "info",
                 "SetDriver " + fieldSafe(name) + (name == "Consultar" ? "" : "=" + fieldSafe(setting)));
        tx.commit();
        return answer;
    } catch (...) {
        return "99|Erro desconhecido";
    }
}

} // namespace kovrex::sat
