// The life of an emulated device through the library's exported functions: every answer's field
// count, result code and values, and each rejection path once.

#include "ReferenceFiles.h"
#include "SatLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sqlite3.h>

using namespace sat;

namespace {

// Gives an empty array when the file cannot be opened, so callers that depend on the content check
// for that or fail at the device's answer.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Checks a sale or cancellation answer of 12 fields and gives its decoded document.
QByteArray checkEmission(const QByteArrayList &a, const QByteArray &result, const QByteArray &total,
                         const QByteArray &buyer)
{
    // The count comes first because the checks below use at(), which must not go past the end.
    // This case prints the answer, while the others just return an empty array, which callers take
    // as the failure.
    if (a.size() != 12) {
        qWarning("answer with %d fields: %s", int(a.size()), a.join('|').left(300).constData());
        return {};
    }
    // A success has rejection code 0000, and fields 4 and 5 are empty.
    if (a.at(1) != result || a.at(2) != "0000" || !a.at(4).isEmpty() || !a.at(5).isEmpty())
        return {};
    // Both patterns are anchored, so a longer number does not pass. They are static to be compiled
    // once for all emissions.
    static const QRegularExpression stamp(QStringLiteral("^\\d{14}$"));
    static const QRegularExpression key(QStringLiteral("^CFe\\d{44}$"));
    if (!stamp.match(QString::fromLatin1(a.at(7))).hasMatch() || !key.match(QString::fromLatin1(a.at(8))).hasMatch())
        return {};
    // The last of the 44 digits is the check digit over the 43 before it.
    const QByteArray digits = a.at(8).mid(3);
    if (checkDigit(digits.left(43)) != digits.at(43) - '0')
        return {};
    // A signature of 256 bytes becomes 344 characters in Base64: 86 groups of three bytes, the
    // last one padded, at four characters each.
    if (a.at(9) != total || a.at(10) != buyer || a.at(11).size() != 344)
        return {};
    return QByteArray::fromBase64(a.at(6));
}

// The six digits of the document number, with their leading zeros. The 3 skips the "CFe" prefix
// and 31 is the sum of the lengths listed below, so the key must come with its prefix.
QByteArray keyNumber(const QByteArray &key)
{
    // CFe + cUF(2) AAMM(4) CNPJ(14) mod(2) serie(9) nCFe(6) ...
    return key.mid(3 + 31, 6);
}

} // namespace

// Most tests here start a device of their own in a fresh StateFolder, so they do not depend on
// each other. The two data-driven ones, referenceSales and saleRejections, keep one device for all
// their rows instead and need those rows to run one after another.
class TstEmulatorLife : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lifeOfADevice();
    void referenceSales_data();
    void referenceSales();
    void saleRejections_data();
    void saleRejections();
    void cancellationRejections();
    void otherRejections();
    void activationWithIcpBrasilCertificate();
    void linkWithRegisteredSoftwareHouse();
    void settingsThroughSetDriver();
    void sessionHistoryKeepsTheLastThousand();

private:
    // The device of saleRejections, made by its first row. It must survive between rows, since the
    // test follows the device's numbering across them.
    std::unique_ptr<StateFolder> m_shared;
    // The device of referenceSales, likewise made by the first row that runs.
    std::unique_ptr<StateFolder> m_reference;
};

void TstEmulatorLife::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
}

