// Hostile inputs never crash the library: every function answers in its own format, with its own
// function code, and the device keeps working afterwards.

#include "SatLibrary.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <list>
#include <thread>

using namespace sat;

namespace {

// Invalid bytes decode to U+FFFD and come back as three other bytes, so the round trip differs: a
// lone FF returns as EF BF BD.
bool isUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

// Qt Test runs the slots in the order declared here, on one device that keeps its state from slot
// to slot. The later tests rely on the activation done in initTestCase and on no test changing the
// activation code.
class TstEmulatorRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hostileTexts_data();
    void hostileTexts();
    void hostileNumbers();
    void rejectionsAreUtf8AndShort_data();
    void rejectionsAreUtf8AndShort();
    void answerBufferBelongsToItsThread();
    void unusableStateFolder();

private:
    // Made in initTestCase, after the library is loaded, and shared by all the tests. Each of them
    // points KOVREX_SAT_ESTADO at the folder it needs before its first call.
    std::unique_ptr<StateFolder> m_folder;
};

// Runs before the other slots; a failure here makes Qt Test skip them. The library has to be
// loaded first, since activateAndLink already calls it.
void TstEmulatorRobustness::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
    m_folder = std::make_unique<StateFolder>();
    QVERIFY(activateAndLink());
}

void TstEmulatorRobustness::hostileTexts_data()
{
    // A separate flag, because an empty QByteArray still gives a valid pointer to a terminator and
    // so cannot stand for a null argument.
    QTest::addColumn<bool>("null");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("null pointers") << true << QByteArray();
    QTest::newRow("empty") << false << QByteArray();
    QTest::newRow("10 MB") << false << QByteArray(10 * 1024 * 1024, 'x');
    // Well formed, so it is the sheer size of the blank content that the parser has to bear, not a
    // syntax error.
    QTest::newRow("10 MB of XML") << false << ("<CFe><infCFe>" + QByteArray(10 * 1024 * 1024, ' ') + "</infCFe></CFe>");
    // FF and FE never occur in UTF-8, C3 wants a continuation byte where 28 follows, and E2 82 is
    // a three-byte character without its last byte.
    QTest::newRow("invalid UTF-8") << false << QByteArray("\xFF\xFE\xC3\x28<?xml \xE2\x82 version?>");
    QTest::newRow("malformed XML") << false << QByteArray("<CFe><infCFe versaoDadosEnt=\"0.07\"><ide></CFe>");
    // A parser that recurses once per element would need 100,000 nested calls here, though the
    // text is only about 700 kB.
    QTest::newRow("deep nesting") << false
                                  << (QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000));
    // Each level multiplies by ten: a is 10 characters, b 100 and c 1,000.
    QTest::newRow("entity expansion") << false
                                      << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE CFe [<!ENTITY a \"aaaaaaaaaa\">"
                                                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><CFe>&c;</CFe>");
    // If the entity were resolved, the file's content would become the value of tipoInter. The
    // search for "root:" in hostileTexts looks for exactly that.
    QTest::newRow("external entity") << false
                                     << QByteArray(
                                            "<?xml version=\"1.0\"?><!DOCTYPE config [<!ENTITY x SYSTEM "
                                            "\"file:///etc/passwd\">]><config><tipoInter>&x;</tipoInter></config>");
    // Answers are themselves split at "|", so an echoed text like this one would shift their
    // fields.
    QTest::newRow("field separators") << false << QByteArray("|||||\r\n|||");
}

