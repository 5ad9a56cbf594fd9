#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The device library under test, loaded once per process by its full path in the
// program folder (as the workbench loads it) and called through its exported names.
namespace sat {

bool load(QString *error);
QString libraryPath();

QByteArray ComunicarCertificadoICPBRASIL(int session, const QByteArray &code, const QByteArray &certificate);
QByteArray EnviarDadosVenda(int session, const QByteArray &code, const QByteArray &sale);
QByteArray CancelarUltimaVenda(int session, const QByteArray &code, const QByteArray &key, const QByteArray &data);
QByteArray ConsultarSAT(int session);
QByteArray TesteFimAFim(int session, const QByteArray &code, const QByteArray &sale);
QByteArray ConsultarStatusOperacional(int session, const QByteArray &code);
QByteArray ConsultarNumeroSessao(int session, const QByteArray &code, int asked);
QByteArray AssociarAssinatura(int session, const QByteArray &code, const QByteArray &cnpjs, const QByteArray &sign);
QByteArray AtualizarSoftwareSAT(int session, const QByteArray &code);
QByteArray ExtrairLogs(int session, const QByteArray &code);
QByteArray BloquearSAT(int session, const QByteArray &code);
QByteArray DesbloquearSAT(int session, const QByteArray &code);
QByteArray TrocarCodigoDeAtivacao(int session, const QByteArray &code, int opcao, const QByteArray &newCode,
                                  const QByteArray &confirmation);
QByteArray ConfigurarInterfaceDeRede(int session, const QByteArray &code, const QByteArray &config);
QByteArray AtivarSAT(int session, int subComando, const QByteArray &code, const QByteArray &cnpj, int cUF);
QByteArray SetDriver(const QByteArray &command, const QByteArray &value);
QByteArray ConsultarUltimaSessaoFiscal(int session, const QByteArray &code);

// The entry points are stdcall on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define SAT_TEST_CALL __stdcall
#else
#define SAT_TEST_CALL
#endif

// The raw entry points, for calls with null pointers.
struct Raw
{
    using Text1 = char *(SAT_TEST_CALL *)(int, char *);
    using Text2 = char *(SAT_TEST_CALL *)(int, char *, char *);
    using Text3 = char *(SAT_TEST_CALL *)(int, char *, char *, char *);
    char *(SAT_TEST_CALL *ComunicarCertificadoICPBRASIL)(int, char *, char *) = nullptr;
    Text2 EnviarDadosVenda = nullptr;
    Text3 CancelarUltimaVenda = nullptr;
    char *(SAT_TEST_CALL *ConsultarSAT)(int) = nullptr;
    Text2 TesteFimAFim = nullptr;
    Text1 ConsultarStatusOperacional = nullptr;
    char *(SAT_TEST_CALL *ConsultarNumeroSessao)(int, char *, int) = nullptr;
    Text3 AssociarAssinatura = nullptr;
    Text1 AtualizarSoftwareSAT = nullptr;
    Text1 ExtrairLogs = nullptr;
    Text1 BloquearSAT = nullptr;
    Text1 DesbloquearSAT = nullptr;
    char *(SAT_TEST_CALL *TrocarCodigoDeAtivacao)(int, char *, int, char *, char *) = nullptr;
    Text2 ConfigurarInterfaceDeRede = nullptr;
    char *(SAT_TEST_CALL *AtivarSAT)(int, int, char *, char *, int) = nullptr;
    char *(SAT_TEST_CALL *SetDriver)(char *, char *) = nullptr;
    Text1 ConsultarUltimaSessaoFiscal = nullptr;
};
const Raw &raw();

QByteArrayList fields(const QByteArray &answer);

// The emulator's registered taxpayer and the codes the tests use.
inline constexpr const char *kTaxpayerCnpj = "24680135000103";
inline constexpr const char *kTaxpayerIe = "246801357110";
inline constexpr const char *kCode = "12345678";
inline constexpr const char *kTestSoftwareHouse = "16716114000172";
inline constexpr const char *kTestSignature = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";

// A fresh device: its own state folder (KOVREX_SAT_ESTADO) with no latency.
class StateFolder
{
public:
    StateFolder();
    // A folder below `parent` (for many calls in a row: a memory file system spares the disk
    // flushes of a thousand commits).
    explicit StateFolder(const QString &parent);
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }
    // The emergency code printed on the device's label.
    QByteArray emergencyCode() const;

private:
    QTemporaryDir m_dir;
};

// Activates with kCode for the emulator's taxpayer and links the public test software house.
bool activateAndLink();

// A sale for the emulator's taxpayer made by the tests themselves (no reference material).
QByteArray ownSale(int items = 1, const QByteArray &buyerCpf = {}, const QByteArray &extraTotal = {});
QByteArray ownCancellation(const QByteArray &key, const QByteArray &buyerCpf = {});

// A reference sale input with the taxpayer's CNPJ and IE replaced by the emulator's.
QByteArray adaptedReference(const QByteArray &document);

// The access key's check digit, computed here independently of the library.
int checkDigit(const QByteArray &digits43);

} // namespace sat