// One long story on a single device. Each step builds on the state the earlier ones left
// (activated, linked, last sale, blocked, code changed), so steps cannot be moved or removed
// alone. The session number rises with nearly every call, which lets an answer be traced to its
// line.
void TstEmulatorLife::lifeOfADevice()
{
    StateFolder folder;
    QVERIFY(folder.isValid());

    // A new device answers but is not activated.
    QCOMPARE(ConsultarSAT(123456), QByteArray("123456|08000|SAT em operação||"));
    // The session number is always written with six digits, 42 as 000042.
    QCOMPARE(ConsultarSAT(42), QByteArray("000042|08000|SAT em operação||"));
    // No activation code exists yet, so even the code used later is answered as invalid, while the
    // sale, the test and the session query say that the device is not activated.
    QCOMPARE(ConsultarStatusOperacional(1, kCode), QByteArray("000001|10001|Código de ativação inválido||"));
    QCOMPARE(EnviarDadosVenda(2, kCode, ownSale()), QByteArray("000002|06002|0000|SAT ainda não ativado||"));
    QCOMPARE(TesteFimAFim(3, kCode, ownSale()), QByteArray("000003|09002|SAT ainda não ativado||"));
    QCOMPARE(ConsultarNumeroSessao(4, kCode, 3), QByteArray("000004|11002|SAT ainda não ativado||"));
    // Before activation the network takes the factory code only.
    const QByteArray network = "<?xml version=\"1.0\" encoding=\"utf-8\"?><config><tipoInter>ETHE</tipoInter>"
                               "<tipoLan>IPFIX</tipoLan><lanIP>10.1.2.3</lanIP><lanMask>255.255.0.0</lanMask>"
                               "<lanGW>10.1.0.1</lanGW><lanDNS1>10.1.0.2</lanDNS1><lanDNS2></lanDNS2><proxy>1</proxy>"
                               "<proxy_ip>10.1.0.9</proxy_ip><proxy_porta>3128</proxy_porta>"
                               "<proxy_user>u</proxy_user><proxy_senha>segredo&amp;1</proxy_senha></config>";
    QCOMPARE(ConfigurarInterfaceDeRede(5, kCode, network), QByteArray("000005|12001|Código de ativação inválido||"));
    // The factory code is accepted here. otherRejections shows that after the activation it no
    // longer is.
    QCOMPARE(ConfigurarInterfaceDeRede(6, "00000000", network),
             QByteArray("000006|12000|Rede Configurada com Sucesso||"));

    // Activation for another taxpayer is refused, then for the registered one accepted once.
    QCOMPARE(AtivarSAT(7, 1, kCode, "11222333000181", 35),
             QByteArray("000007|04002|SEFAZ não reconhece este SAT (CNPJ inválido)||"));
    // Right CNPJ but another state code: refused with the same answer as a foreign taxpayer.
    QCOMPARE(AtivarSAT(8, 1, kCode, kTaxpayerCnpj, 33),
             QByteArray("000008|04002|SEFAZ não reconhece este SAT (CNPJ inválido)||"));
    // The first two attempts left no trace: the same code activates the device now.
    QByteArrayList a = fields(AtivarSAT(9, 1, kCode, kTaxpayerCnpj, 35));
    QCOMPARE(a.size(), 6);
    QCOMPARE(a.mid(0, 5), (QByteArrayList{"000009", "04000", "Ativado corretamente", "", ""}));
    // Field 5 carries the device's certificate request in PEM.
    QVERIFY(a.at(5).startsWith("-----BEGIN CERTIFICATE REQUEST-----"));
    QCOMPARE(AtivarSAT(10, 1, kCode, kTaxpayerCnpj, 35), QByteArray("000010|04003|SAT já ativado||"));
    // The emulator's authority has written its certificate by now; tst_emulator_documents uses
    // that file to verify signatures.
    QVERIFY(QFile::exists(folder.file(QStringLiteral("ac-sat.pem"))));

    // Not linked yet: sales are refused; nothing to cancel.
    a = fields(EnviarDadosVenda(11, kCode, ownSale()));
    // Being unlinked is answered with result 06003 and rejection 1220 together, and the answer has
    // six fields, not the twelve of an emission.
    QCOMPARE(a.mid(0, 4), (QByteArrayList{"000011", "06003", "1220", "SAT não vinculado ao AC"}));
    QCOMPARE(a.size(), 6);
    // The pair is the software house's CNPJ followed by the taxpayer's, 28 digits without a
    // separator.
    QCOMPARE(AssociarAssinatura(12, kCode, QByteArray(kTestSoftwareHouse) + kTaxpayerCnpj, kTestSignature),
             QByteArray("000012|13000|0000|Assinatura do AC Registrada||"));
    // The key has the right form, 44 digits after the prefix, so it is the absence of any sale
    // that is refused, with 1255.
    a = fields(
        CancelarUltimaVenda(13, kCode, "CFe" + QByteArray(44, '1'), ownCancellation("CFe" + QByteArray(44, '1'))));
    QCOMPARE(a.mid(1, 2), (QByteArrayList{"07002", "1255"}));

    // The end-to-end test emits a signed document but stores no sale.
    a = fields(TesteFimAFim(14, kCode, ownSale()));
    // The test's answer has its own layout of nine fields: the document is field 5, the number
    // field 7 and the key field 8, where an emission has document 6 and key 8.
    QCOMPARE(a.size(), 9);
    QCOMPARE(a.mid(0, 5), (QByteArrayList{"000014", "09000", "Emitido com sucesso", "", ""}));
    QVERIFY(QByteArray::fromBase64(a.at(5)).contains("</infCFe><Signature"));
    QCOMPARE(a.at(7), QByteArray("000001"));
    QVERIFY(a.at(8).startsWith("CFe") && a.at(8).size() == 47);
    // Field 20 is the key of the last document. It is still empty, so the test emission was not
    // taken for a sale.
    QCOMPARE(fields(ConsultarStatusOperacional(15, kCode)).value(20), QByteArray());

    // Sales: numbered 1, 2, 3 with their totals and buyers.
    const QByteArray first = checkEmission(fields(EnviarDadosVenda(16, kCode, ownSale(1))), "06000", "3.00", "");
    QVERIFY(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe Id=\"CFe"));
    QVERIFY(first.contains("<vICMS>0.54</vICMS>"));
    QVERIFY(first.contains("<vPIS>0.05</vPIS>") && first.contains("<vCOFINS>0.23</vCOFINS>"));
    // Payments of 13.00 for a sale of 3.00.
    QVERIFY(first.contains("<vTroco>10.00</vTroco>"));
    QVERIFY(first.contains("<xProd>PÃO DE QUEIJO &amp; CAFÉ 1</xProd>"));
    // The buyer's CPF has to come back in field 10; the other two sales name none and must leave
    // that field empty.
    const QByteArrayList second = fields(EnviarDadosVenda(17, kCode, ownSale(3, "11144477735")));
    QVERIFY(!checkEmission(second, "06000", "9.00", "11144477735").isEmpty());
    const QByteArrayList third = fields(EnviarDadosVenda(18, kCode, ownSale(2)));
    QVERIFY(!checkEmission(third, "06000", "6.00", "").isEmpty());
    // Counting starts at 1 with the first real sale, so the end-to-end test before it used up no
    // number.
    QCOMPARE(keyNumber(second.at(8)), QByteArray("000002"));
    QCOMPARE(keyNumber(third.at(8)), QByteArray("000003"));
    QCOMPARE(second.at(8).mid(3, 2), QByteArray("35"));
    // Nine characters come before the CNPJ: the prefix (3), the state (2), and year and month (4).
    QCOMPARE(second.at(8).mid(9, 14), QByteArray(kTaxpayerCnpj));
    // The model 59 followed by the nine digits of the device's serial number.
    QCOMPARE(second.at(8).mid(23, 11), QByteArray("59900012345"));

    // The last fiscal session and the previous session come back unchanged.
    const QByteArray lastSale = third.join('|');
    // The stored answer is repeated to the letter and so begins with the sale's session number 18,
    // not with the 19 of this call.
    QCOMPARE(ConsultarUltimaSessaoFiscal(19, kCode), lastSale);
    QCOMPARE(ConsultarNumeroSessao(20, kCode, 19), lastSale); // session 19 answered the stored sale
    QCOMPARE(ConsultarNumeroSessao(21, kCode, 19), lastSale); // a consultation does not replace it
    // Earlier sessions are kept too; a number never used is not.
    QCOMPARE(ConsultarNumeroSessao(22, kCode, 18), lastSale);
    // Several queries share session 22, which works because the queries are not themselves stored
    // as that session's answer.
    QCOMPARE(ConsultarNumeroSessao(22, kCode, 17), second.join('|'));
    QCOMPARE(ConsultarNumeroSessao(22, kCode, 999999), QByteArray("000022|11003|Sessão não existe||"));

    // Cancellation of the last sale: a new document with its own key and number.
    const QByteArrayList cancel = fields(CancelarUltimaVenda(23, kCode, third.at(8), ownCancellation(third.at(8))));
    // The cancellation repeats the sale's total of 6.00 but comes with its own result code.
    const QByteArray cancelled = checkEmission(cancel, "07000", "6.00", "");
    QVERIFY(!cancelled.isEmpty());
    QCOMPARE(cancel.at(3), QByteArray("Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado"));
    QVERIFY(cancelled.contains("chCanc=\"" + third.at(8) + "\""));
    // infCFe carries the sale's date and time; ide the cancellation's own.
    QVERIFY(
        cancelled.contains("><dEmi>" + third.at(7).left(8) + "</dEmi><hEmi>" + third.at(7).mid(8) + "</hEmi><ide>"));
    QVERIFY(
        cancelled.contains("<dEmi>" + cancel.at(7).left(8) + "</dEmi><hEmi>" + cancel.at(7).mid(8) + "</hEmi><cDV>"));
    QVERIFY(cancelled.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe Id=\"" + cancel.at(8)));
    // Sales and cancellations draw from one numbering: after sales 1 to 3 the cancellation is
    // number 4.
    QCOMPARE(keyNumber(cancel.at(8)), QByteArray("000004"));
    QVERIFY(cancel.at(8) != third.at(8));
    // A cancellation is a fiscal session too and takes the sale's place as the last one.
    QCOMPARE(ConsultarUltimaSessaoFiscal(24, kCode), cancel.join('|'));
    // The same sale a second time: rejection 1252, not another document.
    a = fields(CancelarUltimaVenda(25, kCode, third.at(8), ownCancellation(third.at(8))));
    QCOMPARE(a.mid(1, 2), (QByteArrayList{"07002", "1252"}));
    // The second sale was never cancelled but is no longer the latest one, which gives 1250 even
    // though the third has been cancelled meanwhile.
    a = fields(CancelarUltimaVenda(26, kCode, second.at(8), ownCancellation(second.at(8), "11144477735")));
    QCOMPARE(a.mid(1, 2), (QByteArrayList{"07002", "1250"}));

    // Operational status: 28 fields from the device's state.
    a = fields(ConsultarStatusOperacional(27, kCode));
    QCOMPARE(a.size(), 28);
    QCOMPARE(a.mid(0, 5), (QByteArrayList{"000027", "10000", "Resposta com sucesso", "", ""}));
    // Type of network, address and mask are those sent with the factory code before the
    // activation; the activation did not reset them.
    QCOMPARE(a.mid(5, 5), (QByteArrayList{"900012345", "IPFIX", "10.1.2.3", "00:1A:6B:01:23:45", "255.255.0.0"}));
    // The second DNS was sent as an empty element and stays an empty field, so the positions after
    // it do not move.
    QCOMPARE(a.mid(10, 5), (QByteArrayList{"10.1.0.1", "10.1.0.2", "", "CONECTADO", "ALTO"}));
    QCOMPARE(a.at(18), QByteArray("01.00.00"));
    QCOMPARE(a.at(19), QByteArray("00.08"));
    // The key of the last document, here the cancellation, without the "CFe" prefix.
    QCOMPARE(a.at(20), cancel.at(8).mid(3));
    // 44 zeros mean that no document waits for transmission; otherRejections shows a real key in
    // this place while the tax authority is out of reach.
    QCOMPARE(a.at(21), QByteArray(44, '0'));
    QCOMPARE(a.at(23), cancel.at(7));
    for (const int i : {17, 23, 24, 25, 26})
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}$")).match(QString::fromLatin1(a.at(i))).hasMatch(),
                 a.at(i).constData());
    // Both are 14 digits from year down to second, so comparing them as text compares them in
    // time.
    QVERIFY(a.at(25) < a.at(26));
    // 0 is the unblocked state; after BloquearSAT below the same field says 2.
    QCOMPARE(a.at(27), QByteArray("0"));

    // The log: Base64 of lines "AAAAMMDDhhmmss|SAT|level|message", no activation code in it.
    a = fields(ExtrairLogs(28, kCode));
    QCOMPARE(a.size(), 6);
    QCOMPARE(a.mid(1, 2), (QByteArrayList{"15000", "Transferência completa"}));
    const QByteArray log = QByteArray::fromBase64(a.at(5));
    QVERIFY(log.endsWith("\r\n"));
    // Lines end in CR LF. Splitting at LF leaves the CR on every line but the last, whose ending
    // trimmed() took away, hence the optional CR in the pattern below.
    const QByteArrayList lines = log.trimmed().split('\n');
    QVERIFY(lines.size() > 20);
    for (const QByteArray &line : lines)
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}\\|SAT\\|(info|erro)\\|.+\\r?$"))
                     .match(QString::fromUtf8(line))
                     .hasMatch(),
                 line.constData());
    QVERIFY(log.contains("EnviarDadosVenda sessão 000016: 06000"));
    // "segredo" is part of the proxy password sent earlier; neither it nor the activation code may
    // be logged.
    QVERIFY(!log.contains(kCode) && !log.contains("segredo"));

    // Blocking by the taxpayer stops sales and cancellations until unblocked.
    QCOMPARE(BloquearSAT(29, kCode), QByteArray("000029|16000|Equipamento SAT bloqueado com sucesso||"));
    QCOMPARE(BloquearSAT(30, kCode), QByteArray("000030|16002|SAT já bloqueado||"));
    // A sale refused by a block has rejection code 0000: the state of the device decides, not the
    // content of the sale.
    QCOMPARE(EnviarDadosVenda(31, kCode, ownSale()), QByteArray("000031|06006|0000|SAT bloqueado pelo contribuinte||"));
    QCOMPARE(CancelarUltimaVenda(32, kCode, cancel.at(8), ownCancellation(cancel.at(8))),
             QByteArray("000032|07003|0000|SAT bloqueado pelo contribuinte||"));
    QCOMPARE(fields(ConsultarStatusOperacional(33, kCode)).value(27), QByteArray("2"));
    QCOMPARE(DesbloquearSAT(34, kCode), QByteArray("000034|17000|Equipamento SAT desbloqueado com sucesso||"));
    // Unblocking a device that is not blocked is an error, not a success without effect.
    QCOMPARE(DesbloquearSAT(35, kCode), QByteArray("000035|17099|SAT não está bloqueado||"));
    // Blocks the taxpayer cannot lift.
    QVERIFY(SetDriver("EstadoOperacao", "1").startsWith("0|"));
    // State 1 is a block by the tax authority and state 3, below, one for lack of communication.
    // Each has its own result for sales, and DesbloquearSAT does not lift the first.
    QCOMPARE(EnviarDadosVenda(36, kCode, ownSale()), QByteArray("000036|06007|0000|SAT bloqueado pela SEFAZ||"));
    QCOMPARE(DesbloquearSAT(37, kCode), QByteArray("000037|17002|SAT bloqueado pela SEFAZ||"));
    QVERIFY(SetDriver("EstadoOperacao", "3").startsWith("0|"));
    QCOMPARE(EnviarDadosVenda(38, kCode, ownSale()),
             QByteArray("000038|06008|0000|SAT bloqueado por falta de comunicação||"));
    QCOMPARE(CancelarUltimaVenda(39, kCode, cancel.at(8), ownCancellation(cancel.at(8))),
             QByteArray("000039|07005|0000|SAT bloqueado por falta de comunicação||"));
    // Back to normal operation; the sale after the code changes would otherwise be refused.
    QVERIFY(SetDriver("EstadoOperacao", "0").startsWith("0|"));

    // Changing the code: with the current code (opcao 1), then with the emergency code (opcao 2).
    QCOMPARE(TrocarCodigoDeAtivacao(40, "errado99", 1, "abcdefgh", "abcdefgh"),
             QByteArray("000040|18001|Código de ativação inválido||"));
    // New code and confirmation differ in the last character alone, and only by case.
    QCOMPARE(TrocarCodigoDeAtivacao(41, kCode, 1, "abcdefgh", "abcdefgX"),
             QByteArray("000041|18099|Novo código e confirmação não conferem||"));
    QCOMPARE(TrocarCodigoDeAtivacao(42, kCode, 1, "abc", "abc"),
             QByteArray("000042|18099|Novo código fora do padrão (8 a 32 caracteres)||"));
    // The three refusals before must have left the code as it was, since kCode is still accepted
    // as the current one.
    QCOMPARE(TrocarCodigoDeAtivacao(43, kCode, 1, "abcdefgh", "abcdefgh"),
             QByteArray("000043|18000|Código de ativação alterado com sucesso||"));
    // The old code stops working at once, the new one works from the next call.
    QCOMPARE(fields(ConsultarStatusOperacional(44, kCode)).value(1), QByteArray("10001"));
    QCOMPARE(fields(ConsultarStatusOperacional(45, "abcdefgh")).value(1), QByteArray("10000"));
    const QByteArray emergency = folder.emergencyCode();
    QVERIFY(emergency.size() >= 8);
    QCOMPARE(TrocarCodigoDeAtivacao(46, "ERRADO-EMERG", 2, "novo-codigo-1", "novo-codigo-1"),
             QByteArray("000046|18002|Código de ativação de emergência incorreto||"));
    // With opcao 2 the emergency code stands in for the current one, so a lost code can be
    // replaced.
    QCOMPARE(TrocarCodigoDeAtivacao(47, emergency, 2, "novo-codigo-1", "novo-codigo-1"),
             QByteArray("000047|18000|Código de ativação alterado com sucesso||"));
    QCOMPARE(fields(ConsultarStatusOperacional(48, "abcdefgh")).value(1), QByteArray("10001"));
    // Changing the code twice has touched neither the link nor the ability to sell.
    QVERIFY(!checkEmission(fields(EnviarDadosVenda(49, "novo-codigo-1", ownSale())), "06000", "3.00", "").isEmpty());
    QCOMPARE(AtualizarSoftwareSAT(50, "novo-codigo-1"), QByteArray("000050|14000|Software atualizado com sucesso||"));

    // The codes are kept as salted hashes only; the label is readable by its owner only (on
    // Windows the folder's access list says so, which Qt's permission bits do not show).