// Runs once per data row, always on the same device. Each call must return its own session number
// and function code, and the sale at the end shows that the row left the device usable.
void TstEmulatorRobustness::hostileTexts()
{
    QFETCH(bool, null);
    QFETCH(QByteArray, text);
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_folder->path()));
    const Raw &r = raw();
    QByteArray buffer = text;
    // Makes the terminator part of the data, so even the empty row has a byte of its own to copy.
    buffer.append('\0');
    // Every argument gets its own copy, alive until the end of the test.
    std::list<QByteArray> copies;
    const auto t = [&]() -> char * {
        if (null)
            return nullptr;
        copies.push_back(buffer);
        // The pushed copy still shares its bytes with buffer; detaching gives each argument
        // separate memory, so a write through one pointer cannot reach another argument or the
        // next call.
        copies.back().detach();
        return copies.back().data();
    };
    struct Call
    {
        const char *code;
        // Deferred, so that t() makes its copies only when the call's turn comes. A temporary such
        // as QByteArray(kCode) lives until the full expression ends, which is after the library
        // has returned.
        std::function<char *()> run;
    };
    const int s = 777;
    // Several functions appear twice: once with hostile text everywhere, and once with kCode
    // first, so that the remaining arguments are tried behind a code the device knows.
    const QList<Call> calls{
        {"05", [&] { return r.ComunicarCertificadoICPBRASIL(s, t(), t()); }},
        {"06", [&] { return r.EnviarDadosVenda(s, t(), t()); }},
        {"06", [&] { return r.EnviarDadosVenda(s, QByteArray(kCode).data(), t()); }},
        {"07", [&] { return r.CancelarUltimaVenda(s, t(), t(), t()); }},
        {"07", [&] { return r.CancelarUltimaVenda(s, QByteArray(kCode).data(), t(), t()); }},
        {"09", [&] { return r.TesteFimAFim(s, t(), t()); }},
        {"09", [&] { return r.TesteFimAFim(s, QByteArray(kCode).data(), t()); }},
        {"10", [&] { return r.ConsultarStatusOperacional(s, t()); }},
        {"11", [&] { return r.ConsultarNumeroSessao(s, t(), s); }},
        {"12", [&] { return r.ConfigurarInterfaceDeRede(s, t(), t()); }},
        {"12", [&] { return r.ConfigurarInterfaceDeRede(s, QByteArray(kCode).data(), t()); }},
        {"13", [&] { return r.AssociarAssinatura(s, t(), t(), t()); }},
        {"13", [&] { return r.AssociarAssinatura(s, QByteArray(kCode).data(), t(), t()); }},
        {"14", [&] { return r.AtualizarSoftwareSAT(s, t()); }},
        {"15", [&] { return r.ExtrairLogs(s, t()); }},
        {"16", [&] { return r.BloquearSAT(s, t()); }},
        {"17", [&] { return r.DesbloquearSAT(s, t()); }},
        {"18", [&] { return r.TrocarCodigoDeAtivacao(s, t(), 1, t(), t()); }},
        {"18", [&] { return r.TrocarCodigoDeAtivacao(s, t(), 2, t(), t()); }},
        {"18", [&] { return r.TrocarCodigoDeAtivacao(s, QByteArray(kCode).data(), 1, t(), QByteArray("x").data()); }},
        {"04", [&] { return r.AtivarSAT(s, 1, t(), t(), 35); }},
        {"04", [&] { return r.AtivarSAT(s, 3, t(), t(), 35); }},
        {"19", [&] { return r.ConsultarUltimaSessaoFiscal(s, t()); }},
        {"19", [&] { return r.ConsultarUltimaSessaoFiscal(s + 1, QByteArray(kCode).data()); }},
    };
    // Captures the two digits of the function code: "000777|06010|..." gives 06. The last digit of
    // the session may be 7 or 8 because the final call uses s + 1.
    static const QRegularExpression head(QStringLiteral("^00077[78]\\|(\\d{2})\\d{3}\\|"));
    for (const Call &call : calls) {
        const char *answer = call.run();
        // The arguments are freed before the answer is read, so the answer must not point into
        // them. It also keeps the 10 MB copies from piling up over the calls.
        copies.clear();
        QVERIFY(answer != nullptr);
        const QByteArray text8(answer);
        const QRegularExpressionMatch m = head.match(QString::fromUtf8(text8));
        QVERIFY2(m.hasMatch(), text8.left(200).constData());
        // The last fiscal session comes back as it was stored: a sale's or a cancellation's answer.
        if (QByteArray(call.code) == "19")
            QVERIFY(QStringList({QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("19")})
                        .contains(m.captured(1)));
        else
            QCOMPARE(m.captured(1).toLatin1(), QByteArray(call.code));
        // An answer such as "000777|10099|Erro desconhecido||" has the right session and function
        // code and would pass the checks above, so the catch-all message is refused separately.
        QVERIFY2(!text8.endsWith("099|Erro desconhecido||") || QByteArray(call.code) == "99", text8.constData());
        QVERIFY(isUtf8(text8));
        QVERIFY(!text8.contains("root:"));
    }
    // Kept out of the list because its answer has another format, without session number or
    // function code.
    const char *driver = r.SetDriver(t(), t());
    QVERIFY(driver != nullptr);
    QVERIFY(QByteArray(driver).startsWith("1|Comando desconhecido|"));
    // The device is unharmed: the code still works and a sale is emitted.
    QCOMPARE(ConsultarSAT(778), QByteArray("000778|08000|SAT em operação||"));
    QCOMPARE(fields(EnviarDadosVenda(779, kCode, ownSale())).value(1), QByteArray("06000"));
}

void TstEmulatorRobustness::rejectionsAreUtf8AndShort_data()
{
    // Sales the parser refuses with a message that quotes the input.
    QTest::addColumn<QByteArray>("sale");
    QTest::newRow("invalid UTF-8 in an element name") << QByteArray("<\xFFi\xFFi");
    QTest::newRow("40 000-character start tag") << ("<" + QByteArray(40000, 'a') + " x");
    // The entity is never declared, so the parser has a 40,000-character name to complain about.
    QTest::newRow("40 000-character entity name") << ("<CFe>&" + QByteArray(40000, 'b') + ";</CFe>");
}