#if !defined(Q_OS_WIN)
    const QFileDevice::Permissions permissions =
        QFile::permissions(folder.file(QStringLiteral("codigo-emergencia.txt")));
    // Masks out reading by group and others and writing by others; none of these bits may be set.
    QCOMPARE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
#endif
    QByteArray memory;
    // The wildcard also takes in the files SQLite may keep beside the database, such as its
    // journal, where a value could remain although the database itself no longer has it.
    for (const QString &name : QDir(folder.path()).entryList({QStringLiteral("sat.db*")}, QDir::Files))
        memory += readFile(folder.file(name));
    // Without this, a folder with no readable database would pass the search for secrets below.
    QVERIFY(!memory.isEmpty());
    for (const QByteArray &secret :
         {QByteArray(kCode), QByteArray("abcdefgh"), QByteArray("novo-codigo-1"), emergency, QByteArray("segredo")})
        QVERIFY2(!memory.contains(secret), secret.constData());
}

// Expected total, buyer and change of each reference sale. The files cover layouts 0.06 and 0.08,
// and buyers with a CPF, with a CNPJ and with none.
void TstEmulatorLife::referenceSales_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("total");
    QTest::addColumn<QByteArray>("buyer");
    QTest::addColumn<QByteArray>("change");
    QTest::newRow("cpf-varios-itens") << QStringLiteral("venda-0.08-cpf-varios-itens.xml") << QByteArray("31.60")
                                      << QByteArray("11144477735") << QByteArray("0.00");
    QTest::newRow("entrega-cnpj") << QStringLiteral("venda-0.06-entrega-cnpj.xml") << QByteArray("6.48")
                                  << QByteArray("11222333000181") << QByteArray("90.70");
    QTest::newRow("simples-nacional") << QStringLiteral("venda-0.08-simples-nacional.xml") << QByteArray("5.00")
                                      << QByteArray() << QByteArray("0.00");
}

// Sends one reference file per row, adapted to this device's taxpayer, and checks the amounts. A
// row is skipped when its file is not there.
void TstEmulatorLife::referenceSales()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, total);
    QFETCH(QByteArray, buyer);
    QFETCH(QByteArray, change);
    KOVREX_REQUIRE_REFERENCE(kovrex::test::referencePath(QStringLiteral("sale-inputs/") + file));
    const QString path = kovrex::test::referencePath(QStringLiteral("sale-inputs/") + file);
    // One device sells every file in turn.
    if (!m_reference) {
        m_reference = std::make_unique<StateFolder>();
        QVERIFY(activateAndLink());
    } else {
        // Later rows reuse the activated device, so only the folder's path is put back into the
        // environment.
        qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_reference->path()));
    }
    const QByteArrayList sale = fields(EnviarDadosVenda(200, kCode, adaptedReference(readFile(path))));
    const QByteArray document = checkEmission(sale, "06000", total, buyer);
    QVERIFY2(!document.isEmpty(), sale.join('|').left(400).constData());
    QVERIFY(document.contains("<vTroco>" + change + "</vTroco>"));
    QVERIFY(document.contains("<emit><CNPJ>" + QByteArray(kTaxpayerCnpj) + "</CNPJ><xNome>"));
    if (file.contains(QLatin1String("simples"))) {
        // Layout 0.08's CEST travels as an observation of the tax authority.
        QVERIFY(document.contains("<obsFiscoDet xCampoDet=\"Cod. CEST\"><xTextoDet>1704802</xTextoDet></obsFiscoDet>"));
        // The reference cancellation, pointed at this sale.
        QString cancellation = QString::fromUtf8(
            readFile(kovrex::test::referencePath(QStringLiteral("sale-inputs/cancelamento-entrada.xml"))));
        // The file names the key of another emission. It is replaced whatever its value, by the
        // key this sale has just received.
        cancellation.replace(QRegularExpression(QStringLiteral("chCanc=\"[^\"]*\"")),
                             QStringLiteral("chCanc=\"%1\"").arg(QString::fromLatin1(sale.at(8))));
        // Must follow its sale directly, because the device cancels its latest sale only.
        const QByteArrayList cancel = fields(CancelarUltimaVenda(201, kCode, sale.at(8), cancellation.toUtf8()));
        QVERIFY2(!checkEmission(cancel, "07000", total, "").isEmpty(), cancel.join('|').left(300).constData());
    }
}