void TstEmulatorRobustness::rejectionsAreUtf8AndShort()
{
    QFETCH(QByteArray, sale);
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_folder->path()));
    const QByteArray answer = EnviarDadosVenda(780, kCode, sale);
    const QByteArrayList f = fields(answer);
    QCOMPARE(f.value(1), QByteArray("06010"));
    QVERIFY2(isUtf8(answer), answer.toHex().left(400).constData());
    QVERIFY2(f.value(3).startsWith("Rejeição: XML mal formado"), f.value(3).left(200).constData());
    // Counts UTF-16 units of the decoded text, not bytes, since an accented letter takes two bytes
    // in UTF-8.
    QVERIFY2(QString::fromUtf8(f.value(3)).size() <= 400, f.value(3).left(200).constData());
}

// A session is reduced to its last six digits without the sign: -1 becomes 000001 and 2147483647
// becomes 483647. INT_MIN is the delicate one, because its magnitude does not fit an int.
void TstEmulatorRobustness::hostileNumbers()
{
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_folder->path()));
    QCOMPARE(ConsultarSAT(-1), QByteArray("000001|08000|SAT em operação||"));
    QCOMPARE(ConsultarSAT(INT_MAX), QByteArray("483647|08000|SAT em operação||"));
    QCOMPARE(ConsultarSAT(INT_MIN), QByteArray("483648|08000|SAT em operação||"));
    // Sessions are six digits: INT_MIN is session 483648, the previous call, INT_MAX the one before.
    QCOMPARE(ConsultarNumeroSessao(1, kCode, INT_MIN), QByteArray("483648|08000|SAT em operação||"));
    QCOMPARE(ConsultarNumeroSessao(1, kCode, INT_MAX), QByteArray("483647|08000|SAT em operação||"));
    // A session that is found returns its stored answer with its own number; one that is not found
    // is answered under the caller's session, here 1.
    QCOMPARE(ConsultarNumeroSessao(1, kCode, 999998), QByteArray("000001|11003|Sessão não existe||"));
    // Thirteen characters cover the session, the code and both separators, so the wording of the
    // message is left open.
    QCOMPARE(AtivarSAT(2, INT_MIN, kCode, kTaxpayerCnpj, INT_MAX).left(13), QByteArray("000002|04099|"));
    // The device is already active, and that refusal is what comes back despite the negative last
    // argument.
    QCOMPARE(AtivarSAT(3, 1, kCode, kTaxpayerCnpj, -35), QByteArray("000003|04003|SAT já ativado||"));
    // The option must be refused: if the code were changed to abcdefgh, later calls with kCode
    // would fail.
    QCOMPARE(TrocarCodigoDeAtivacao(4, kCode, INT_MAX, "abcdefgh", "abcdefgh").left(13), QByteArray("000004|18099|"));
}

void TstEmulatorRobustness::answerBufferBelongsToItsThread()
{
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_folder->path()));
    const Raw &r = raw();
    // Deliberately kept as a bare pointer: copying the answer now would hide a buffer overwritten
    // by the other thread.
    const char *mine = r.ConsultarSAT(111);
    QByteArray other;
    // The answer is copied inside the thread, because its buffer belongs to that thread and cannot
    // be relied on after it ends. The join makes the copy visible here.
    std::thread thread([&] { other = QByteArray(r.ExtrairLogs(222, QByteArray(kCode).data())); });
    thread.join();
    QVERIFY(other.startsWith("000222|15000|"));
    // The answer of this thread's last call is intact until its next call.
    QCOMPARE(QByteArray(mine), QByteArray("000111|08000|SAT em operação||"));
}

void TstEmulatorRobustness::unusableStateFolder()
{
    // An ordinary file stands where a parent folder is needed, so creating "estado" below it fails
    // whatever the user's permissions are.
    QFile blocker(m_folder->file(QStringLiteral("um-arquivo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(blocker.fileName() + QStringLiteral("/estado")));
    // The answer names the folder that cannot be made.
    const QByteArray folder = QFile::encodeName(blocker.fileName() + QStringLiteral("/estado"));
    QCOMPARE(ConsultarSAT(1), "000001|08099|Pasta de estado não pode ser criada: " + folder + "||");
    QCOMPARE(EnviarDadosVenda(2, kCode, ownSale()),
             "000002|06099|0000|Pasta de estado não pode ser criada: " + folder + "||");
    // SetDriver reports the same condition in its own format, a bare 99 with no session.
    QCOMPARE(SetDriver("Latencia", "0").left(3), QByteArray("99|"));
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_folder->path()));
}

QTEST_GUILESS_MAIN(TstEmulatorRobustness)
#include "tst_emulator_robustness.moc"