// Each row spoils one thing in a good sale of two items, so the rejection code can be traced to
// that fault. Columns are the sale sent, the expected result and the expected rejection.
void TstEmulatorLife::saleRejections_data()
{
    QTest::addColumn<QByteArray>("sale");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QByteArray>("rejection");

    const QByteArray good = ownSale(2, "11144477735");
    // Changes every occurrence in a copy of the good sale, so text found in both items changes in
    // both. If the text sought were missing, the sale would stay good and its row would fail by
    // being accepted.
    const auto with = [&good](const char *from, const QByteArray &to) {
        QByteArray s = good;
        s.replace(from, to);
        return s;
    };
    QTest::newRow("empty") << QByteArray() << QByteArray("06010") << QByteArray("1200");
    QTest::newRow("malformed XML") << good.left(good.size() - 10) << QByteArray("06010") << QByteArray("1200");
    // The byte C3 opens a two-byte sequence and 28 cannot continue it.
    QTest::newRow("invalid UTF-8") << with("QUEIJO", "QUEIJO\xC3\x28") << QByteArray("06010") << QByteArray("1200");
    QTest::newRow("DOCTYPE with entity") << with("<CFe>", "<!DOCTYPE CFe [<!ENTITY x \"yyyy\">]><CFe>")
                                         << QByteArray("06010") << QByteArray("1200");
    QTest::newRow("wrong root") << QByteArray("<CFeCanc/>") << QByteArray("06010") << QByteArray("1201");
    QTest::newRow("unsupported layout") << with("0.07", "0.05") << QByteArray("06010") << QByteArray("1202");
    QTest::newRow("unexpected element") << with("</ide>", "<extra>1</extra></ide>") << QByteArray("06010")
                                        << QByteArray("1203");
    QTest::newRow("CEST before layout 0.08")
        << with("<CFOP>", "<CEST>1704802</CEST><CFOP>") << QByteArray("06010") << QByteArray("1203");
    // The element is taken out whole, which gives 1204 for its absence and not 1205 for bad
    // content.
    QTest::newRow("missing element") << with("<numeroCaixa>002</numeroCaixa>", "") << QByteArray("06010")
                                     << QByteArray("1204");
    // The value is right but written with one decimal where the layout wants four: 1205 concerns
    // the form.
    QTest::newRow("bad content") << with("<qCom>1.5000</qCom>", "<qCom>1.5</qCom>") << QByteArray("06010")
                                 << QByteArray("1205");
    // One more than the 500 items that tst_emulator_documents sells.
    QTest::newRow("501 items") << ownSale(501) << QByteArray("06010") << QByteArray("1206");
    QTest::newRow("other issuer") << with(kTaxpayerCnpj, "11222333000181") << QByteArray("06010") << QByteArray("1210");
    QTest::newRow("other IE") << with(kTaxpayerIe, "111111111111") << QByteArray("06010") << QByteArray("1211");
    // The check digits 35 are replaced by 00; the length stays right, so it is the arithmetic that
    // fails.
    QTest::newRow("invalid buyer CPF") << with("11144477735", "11144477700") << QByteArray("06010")
                                       << QByteArray("1212");
    // Items then count 1, 3: a gap is refused.
    QTest::newRow("item numbering") << with("nItem=\"2\"", "nItem=\"3\"") << QByteArray("06010") << QByteArray("1213");
    // The items are worth 3.00 each, less than the discount of 5.00.
    QTest::newRow("discount above item") << with("<indRegra>A</indRegra>", "<indRegra>A</indRegra><vDesc>5.00</vDesc>")
                                         << QByteArray("06010") << QByteArray("1214");
    // One cent short: the two items come to 6.00 and 5.99 is paid.
    QTest::newRow("payment short") << with("<vMP>16.00</vMP>", "<vMP>5.99</vMP>") << QByteArray("06010")
                                   << QByteArray("1215");
    // One cent above the sale's total of 3.00.
    QTest::newRow("subtotal discount above total")
        << ownSale(1, {}, "<DescAcrEntr><vDescSubtot>3.01</vDescSubtot></DescAcrEntr>") << QByteArray("06010")
        << QByteArray("1216");
    // Each number alone has an accepted form, otherwise the code would be 1205. Their product,
    // about 10 to the power of 23, is what goes out of range.
    const QByteArray hugeAmount = with("<qCom>1.5000</qCom><vUnCom>2.00</vUnCom>",
                                       "<qCom>99999999999.9999</qCom><vUnCom>999999999999.99</vUnCom>");
    QTest::newRow("amount out of range") << hugeAmount << QByteArray("06010") << QByteArray("1218");
    // Item by item, in document order: the first item's value is refused before the second's number.
    QTest::newRow("first fault in document order")
        << QByteArray(hugeAmount).replace("nItem=\"2\"", "nItem=\"3\"") << QByteArray("06010") << QByteArray("1218");
    // A software house that does not match the link has a result of its own, 06004, where faults
    // of content give 06010.
    QTest::newRow("other software house")
        << with(kTestSoftwareHouse, "11222333000181") << QByteArray("06004") << QByteArray("1220");
    QTest::newRow("other signature") << with("DO SAT</signAC>", "DO SAT!</signAC>") << QByteArray("06004")
                                     << QByteArray("1220");
    // The size is checked before the XML is: this content is not well formed either, and would
    // give 06010 with 1200 if it were parsed.
    QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, '<') << QByteArray("06005") << QByteArray("1230");
}

// For each row: the bad sale is refused with the expected codes, a good one right after it still
// works, and a wrong activation code wins over any fault of content.
void TstEmulatorLife::saleRejections()
{
    QFETCH(QByteArray, sale);
    QFETCH(QByteArray, result);
    QFETCH(QByteArray, rejection);
    // The first row makes and activates the device; the others find it through the environment
    // variable.
    if (!m_shared) {
        m_shared = std::make_unique<StateFolder>();
        QVERIFY(activateAndLink());
    } else {
        qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_shared->path()));
    }
    const QByteArrayList a = fields(EnviarDadosVenda(300, kCode, sale));
    // A refusal has six fields, half of an emission's twelve.
    QCOMPARE(a.size(), 6);
    QCOMPARE(a.at(1), result);
    QCOMPARE(a.at(2), rejection);
    QVERIFY(!a.at(3).isEmpty());
    // No rejected sale takes a number: the next good sale is still the first.
    const QByteArrayList next = fields(EnviarDadosVenda(301, kCode, ownSale()));
    QCOMPARE(next.value(1), QByteArray("06000"));
    // Session 301 is used again in each row, so this also shows that the latest answer of a reused
    // number is the one returned.
    QCOMPARE(ConsultarNumeroSessao(302, kCode, 301), next.join('|'));
    // Counts the good sales over all rows, as the device does: the first row expects 000001, the
    // next 000002. It is static because the function runs anew for each row, and it holds only
    // while all rows share one device.
    static int sold = 0;
    QCOMPARE(keyNumber(next.value(8)), QByteArray::number(++sold).rightJustified(6, '0'));
    // And a wrong activation code is refused before the content is read.
    QCOMPARE(EnviarDadosVenda(303, "errado99", sale), QByteArray("000303|06001|0000|Código de ativação inválido||"));
}

// Works through the refusals on a single sale that stays uncancelled until the end. The final
// success shows that none of them changed it.
void TstEmulatorLife::cancellationRejections()
{
    StateFolder folder;
    QVERIFY(activateAndLink());
    const QByteArrayList sale = fields(EnviarDadosVenda(400, kCode, ownSale(1, "11144477735")));
    QCOMPARE(sale.value(1), QByteArray("06000"));
    const QByteArray key = sale.at(8);
    // code, the key as a parameter, and the document are passed separately, so that each can be
    // wrong while the others are right.
    const auto cancel = [](const QByteArray &code, const QByteArray &chave, const QByteArray &data) {
        return fields(CancelarUltimaVenda(401, code, chave, data));
    };
    QCOMPARE(cancel("errado99", key, ownCancellation(key, "11144477735")).mid(1, 2), (QByteArrayList{"07001", "0000"}));
    QCOMPARE(cancel(kCode, key, "<CFeCanc><infCFe").mid(1, 2), (QByteArrayList{"07007", "1200"}));
    // emit must be empty in a cancellation; a CNPJ inside it is an unexpected element.
    QCOMPARE(
        cancel(kCode, key, ownCancellation(key, "11144477735").replace("<emit>", "<emit><CNPJ>1</CNPJ>")).mid(1, 2),
        (QByteArrayList{"07007", "1203"}));
    QCOMPARE(cancel(kCode, "CFe123", ownCancellation(key, "11144477735")).mid(1, 2), (QByteArrayList{"07002", "1250"}));
    QByteArray otherKey = key;
    // Changes the last of the 47 characters, the check digit. The choice between 1 and 2 makes
    // sure that the new digit differs from the old.
    otherKey[46] = otherKey.at(46) == '1' ? '2' : '1';
    QCOMPARE(cancel(kCode, otherKey, ownCancellation(otherKey, "11144477735")).mid(1, 2),
             (QByteArrayList{"07002", "1250"}));
    // The parameter names the right sale but the document another: 1253, a fault of the document
    // (07007) and not of the sale (07002).
    QCOMPARE(cancel(kCode, key, ownCancellation(otherKey, "11144477735")).mid(1, 2), (QByteArrayList{"07007", "1253"}));
    // The sale has a buyer and the cancellation leaves it out.
    QCOMPARE(cancel(kCode, key, ownCancellation(key)).mid(1, 2), (QByteArrayList{"07007", "1254"}));
    QCOMPARE(
        cancel(kCode, key, ownCancellation(key, "11144477735").replace(kTestSoftwareHouse, "11222333000181")).mid(1, 2),
        (QByteArrayList{"07007", "1220"}));
    // Only within the deadline (30 minutes by default) of the sale's emission.
    QVERIFY(SetDriver("AjusteRelogio", "1801").startsWith("0|"));
    // 1801 seconds are one second over the 30 minutes. The clock setting stands in for the
    // waiting.
    QCOMPARE(cancel(kCode, key, ownCancellation(key, "11144477735")).mid(1, 2), (QByteArrayList{"07002", "1251"}));
    // 31 minutes are 1860 seconds, so the sale is within the deadline again, with 59 seconds left
    // for the test itself.
    QVERIFY(SetDriver("PrazoCancelamento", "31").startsWith("0|"));
    const QByteArrayList done = cancel(kCode, key, ownCancellation(key, "11144477735"));
    QCOMPARE(done.mid(1, 3),
             (QByteArrayList{"07000", "0000", "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado"}));
    QCOMPARE(done.at(10), QByteArray("11144477735"));
}

// Collects the refusals of the functions that neither sell nor cancel. The first calls need a
// device not yet activated, the later ones an activated device without any sale, so the order of
// the groups matters.
void TstEmulatorLife::otherRejections()
{
    StateFolder folder;
    // The first 13 characters are session, result and separator; the message is left open.
    QCOMPARE(AtivarSAT(500, 4, kCode, kTaxpayerCnpj, 35).left(13), QByteArray("000500|04099|"));
    QCOMPARE(AtivarSAT(501, 1, "curto", kTaxpayerCnpj, 35),
             QByteArray("000501|04099|Código de ativação fora do padrão (8 a 32 caracteres)||"));
    QCOMPARE(ComunicarCertificadoICPBRASIL(502, kCode, "x").left(13), QByteArray("000502|05099|"));
    QVERIFY(activateAndLink());

    // Linking: the CNPJ pair must end with the activated taxpayer; a signature has 344 characters.
    QCOMPARE(AssociarAssinatura(503, kCode, QByteArray(kTestSoftwareHouse) + "11222333000181", kTestSignature),
             QByteArray("000503|13003|0000|CNPJ da Software House ou do contribuinte não confere com a assinatura||"));
    // Thirteen digits of the answer are not enough here, since linking has a rejection field too:
    // 18 characters reach to the end of it.
    QCOMPARE(AssociarAssinatura(504, kCode, "123", kTestSignature).left(18), QByteArray("000504|13003|0000|"));
    QCOMPARE(AssociarAssinatura(505, kCode, "11222333000181" + QByteArray(kTaxpayerCnpj), "curta"),
             QByteArray("000505|13002|0000|Assinatura fora do padrão||"));
    QCOMPARE(AssociarAssinatura(506, "errado99", QByteArray(kTestSoftwareHouse) + kTaxpayerCnpj, kTestSignature),
             QByteArray("000506|13099|0000|Código de ativação inválido||"));

    // The network document is checked.
    const QByteArray prefix = "<?xml version=\"1.0\"?><config><tipoInter>ETHE</tipoInter>";
    // In turn: an unclosed element, an address of three parts, a port above 65535, an unknown
    // element, and a WIFI network given by type alone.
    for (const QByteArray &bad :
         {QByteArray("<config>"), prefix + "<tipoLan>IPFIX</tipoLan><lanIP>1.2.3</lanIP></config>",
          prefix + "<tipoLan>DHCP</tipoLan><proxy>1</proxy><proxy_ip>1.2.3.4</proxy_ip>"
                   "<proxy_porta>70000</proxy_porta></config>",
          prefix + "<tipoLan>DHCP</tipoLan><outro/></config>",
          QByteArray("<config><tipoInter>WIFI</tipoInter><tipoLan>DHCP</tipoLan></config>")})
        QCOMPARE(ConfigurarInterfaceDeRede(507, kCode, bad),
                 QByteArray("000507|12002|Falha na configuração / dados fora do padrão||"));
    // After the activation the factory code no longer opens the network settings, although the
    // document is good.
    QCOMPARE(ConfigurarInterfaceDeRede(508, "00000000", prefix + "<tipoLan>DHCP</tipoLan></config>"),
             QByteArray("000508|12001|Código de ativação inválido||"));
    // The same document with the activation code: tipoInter and tipoLan are enough for DHCP.
    QCOMPARE(ConfigurarInterfaceDeRede(509, kCode, prefix + "<tipoLan>DHCP</tipoLan></config>"),
             QByteArray("000509|12000|Rede Configurada com Sucesso||"));

    // End-to-end test of an invalid sale; every function checks the code.
    QCOMPARE(TesteFimAFim(510, kCode, "<CFe/>").left(13), QByteArray("000510|09099|"));
    QCOMPARE(TesteFimAFim(511, "errado99", ownSale()), QByteArray("000511|09001|Código de ativação inválido||"));
    // The refused tests and the link are not fiscal sessions. This has to stand before the first
    // sale further down.
    QCOMPARE(ConsultarUltimaSessaoFiscal(512, kCode), QByteArray("000512|19003|Não existe sessão fiscal||"));
    QCOMPARE(ConsultarUltimaSessaoFiscal(513, "errado99"), QByteArray("000513|19001|Código de ativação inválido||"));
    QCOMPARE(ConsultarNumeroSessao(514, "errado99", 513), QByteArray("000514|11001|Código de ativação inválido||"));
    QCOMPARE(ExtrairLogs(515, "errado99"), QByteArray("000515|15001|Código de ativação inválido||"));
    QCOMPARE(BloquearSAT(516, "errado99"), QByteArray("000516|16001|Código de ativação inválido||"));
    QCOMPARE(DesbloquearSAT(517, "errado99"), QByteArray("000517|17001|Código de ativação inválido||"));
    QCOMPARE(AtualizarSoftwareSAT(518, "errado99"), QByteArray("000518|14001|Código de ativação inválido||"));
    // The options are 1 and 2; any other is refused even with the right code.
    QCOMPARE(TrocarCodigoDeAtivacao(519, kCode, 3, "abcdefgh", "abcdefgh").left(13), QByteArray("000519|18099|"));

    // The tax authority out of reach.
    QVERIFY(SetDriver("FalhaSEFAZ", "1").startsWith("0|"));
    QCOMPARE(BloquearSAT(520, kCode), QByteArray("000520|16003|Erro de comunicação com a SEFAZ||"));
    QCOMPARE(AssociarAssinatura(521, kCode, QByteArray(kTestSoftwareHouse) + kTaxpayerCnpj, kTestSignature),
             QByteArray("000521|13001|0000|Erro de comunicação com a SEFAZ||"));
    QCOMPARE(AtualizarSoftwareSAT(522, kCode), QByteArray("000522|14003|Erro na atualização||"));
    // A sale does not need the tax authority: it is emitted at once and waits on the device.
    const QByteArrayList pending = fields(EnviarDadosVenda(523, kCode, ownSale()));
    QCOMPARE(pending.value(1), QByteArray("06000"));
    QByteArrayList status = fields(ConsultarStatusOperacional(524, kCode));
    QCOMPARE(status.value(13), QByteArray("NAO_CONECTADO"));
    // Fields 21 and 22 hold the same key because a single document is waiting.
    QCOMPARE(status.value(21), pending.value(8).mid(3));
    QCOMPARE(status.value(22), pending.value(8).mid(3));
    QVERIFY(SetDriver("FalhaSEFAZ", "0").startsWith("0|"));
    status = fields(ConsultarStatusOperacional(525, kCode));
    // Once the connection is back the waiting sale has been passed on, and the field returns to
    // zeros without any call that asks for it.
    QCOMPARE(status.value(21), QByteArray(44, '0'));
}

// The other way to activate: the device gives out a request, an authority signs it, and the
// certificate comes back through ComunicarCertificadoICPBRASIL. Until then the device does not
// sell.
void TstEmulatorLife::activationWithIcpBrasilCertificate()
{
    StateFolder folder;
    const QByteArrayList a = fields(AtivarSAT(600, 2, kCode, kTaxpayerCnpj, 35));
    QCOMPARE(a.mid(0, 5), (QByteArrayList{"000600", "04006", "CSR ICP-BRASIL criado com sucesso", "", ""}));
    QCOMPARE(EnviarDadosVenda(601, kCode, ownSale()), QByteArray("000601|06002|0000|SAT ainda não ativado||"));

    // A certification authority of the test signs the device's request.
    BIO *bio = BIO_new_mem_buf(a.at(5).constData(), int(a.at(5).size()));
    X509_REQ *request = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    QVERIFY(request != nullptr);
    EVP_PKEY *caKey = EVP_RSA_gen(2048);
    X509 *certificate = X509_new();
    // The version counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 77);
    // Starts a minute in the past, so that the certificate is already valid when the device looks
    // at it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600L * 24 * 365);
    X509_set_subject_name(certificate, X509_REQ_get_subject_name(request));
    // The issuer's name is simply the subject's again, though the signing key is another one. The
    // device accepts this certificate below.
    X509_set_issuer_name(certificate, X509_REQ_get_subject_name(request));
    // X509_REQ_get_pubkey gives a reference that the caller owns; it is released with the other
    // objects further down.
    EVP_PKEY *requestKey = X509_REQ_get_pubkey(request);
    X509_set_pubkey(certificate, requestKey);
    QVERIFY(X509_sign(certificate, caKey, EVP_sha256()) > 0);
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(out, certificate);
    char *data = nullptr;
    const long length = BIO_get_mem_data(out, &data);
    // BIO_get_mem_data points into the BIO's own buffer, so the text is copied before the BIO is
    // released.
    const QByteArray pem(data, length);
    BIO_free(out);

    // A certificate of another key is refused; the right one activates the device.
    X509_set_pubkey(certificate, caKey);
    // The changed certificate has to be signed again. Its signature and names are then in order,
    // and the foreign key is its one fault. The good copy was taken before this change.
    X509_sign(certificate, caKey, EVP_sha256());
    BIO *wrong = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(wrong, certificate);
    const long wrongLength = BIO_get_mem_data(wrong, &data);
    const QByteArray wrongPem(data, wrongLength);
    BIO_free(wrong);
    EVP_PKEY_free(requestKey);
    EVP_PKEY_free(caKey);
    X509_free(certificate);
    X509_REQ_free(request);

    QCOMPARE(ComunicarCertificadoICPBRASIL(602, "errado99", pem),
             QByteArray("000602|05001|Código de ativação inválido||"));
    // The refusals leave the device's request open, so the right certificate is still accepted
    // afterwards.
    QCOMPARE(ComunicarCertificadoICPBRASIL(603, kCode, wrongPem), QByteArray("000603|05003|Certificado inválido||"));
    QCOMPARE(ComunicarCertificadoICPBRASIL(604, kCode, "não é um certificado"),
             QByteArray("000604|05003|Certificado inválido||"));
    QCOMPARE(ComunicarCertificadoICPBRASIL(605, kCode, pem),
             QByteArray("000605|05000|Certificado transmitido com sucesso||"));
    QCOMPARE(fields(ConsultarStatusOperacional(606, kCode)).value(1), QByteArray("10000"));
    QCOMPARE(AtivarSAT(607, 2, kCode, kTaxpayerCnpj, 35), QByteArray("000607|04003|SAT já ativado||"));
    // Renewal: a new request, the current certificate stays in use until the new one arrives.
    QCOMPARE(fields(AtivarSAT(608, 3, kCode, kTaxpayerCnpj, 35)).value(1), QByteArray("04006"));
    // Linking and selling go on with the renewal still open, that is, on the current certificate.
    QCOMPARE(AssociarAssinatura(609, kCode, QByteArray(kTestSoftwareHouse) + kTaxpayerCnpj, kTestSignature).left(18),
             QByteArray("000609|13000|0000|"));
    QCOMPARE(fields(EnviarDadosVenda(610, kCode, ownSale())).value(1), QByteArray("06000"));
}

// Registers a software house with a key made here, then checks the link and the sales that name
// it, first on a test device and at the end with Ambiente set to 1.
void TstEmulatorLife::linkWithRegisteredSoftwareHouse()
{
    StateFolder folder;
    QVERIFY(activateAndLink());
    // The software house's public key, registered in the state folder, checks its signature.
    EVP_PKEY *key = EVP_RSA_gen(2048);
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("software-houses")));
    // The file is found by its name, the software house's CNPJ.
    QFile pem(folder.file(QStringLiteral("software-houses/11222333000181.pem")));
    QVERIFY(pem.open(QIODevice::WriteOnly));
    pem.write(data, length);
    // Closed before the first call that needs it, so that the library reads the complete key.
    pem.close();
    BIO_free(bio);
    // RSA signature with SHA-256 as Base64. It borrows key, so it may not be called after the
    // release below.
    const auto sign = [key](const QByteArray &text) {
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key);
        // On input the room in the buffer, on output the length written; both are 256 for a
        // 2048-bit key.
        size_t size = 256;
        QByteArray signature(256, '\0');
        EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(text.constData()), size_t(text.size()));
        EVP_MD_CTX_free(context);
        return signature.toBase64();
    };
    const QByteArray pair = "11222333000181" + QByteArray(kTaxpayerCnpj);
    const QByteArray signature = sign(pair);
    QCOMPARE(signature.size(), 344);
    // A genuine signature of the right length, but over the software house's CNPJ and 14 zeros. It
    // fails because it does not belong to this pair, and mid(7, 10) compares result and rejection
    // only.
    QCOMPARE(AssociarAssinatura(700, kCode, pair, sign("11222333000181" + QByteArray(44 - 30, '0'))).mid(7, 10),
             QByteArray("13003|0000"));
    QCOMPARE(AssociarAssinatura(701, kCode, pair, signature),
             QByteArray("000701|13000|0000|Assinatura do AC Registrada||"));
    EVP_PKEY_free(key);
    // Sales now carry this software house; the public test pair still works on a test device.
    QByteArray sale = ownSale();
    QCOMPARE(fields(EnviarDadosVenda(702, kCode, sale)).value(1), QByteArray("06000"));
    // The CNPJ is changed but the signature is still the test one: the two must belong together.
    // With the matching signature, below, the sale goes through.
    sale.replace(kTestSoftwareHouse, "11222333000181");
    QCOMPARE(fields(EnviarDadosVenda(703, kCode, sale)).value(1), QByteArray("06004"));
    sale.replace(kTestSignature, signature);
    QCOMPARE(fields(EnviarDadosVenda(704, kCode, sale)).value(1), QByteArray("06000"));
    // With this setting the public test pair, accepted a moment ago, is refused.
    QVERIFY(SetDriver("Ambiente", "1").startsWith("0|"));
    QCOMPARE(fields(EnviarDadosVenda(705, kCode, ownSale())).value(1), QByteArray("06004"));
}

// Fills the history one past its limit and looks at both ends of it, then at the table itself.
void TstEmulatorLife::sessionHistoryKeepsTheLastThousand()
{
    // Over a thousand calls write to the device's database, so the folder goes to the memory file
    // system where there is one, and otherwise to the usual temporary folder.
    const QFileInfo memoryFs(QStringLiteral("/dev/shm"));
    StateFolder folder(memoryFs.isDir() && memoryFs.isWritable() ? memoryFs.filePath() : QDir::tempPath());
    QVERIFY(folder.isValid());
    QVERIFY(activateAndLink());
    // Sessions 100000 .. 101000: 1,001 answers, one more than the device keeps.
    for (int session = 100000; session <= 101000; ++session)
        QCOMPARE(ConsultarSAT(session), QByteArray::number(session) + "|08000|SAT em operação||");
    // The oldest answer, the one too many, is gone; the two lines below find the new first and the
    // last.
    QCOMPARE(ConsultarNumeroSessao(200000, kCode, 100000), QByteArray("200000|11003|Sessão não existe||"));
    // This also shows that the query just before took no place in the history, or 100001 would
    // have been pushed out.
    QCOMPARE(ConsultarNumeroSessao(200001, kCode, 100001), QByteArray("100001|08000|SAT em operação||"));
    QCOMPARE(ConsultarNumeroSessao(200002, kCode, 101000), QByteArray("101000|08000|SAT em operação||"));
    // A number used again: the later session's answer.
    QCOMPARE(ConsultarStatusOperacional(100500, "errado99"), QByteArray("100500|10001|Código de ativação inválido||"));
    QCOMPARE(ConsultarNumeroSessao(200003, kCode, 100500), QByteArray("100500|10001|Código de ativação inválido||"));
    // The history is bounded in the device's memory.
    sqlite3 *db = nullptr;
    // Opened for reading only, since the library is still using the same database.
    QCOMPARE(sqlite3_open_v2(qPrintable(folder.file(QStringLiteral("sat.db"))), &db, SQLITE_OPEN_READONLY, nullptr),
             SQLITE_OK);
    sqlite3_stmt *count = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM historico", -1, &count, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(count), SQLITE_ROW);
    // Exactly 1000 rows, even after activation, link and the reused number 100500 on top of the
    // loop.
    QCOMPARE(sqlite3_column_int(count, 0), 1000);
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// SetDriver answers with a code, a message and the setting: 0 for done, 1 for an unknown command,
// 2 for an invalid value. A success repeats the value, a refusal only the name.
void TstEmulatorLife::settingsThroughSetDriver()
{
    StateFolder folder;
    QCOMPARE(SetDriver("Latencia", "0"), QByteArray("0|Configuração alterada|Latencia=0"));
    QCOMPARE(SetDriver("Latencia", "-5"), QByteArray("2|Valor inválido|Latencia"));
    QCOMPARE(SetDriver("Desconhecido", "1"), QByteArray("1|Comando desconhecido|Desconhecido"));
    // The last check digit is wrong (80 for 81), so the value is refused although it has 14
    // digits.
    QCOMPARE(SetDriver("CNPJContribuinte", "11222333000180"), QByteArray("2|Valor inválido|CNPJContribuinte"));
    QCOMPARE(SetDriver("CNPJContribuinte", "11222333000181"),
             QByteArray("0|Configuração alterada|CNPJContribuinte=11222333000181"));
    QCOMPARE(SetDriver("NumeroSerie", "900000777"), QByteArray("0|Configuração alterada|NumeroSerie=900000777"));
    const QByteArray settings = SetDriver("Consultar", "");
    QVERIFY(settings.startsWith("0|Configuração atual|Latencia.AtivarSAT=0;"));
    QVERIFY(settings.contains(";CNPJContribuinte=11222333000181;"));
    // The taxpayer set above is the one the device can now be activated for, in place of the
    // default one.
    QCOMPARE(fields(AtivarSAT(800, 1, kCode, "11222333000181", 35)).value(1), QByteArray("04000"));
    // The serial number can be set until the activation and is fixed from then on; the status
    // below still shows the first one.
    QCOMPARE(SetDriver("NumeroSerie", "900000778").left(2), QByteArray("2|"));
    QCOMPARE(fields(ConsultarStatusOperacional(801, kCode)).value(5), QByteArray("900000777"));
    // A device stuck "em processamento" until the setting is lifted.
    QVERIFY(SetDriver("EmProcessamento", "1").startsWith("0|"));
    QCOMPARE(ConsultarSAT(802), QByteArray("000802|08098|SAT em processamento. Tente novamente.||"));
    // The busy answer comes before any other check: this device was never linked, yet it does not
    // say so.
    QCOMPARE(EnviarDadosVenda(803, kCode, ownSale()),
             QByteArray("000803|06098|0000|SAT em processamento. Tente novamente.||"));
    QVERIFY(SetDriver("EmProcessamento", "0").startsWith("0|"));
    QCOMPARE(ConsultarSAT(804), QByteArray("000804|08000|SAT em operação||"));
}

// Builds the main function with a QCoreApplication, so no display is needed. The moc file is
// included because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstEmulatorLife)
#include "tst_emulator_life.moc"
