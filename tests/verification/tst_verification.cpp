// The offline verification of emitted documents ("Conferir") against the bundled emulator: every
// sale and cancellation it emits passes every check, and each tampering fails exactly the check
// that names it.

#include "Corpus.h"
#include "ReferenceFiles.h"
#include "SatLibrary.h"
#include "TestSigner.h"

#include "verification/DocumentVerifier.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/err.h>

#include <memory>

using namespace sat;
using namespace Qt::StringLiterals;
using kovrex::verification::CheckKind;
using kovrex::verification::DocumentVerifier;
using kovrex::verification::Verdict;
using kovrex::verification::VerificationCheck;
using kovrex::verification::VerificationOptions;
using kovrex::verification::VerificationResult;

namespace {

using Kinds = QList<int>;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This group and kPisAliq carry rates, so the emitted item has taxes to compute. kIcms40 and
// kPisNt carry none, so a price can be changed without a tax amount having to follow.
const QByteArray kIcms00 = "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>";
const QByteArray kIcms40 = "<ICMS><ICMS40><Orig>0</Orig><CST>40</CST></ICMS40></ICMS>";
const QByteArray kPisAliq = "<PIS><PISAliq><CST>01</CST><vBC>3.00</vBC><pPIS>0.0165</pPIS></PISAliq></PIS>"
                            "<COFINS><COFINSAliq><CST>01</CST><vBC>3.00</vBC><pCOFINS>0.0760</pCOFINS></COFINSAliq>"
                            "</COFINS>";
const QByteArray kPisNt = "<PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS>";

// One item as the point of sale sends it: n gives both its number and its code, so item 2 has code
// 102. Quantity and price are texts, so their decimals reach the device as written. extraProd is
// where a row adds a discount or surcharge of the item.
QByteArray item(int n, const QByteArray &qCom, const QByteArray &vUnCom, const QByteArray &extraProd = {},
                const QByteArray &taxes = kIcms00 + kPisAliq)
{
    return "<det nItem=\"" + QByteArray::number(n) + "\"><prod><cProd>" + QByteArray::number(100 + n) +
           "</cProd><xProd>PRODUTO " + QByteArray::number(n) + "</xProd><CFOP>5102</CFOP><uCom>UN</uCom><qCom>" + qCom +
           "</qCom><vUnCom>" + vUnCom + "</vUnCom><indRegra>A</indRegra>" + extraProd + "</prod><imposto>" + taxes +
           "</imposto></det>";
}

// A sale not yet emitted: it has neither an Id nor a signature. `dest` and `total` are the inner
// XML of their elements, empty for a sale without a named buyer or without a change to the
// subtotal.
QByteArray sale(const QByteArray &items, const QByteArray &dest, const QByteArray &total, const QByteArray &paid)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>" +
           QByteArray(kTestSoftwareHouse) + "</CNPJ><signAC>" + kTestSignature +
           "</signAC><numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>" + kTaxpayerCnpj + "</CNPJ><IE>" + kTaxpayerIe +
           "</IE><indRatISSQN>N</indRatISSQN></emit><dest>" + dest + "</dest>" + items + "<total>" + total +
           "</total><pgto><MP><cMP>01</cMP><vMP>" + paid + "</vMP></MP></pgto></infCFe></CFe>";
}

// The sale the tamper table changes: two items without computed taxes, a buyer CPF.
QByteArray tamperSale()
{
    // 2 x 12.50 = 25.00 and 1 x 4.90 = 4.90 make 29.90; 50.00 paid leaves 20.10 of change. The
    // tamper rows replace these very texts, so a change here has to be made there too.
    return sale(item(1, "2.0000", "12.50", {}, kIcms40 + kPisNt) + item(2, "1.0000", "4.90", {}, kIcms40 + kPisNt),
                "<CPF>11144477735</CPF>", {}, "50.00");
}

// The first group of the first match, or an empty array when nothing matches. The dot does not
// cross line breaks, so a pattern such as the one for dest needs its element on one line.
QByteArray captured(const QByteArray &text, const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromUtf8(text)).captured(1).toUtf8();
}

// The cancellation document of an emitted sale, as the point of sale sends it.
QByteArray cancellationOf(const QByteArray &emitted)
{
    // The buyer is read inside dest only, since the emitter has a CNPJ as well. A CNPJ is tried
    // first, then a CPF; with neither, the cancellation goes out with an empty dest.
    const QByteArray dest = captured(emitted, "<dest>(.*?)</dest>");
    QByteArray buyer;
    if (const QByteArray cnpj = captured(dest, "<CNPJ>([^<]*)</CNPJ>"); !cnpj.isEmpty())
        buyer = "<CNPJ>" + cnpj + "</CNPJ>";
    else if (const QByteArray cpf = captured(dest, "<CPF>([^<]*)</CPF>"); !cpf.isEmpty())
        buyer = "<CPF>" + cpf + "</CPF>";
    // chCanc takes the whole Id of the sale, with its "CFe" prefix: the same text that
    // emitCancellation() passes as the key.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"" +
           captured(emitted, "<infCFe Id=\"([^\"]*)\"") + "\"><ide><CNPJ>" + kTestSoftwareHouse + "</CNPJ><signAC>" +
           kTestSignature + "</signAC><numeroCaixa>" + captured(emitted, "<numeroCaixa>([^<]*)</numeroCaixa>") +
           "</numeroCaixa></ide><emit></emit><dest>" + buyer +
           "</dest><total></total><infAdic></infAdic></infCFe>"
           "</CFeCanc>";
}

// The text shown when a test fails: the refusal, or every check on a line of its own, so the log
// tells which verdict was not the expected one.
QString describe(const VerificationResult &result)
{
    if (result.refused())
        return u"recusado: "_s + result.refusal;
    QStringList lines;
    for (const VerificationCheck &check : result.checks)
        lines << check.line();
    return lines.join(u'\n');
}

// Keeps the order of the checks and leaves out those not verified. The tables compare the whole
// list, so the kinds they expect must stand in the same order, Signature before Arithmetic for
// example.
Kinds failedKinds(const VerificationResult &result)
{
    Kinds kinds;
    for (const VerificationCheck &check : result.checks) {
        if (check.verdict == Verdict::Failed)
            kinds << int(check.kind);
    }
    return kinds;
}

// Stricter than an empty failedKinds(): a check not verified counts against it. The test for an
// empty list is needed because all_of() holds for an empty range.
bool allOk(const VerificationResult &result)
{
    return !result.refused() && !result.checks.isEmpty() &&
           std::all_of(result.checks.begin(), result.checks.end(),
                       [](const VerificationCheck &c) { return c.verdict == Verdict::Ok; });
}

} // namespace

// Documents are emitted by the emulator through its SAT functions and then given to
// DocumentVerifier, as they are or changed. One activated device serves the tests; those that need
// another state make a StateFolder of their own and afterwards point KOVREX_SAT_ESTADO back at the
// shared one. Later tests depend on that step, as they emit from the shared device.
class TstVerification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void emittedDocumentsPass_data();
    void emittedDocumentsPass();
    void afterClockAdjustment_data();
    void afterClockAdjustment();
    void afterActivationRenewal();
    void endToEndTestDocumentPasses();
    void withoutAuthorityTheChainIsNotVerified();
    void cancellationFindsItsSaleByKey();

    void tamperTable_data();
    void tamperTable();
    void badInput_data();
    void badInput();
    void largeDocument();
    void cancellationAgainstAnotherSale();

private:
    VerificationOptions options(const QList<QByteArray> &authorities = {}) const;
    QByteArray emitSale(const QByteArray &document);
    QByteArray emitCancellation(const QByteArray &emittedSale);
    void checkSaleAndCancellation(const QByteArray &document, const QList<QByteArray> &authorities);

    // Kept for the whole run: its ac-sat.pem is the default authority, and its path is what
    // KOVREX_SAT_ESTADO is set back to.
    std::unique_ptr<StateFolder> m_device;
    QByteArray m_acSat;
    QByteArray m_base;  // an emitted sale of tamperSale()
    QByteArray m_other; // another emitted sale
    // Holds one device at a time, which tamperTable_data() replaces from row to row. The authority
    // is what tamperTable() reads later.
    std::unique_ptr<TestSigner> m_signer;
    // Raised before each use, so no two calls numbered from it share a session number; the first
    // is 200001.
    int m_session = 200000;
};

// An empty list stands for the emulator's authority, not for none. A test that wants no authority
// has to clear the list in the result.
VerificationOptions TstVerification::options(const QList<QByteArray> &authorities) const
{
    VerificationOptions o;
    o.authorities = authorities.isEmpty() ? QList<QByteArray>{m_acSat} : authorities;
    // The layout check needs the Schemas of this folder; without them it would be left not
    // verified and allOk() would be false.
    o.programFolder = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    return o;
}

// Returns the emitted document, or an empty array when the device does not accept the sale;
// callers test for that. Field 1 of the answer is the result code and field 6 the document in
// Base64.
QByteArray TstVerification::emitSale(const QByteArray &document)
{
    const QByteArray answer = EnviarDadosVenda(++m_session, kCode, document);
    const QByteArrayList f = fields(answer);
    // value() gives an empty array for a field that is not there, so a short or broken answer ends
    // here as well.
    if (f.value(1) != "06000") {
        qWarning("%s", answer.left(400).constData());
        return {};
    }
    return QByteArray::fromBase64(f.value(6));
}

// Works like emitSale(), with 07000 as the code of success. The tests cancel a sale right after
// emitting it, before the device emits another.
QByteArray TstVerification::emitCancellation(const QByteArray &emittedSale)
{
    const QByteArray key = captured(emittedSale, "<infCFe Id=\"([^\"]*)\"");
    const QByteArray answer = CancelarUltimaVenda(++m_session, kCode, key, cancellationOf(emittedSale));
    const QByteArrayList f = fields(answer);
    if (f.value(1) != "07000") {
        qWarning("%s", answer.left(400).constData());
        return {};
    }
    return QByteArray::fromBase64(f.value(6));
}

// Takes a document through the whole path: emitted, verified, cancelled, and the cancellation
// verified against its sale. A failure returns only from this function, so what its callers do
// afterwards, such as setting the clock back, is still done.
void TstVerification::checkSaleAndCancellation(const QByteArray &document, const QList<QByteArray> &authorities)
{
    const QByteArray emitted = emitSale(document);
    QVERIFY(!emitted.isEmpty());
    const VerificationResult result = DocumentVerifier::verify(emitted, options(authorities));
    QVERIFY2(allOk(result), qPrintable(describe(result)));
    QCOMPARE(result.document, VerificationResult::Document::Sale);
    QVERIFY(result.emulatorCertificate);

    const QByteArray cancellation = emitCancellation(emitted);
    QVERIFY(!cancellation.isEmpty());
    VerificationOptions withSale = options(authorities);
    // The sale is handed over directly, so that the cancelled-sale check can be made; left
    // unverified, it would make allOk() false.
    withSale.sale = emitted;
    const VerificationResult cancelled = DocumentVerifier::verify(cancellation, withSale);
    QVERIFY2(allOk(cancelled), qPrintable(describe(cancelled)));
    QCOMPARE(cancelled.document, VerificationResult::Document::Cancellation);
}

void TstVerification::initTestCase()
{
    QString error;
    // The steps depend on each other: the library is loaded, the state folder made, the device
    // activated, and only then is the authority's certificate read from that folder.
    QVERIFY2(load(&error), qPrintable(error));
    m_device = std::make_unique<StateFolder>();
    QVERIFY(activateAndLink());
    m_acSat = readFile(m_device->file(u"ac-sat.pem"_s));
    QVERIFY(m_acSat.startsWith("-----BEGIN CERTIFICATE-----"));
    m_base = emitSale(tamperSale());
    // A genuine sale of the same device with another key and total. It serves wherever a document
    // must be valid in itself but the wrong one.
    m_other = emitSale(sale(item(1, "1.0000", "7.00"), "<CPF>11144477735</CPF>", {}, "7.00"));
    QVERIFY(!m_base.isEmpty() && !m_other.isEmpty());
    m_signer = std::make_unique<TestSigner>();
}

void TstVerification::emittedDocumentsPass_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QByteArray>("document");
    QSet<QString> seen;
    for (const kovrex::test::CorpusRow &row : kovrex::test::corpusRows()) {
        // Only sales that the device accepts are taken. A file may stand in several corpus rows,
        // so `seen` lets it in once.
        if (!row.sale || row.device != u"accepts"_s || seen.contains(row.file))
            continue;
        seen.insert(row.file);
        const QString path = kovrex::test::corpusPath(row.file);
        // The row is named by the last part of the path. The reference column is filled only for a
        // reference file, and emittedDocumentsPass() requires the file only then.
        QTest::newRow(qPrintable(row.file.section(u'/', -1)))
            << (row.fromReference() ? path : QString()) << adaptedReference(readFile(path));
    }
    // 0.3330 x 9.99 = 3.32667 does not end on a whole cent, and 3 x 1.99 = 5.97 has its own
    // discount of 0.50, so rounding and adjustments of the item meet in one sale.
    QTest::newRow("vários itens, desconto e acréscimo no item")
        << QString()
        << sale(item(1, "3.0000", "1.99", "<vDesc>0.50</vDesc>") + item(2, "0.3330", "9.99", "<vOutro>0.25</vOutro>") +
                    item(3, "12.0000", "0.10"),
                "<CPF>11144477735</CPF>", {}, "20.00");
    // 0.10 over three equal items is 0.0333 each. Three shares of 0.03 make only 0.09, so the
    // shares cannot all be equal in cents; the total is 3.10.
    QTest::newRow("acréscimo no subtotal repartido")
        << QString()
        << sale(item(1, "1.0000", "1.00") + item(2, "1.0000", "1.00") + item(3, "1.0000", "1.00"), {},
                "<DescAcrEntr><vAcresSubtot>0.10</vAcresSubtot></DescAcrEntr>", "5.00");
    // 3.33 + 2.22 + 0.01 = 5.56, less 1.00 gives 4.56. The share of the last item would be about
    // 0.002, less than a cent.
    QTest::newRow("desconto no subtotal repartido")
        << QString()
        << sale(item(1, "1.0000", "3.33") + item(2, "2.0000", "1.11") + item(3, "1.0000", "0.01"),
                "<CNPJ>11222333000181</CNPJ>", "<DescAcrEntr><vDescSubtot>1.00</vDescSubtot></DescAcrEntr>", "6.00");
    // 1 x 0.125 must become 0.13, and 3 x 0.335 = 1.005 must become 1.01. As a binary fraction
    // 1.005 lies slightly below the half and would round down.
    QTest::newRow("meio centavo arredondado para cima")
        << QString() << sale(item(1, "1.0000", "0.125") + item(2, "3.0000", "0.335"), {}, {}, "2.00");
}

void TstVerification::emittedDocumentsPass()
{
    QFETCH(QString, reference);
    QFETCH(QByteArray, document);
    if (!reference.isEmpty())
        KOVREX_REQUIRE_REFERENCE(reference);
    QVERIFY(!document.isEmpty());
    checkSaleAndCancellation(document, {});
}

void TstVerification::afterClockAdjustment_data()
{
    QTest::addColumn<QByteArray>("seconds");
    QTest::newRow("um dia adiantado") << QByteArray("86400");
    QTest::newRow("meio minuto atrasado") << QByteArray("-30");
}

void TstVerification::afterClockAdjustment()
{
    QFETCH(QByteArray, seconds);
    {
        // A device of its own: the device never emits a document dated before its last one, so a
        // sale a day ahead would stand before every later sale of the shared device.
        StateFolder own;
        QVERIFY(activateAndLink());
        QVERIFY(SetDriver("AjusteRelogio", seconds).startsWith("0|"));
        // The authority is read from this device's own folder, since m_acSat was read from the
        // shared device's.
        checkSaleAndCancellation(sale(item(1, "1.0000", "2.50"), "<CPF>11144477735</CPF>", {}, "3.00"),
                                 {readFile(own.file(u"ac-sat.pem"_s))});
        QVERIFY(SetDriver("AjusteRelogio", "0").startsWith("0|"));
    }
    // Done after the block, once `own` is gone: the tests that follow emit from the shared device
    // again.
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_device->path()));
}

void TstVerification::afterActivationRenewal()
{
    StateFolder renewed;
    QVERIFY(activateAndLink());
    const QByteArray acSat = readFile(renewed.file(u"ac-sat.pem"_s));
    // Emitted before the renewal on purpose: it is verified at the end, when the device already
    // signs with another certificate.
    const QByteArray before = emitSale(sale(item(1, "1.0000", "2.00"), {}, {}, "2.00"));
    QVERIFY(!before.isEmpty());

    // The renewal: a new request, certified by the test's authority and brought to the device.
    const QByteArrayList request = fields(AtivarSAT(++m_session, 3, kCode, kTaxpayerCnpj, 35));
    // 04006 is the answer that carries a certificate request, in field 5. The test's authority
    // certifies it, and the device has to accept the result before it emits again.
    QCOMPARE(request.value(1), QByteArray("04006"));
    const QByteArray certificate = m_signer->certify(request.value(5));
    QVERIFY(!certificate.isEmpty());
    QCOMPARE(fields(ComunicarCertificadoICPBRASIL(++m_session, kCode, certificate)).value(1), QByteArray("05000"));

    // Both are needed: the first certified the sale signed before the renewal, the second
    // certifies what is signed after it.
    const QList<QByteArray> both{acSat, m_signer->authorityPem()};
    checkSaleAndCancellation(sale(item(1, "2.0000", "3.00"), "<CPF>11144477735</CPF>", {}, "6.00"), both);
    // The sale signed before the renewal still proves itself with the certificate it carries.
    const VerificationResult earlier = DocumentVerifier::verify(before, options(both));
    QVERIFY2(allOk(earlier), qPrintable(describe(earlier)));
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_device->path()));
}

void TstVerification::endToEndTestDocumentPasses()
{
    const QByteArray answer =
        TesteFimAFim(++m_session, kCode, sale(item(1, "1.0000", "5.00"), "<CPF>11144477735</CPF>", {}, "5.00"));
    QCOMPARE(fields(answer).value(1), QByteArray("09000"));
    // The end-to-end test answers with its document in field 5, not in field 6 as a sale does.
    const VerificationResult result =
        DocumentVerifier::verify(QByteArray::fromBase64(fields(answer).value(5)), options());
    QVERIFY2(allOk(result), qPrintable(describe(result)));
}

void TstVerification::withoutAuthorityTheChainIsNotVerified()
{
    VerificationOptions o = options();
    // Cleared on the result, because options() takes an empty list to mean the emulator's
    // authority.
    o.authorities.clear();
    const VerificationResult result = DocumentVerifier::verify(m_base, o);
    // A chain with nothing to check it against is not a failure: only the certificate is left
    // unverified, and the two signatures are still proved with the key the document carries.
    QVERIFY2(failedKinds(result).isEmpty(), qPrintable(describe(result)));
    QCOMPARE(result.verdictOf(CheckKind::Certificate), Verdict::NotVerified);
    QCOMPARE(result.verdictOf(CheckKind::Signature), Verdict::Ok);
    QCOMPARE(result.verdictOf(CheckKind::QrSignature), Verdict::Ok);
    // The emulator's authority given only for the emulator's documents is used for this one.
    o.emulatorAuthorities = {m_acSat};
    // `authorities` is still empty here, so the chain can be proved only through
    // emulatorAuthorities.
    QVERIFY2(allOk(DocumentVerifier::verify(m_base, o)), qPrintable(describe(DocumentVerifier::verify(m_base, o))));
}

void TstVerification::cancellationFindsItsSaleByKey()
{
    const QByteArray emitted = emitSale(sale(item(1, "1.0000", "9.00"), "<CPF>11144477735</CPF>", {}, "9.00"));
    const QByteArray cancellation = emitCancellation(emitted);
    QVERIFY(!cancellation.isEmpty());
    QTemporaryDir retornos;
    QFile other(retornos.filePath(u"Resp_outra.xml"_s));
    // Neither this file name nor the one below contains the key, so the sale has to be recognised
    // by its content.
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(m_other) > 0);
    other.close();
    VerificationOptions o = options();
    o.saleFolders = {retornos.path()};
    VerificationResult result = DocumentVerifier::verify(cancellation, o);
    // With only another sale in the folder, the cancelled sale counts as not found, which is not
    // verified rather than failed. cancellationAgainstAnotherSale() has the other case, where a
    // wrong sale is named outright.
    QCOMPARE(result.verdictOf(CheckKind::CancelledSale), Verdict::NotVerified);
    QFile saved(retornos.filePath(u"Resp_venda.xml"_s));
    QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write(emitted) > 0);
    saved.close();
    // The options have not changed, so the folder has to be searched again on each call.
    result = DocumentVerifier::verify(cancellation, o);
    QVERIFY2(allOk(result), qPrintable(describe(result)));
}

// Each document is signed here, while the table is built, with the device that the signer holds at
// that moment. The order of issueDevice(), selfSignDevice() and resign() therefore decides what a
// row tests. testAuthority tells which authority the certificate in the document is judged by.
void TstVerification::tamperTable_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("testAuthority");
    QTest::addColumn<Kinds>("failing");
    const Kinds none;
    TestSigner &signer = *m_signer;
    // The serial is the one in the nserieSAT of m_base, so certificate and document agree. The
    // times are in seconds: valid from 30 days ago to 365 days ahead.
    signer.issueDevice("900012345", -3600L * 24 * 30, 3600L * 24 * 365);

    // The control row: signing anew with the test's device breaks nothing by itself, so a failure
    // in the other re-signed rows comes from their change.
    QTest::newRow("reassinado pelo SAT da autoridade do teste, nada mudado") << signer.resign(m_base) << true << none;

    QByteArray vCFe = m_base;
    // Not signed again, so the signature fails; and the items still add up to 25.00 + 4.90 =
    // 29.90, so the sums fail with it.
    vCFe.replace("<vCFe>29.90</vCFe>", "<vCFe>29.80</vCFe>");
    QTest::newRow("um dígito de vCFe") << vCFe << false << Kinds{int(CheckKind::Signature), int(CheckKind::Arithmetic)};

    QByteArray wrongDigit = m_base;
    const QByteArray id = captured(m_base, "<infCFe Id=\"CFe(\\d{44})\"");
    // The next digit, with 9 going round to 0, so it always differs from the right one.
    const QByteArray otherDigit = QByteArray::number((id.right(1).toInt() + 1) % 10);
    // replace() changes every occurrence of the key, the reference in the signature included, and
    // cDV follows it. Document and key agree with each other, and only the digit is wrong for the
    // 43 before it.
    wrongDigit.replace(id, id.left(43) + otherDigit)
        .replace("<cDV>" + id.right(1) + "</cDV>", "<cDV>" + otherDigit + "</cDV>");
    QTest::newRow("cDV errado") << signer.resign(wrongDigit) << true << Kinds{int(CheckKind::Key)};

    QByteArray serial = m_base;
    // The key in the Id still carries the serial 900012345, so the two disagree. The new signature
    // keeps the rest valid.
    serial.replace("<nserieSAT>900012345</nserieSAT>", "<nserieSAT>900012399</nserieSAT>");
    QTest::newRow("nserieSAT mudado") << signer.resign(serial) << true << Kinds{int(CheckKind::Key)};

    QByteArray outOfLayout = m_base;
    outOfLayout.replace("<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>1</numeroCaixa>");
    QTest::newRow("numeroCaixa fora do layout") << signer.resign(outOfLayout) << true << Kinds{int(CheckKind::Layout)};

    QByteArray otherQr = m_base;
    // A true signature by the same device key, but of the other sale's content. keepQr below stops
    // resign() from replacing it with the right one, and the XML signature is made over it, so it
    // alone fails.
    otherQr.replace(captured(m_base, "<assinaturaQRCODE>([^<]*)</assinaturaQRCODE>"), signer.qrSignatureOf(m_other));
    QTest::newRow("assinaturaQRCODE de outra venda")
        << signer.resign(otherQr, true) << true << Kinds{int(CheckKind::QrSignature)};

    // The item's value raised and everything computed from it made to agree, then signed by a
    // key that no trusted authority certified.
    QByteArray forged = m_base;
    // The new values agree: 2 x 13.50 = 27.00, plus 4.90 is 31.90, and 50.00 - 31.90 = 18.10. That
    // leaves the certificate as the one thing to fail.
    forged.replace("<vUnCom>12.50</vUnCom><vProd>25.00</vProd>", "<vUnCom>13.50</vUnCom><vProd>27.00</vProd>")
        .replace("<vItem>25.00</vItem>", "<vItem>27.00</vItem>")
        .replace("<vProd>29.90</vProd><vDesc>", "<vProd>31.90</vProd><vDesc>")
        .replace("<vCFe>29.90</vCFe>", "<vCFe>31.90</vCFe>")
        .replace("<vTroco>20.10</vTroco>", "<vTroco>18.10</vTroco>");
    // replace() does nothing when its text is not found, so a change in how the device writes the
    // sale would otherwise go unnoticed here.
    QVERIFY(forged.contains("<vCFe>31.90</vCFe>") && forged.contains("<vTroco>18.10</vTroco>"));
    signer.selfSignDevice("900012345");
    QTest::newRow("vProd de um item mudado e reassinado com outra chave")
        << signer.resign(forged) << true << Kinds{int(CheckKind::Certificate)};

    // Certified by the trusted authority, but for a serial other than the nserieSAT of the
    // document.
    signer.issueDevice("900054321", -3600L * 24 * 30, 3600L * 24 * 365);
    QTest::newRow("certificado de outro SAT") << signer.resign(m_base) << true << Kinds{int(CheckKind::Certificate)};

    // Valid from 730 to 365 days ago, so it had ended long before the sale was emitted. Only the
    // dates differ from the device of the control row.
    signer.issueDevice("900012345", -3600L * 24 * 730, -3600L * 24 * 365);
    QTest::newRow("certificado vencido") << signer.resign(m_base) << true << Kinds{int(CheckKind::Certificate)};
    signer.issueDevice("900012345", -3600L * 24 * 30, 3600L * 24 * 365);

    // Signature wrapping: a forged infCFe under the root, the signed one hidden in an Object.
    const qsizetype start = m_base.indexOf("<infCFe"), end = m_base.indexOf("</infCFe>") + 9;
    const QByteArray original = m_base.mid(start, end - start);
    QByteArray fake = original;
    fake.replace("<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>099</numeroCaixa>");
    QByteArray wrapped = m_base;
    // The order matters: the forged element takes the place of the original first, and only then
    // is the original put in the Object. The other way round, replace() would change both copies.
    wrapped.replace(original, fake)
        .replace("</KeyInfo></Signature>", "</KeyInfo><Object>" + original + "</Object></Signature>");
    QTest::newRow("assinatura embrulhando um infCFe forjado") << wrapped << false << Kinds{int(CheckKind::Signature)};

    QByteArray unsigned_ = m_base;
    // Cut at the signature and the root closed again, so the document stays well formed. The
    // certificate goes with the signature, and its check does not count as failed.
    unsigned_.truncate(m_base.indexOf("<Signature"));
    unsigned_ += "</CFe>";
    QTest::newRow("sem Signature") << unsigned_ << false << Kinds{int(CheckKind::Signature)};
}

void TstVerification::tamperTable()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, testAuthority);
    QFETCH(Kinds, failing);
    const VerificationResult result =
        DocumentVerifier::verify(document, options({testAuthority ? m_signer->authorityPem() : m_acSat}));
    QVERIFY2(!result.refused(), qPrintable(result.refusal));
    // The lists must be equal, so a further failure is as wrong as a missing one.
    QVERIFY2(failedKinds(result) == failing, qPrintable(describe(result)));
    if (failing.contains(int(CheckKind::Layout))) {
        // The layout is the last of the six checks of a sale. Its reason must name the schema and
        // the element, not just report a failure.
        const QString reason = result.checks.at(5).reason;
        QVERIFY2(reason.startsWith(u"CFeRecebido_8.xsd: "_s) && reason.contains(u"numeroCaixa"_s), qPrintable(reason));
    }
}

// A row with a refusal text expects the document to be turned away as a whole, with no checks. One
// without it expects a normal result in which exactly the given kinds fail.
void TstVerification::badInput_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<Kinds>("failing");
    const Kinds signature{int(CheckKind::Signature)};

    QTest::newRow("vazio") << QByteArray() << u"vazio"_s << Kinds{};
    QTest::newRow("não é XML") << QByteArray("isto não é XML <") << u"bem formado"_s << Kinds{};
    QByteArray doctype = m_base;
    // Nested entities, 8 x 8 x 10 = 640 characters once expanded, and one that refers outside the
    // file. They are used in numeroCaixa below, yet the refusal must name the DOCTYPE itself.
    doctype.replace("<CFe>",
                    "<!DOCTYPE CFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><CFe>");
    doctype.replace("<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>&c;&e;</numeroCaixa>");
    QTest::newRow("DOCTYPE com entidades") << doctype << u"DOCTYPE"_s << Kinds{};
    QTest::newRow("um documento a enviar") << tamperSale() << u"não tem Id"_s << Kinds{};
    QTest::newRow("outra raiz") << QByteArray("<envCFe><infCFe Id=\"CFe1\"/></envCFe>") << u"raiz"_s << Kinds{};

    const qsizetype at = m_base.indexOf("<Signature");
    // Everything from the signature to the end tag of the root, so a second, identical signature
    // can be put after the first. Each would be valid alone; having two is what fails.
    const QByteArray signatureElement = m_base.mid(at, m_base.lastIndexOf("</CFe>") - at);
    QByteArray twice = m_base;
    twice.replace("</CFe>", signatureElement + "</CFe>");
    QTest::newRow("duas Signature") << twice << QString() << signature;

    // With its "CFe" prefix this time, unlike in tamperTable_data(), because the reference in the
    // signature is "#" followed by the whole Id.
    const QByteArray id = captured(m_base, "<infCFe Id=\"([^\"]*)\"");
    QByteArray elsewhere = m_base;
    elsewhere.replace("URI=\"#" + id + '"', "URI=\"#outro\"");
    QTest::newRow("Reference a outro elemento") << elsewhere << QString() << signature;
    QByteArray outside = m_base;
    outside.replace("URI=\"#" + id + '"', "URI=\"http://127.0.0.1:9/cfe.xml\"");
    QTest::newRow("Reference fora do arquivo") << outside << QString() << signature;
    QByteArray whole = m_base;
    // In XML-DSig an empty URI means the whole document. The signature has to name infCFe, so this
    // one fails.
    whole.replace("URI=\"#" + id + '"', "URI=\"\"");
    QTest::newRow("Reference ao documento inteiro") << whole << QString() << signature;

    const QByteArray certificate = captured(m_base, "<X509Certificate>([^<]*)</X509Certificate>");
    QByteArray empty = m_base;
    // Without a usable certificate there is no key to check the signature with and no chain to
    // follow, so both kinds fail in this row and the next two.
    empty.replace(certificate, {});
    QTest::newRow("certificado vazio") << empty << QString()
                                       << Kinds{int(CheckKind::Signature), int(CheckKind::Certificate)};
    QByteArray truncated = m_base;
    // Half of the text, rounded down to a multiple of 4, so that it is still whole Base64 and only
    // the certificate inside is cut short: 1006 characters give 503, then 500.
    truncated.replace(certificate, certificate.left(certificate.size() / 2 / 4 * 4));
    QTest::newRow("certificado truncado")
        << truncated << QString() << Kinds{int(CheckKind::Signature), int(CheckKind::Certificate)};
    QByteArray notBase64 = m_base;
    notBase64.replace(certificate, "não é *base64*");
    QTest::newRow("certificado que não é Base64")
        << notBase64 << QString() << Kinds{int(CheckKind::Signature), int(CheckKind::Certificate)};
    QByteArray badValue = m_base;
    badValue.replace("<SignatureValue>", "<SignatureValue>%%");
    QTest::newRow("SignatureValue que não é Base64") << badValue << QString() << signature;
    QByteArray badQr = m_base;
    // Puts '#', which is not in the Base64 alphabet, in place of the first character. The value
    // lies inside infCFe, so the XML signature fails along with the QR one.
    badQr.replace("<assinaturaQRCODE>" + captured(m_base, "<assinaturaQRCODE>(.)"), "<assinaturaQRCODE>#");
    QTest::newRow("assinaturaQRCODE que não é Base64")
        << badQr << QString() << Kinds{int(CheckKind::Signature), int(CheckKind::QrSignature)};
    QByteArray otherTransform = m_base;
    otherTransform.replace("<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">",
                           "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xslt-19991116\">");
    QTest::newRow("transformação XSLT") << otherTransform << QString() << signature;
}

void TstVerification::badInput()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, refusal);
    QFETCH(Kinds, failing);
    const VerificationResult result = DocumentVerifier::verify(document, options());
    // OpenSSL's error queue is left empty for the rest of the process (the device library uses it).
    QCOMPARE(ERR_peek_error(), 0ul);
    if (!refusal.isEmpty()) {
        // A refused document has no checks to compare, so the test ends with the reason.
        QVERIFY2(result.refused() && result.refusal.contains(refusal), qPrintable(describe(result)));
        return;
    }
    QVERIFY2(!result.refused(), qPrintable(result.refusal));
    QVERIFY2(failedKinds(result) == failing, qPrintable(describe(result)));
    // Passed checks must give a reason too, not only the failed ones.
    for (const VerificationCheck &check : result.checks)
        QVERIFY2(!check.reason.isEmpty(), qPrintable(VerificationCheck::kindName(check.kind)));
}

void TstVerification::largeDocument()
{
    // 1.5 MB: an emitted sale padded with a comment the signature does not cover.
    QByteArray large = m_base;
    // The padding brings the size to 1536 x 1024 = 1572864 bytes, and the comment marks add a
    // little more.
    large.replace("</CFe>", "<!--" + QByteArray(1536 * 1024 - m_base.size(), 'x') + "--></CFe>");
    QVERIFY(large.size() >= 1536 * 1024);
    const VerificationResult result = DocumentVerifier::verify(large, options());
    QVERIFY2(allOk(result), qPrintable(describe(result)));
    // Beyond the largest emitted document, it is refused unread.
    large.append(QByteArray(DocumentVerifier::kMaximumSize, ' '));
    // The blanks after the root leave the document well formed, so only its size can be the
    // reason.
    QVERIFY(DocumentVerifier::verify(large, options()).refused());
}

void TstVerification::cancellationAgainstAnotherSale()
{
    const QByteArray emitted = emitSale(sale(item(1, "1.0000", "4.00"), "<CPF>11144477735</CPF>", {}, "4.00"));
    const QByteArray cancellation = emitCancellation(emitted);
    QVERIFY(!cancellation.isEmpty());
    VerificationOptions o = options();
    // A genuine sale, but with another key than the cancellation names. Since it was given
    // outright, the check fails instead of staying unverified.
    o.sale = m_other;
    VerificationResult result = DocumentVerifier::verify(cancellation, o);
    QCOMPARE(failedKinds(result), Kinds{int(CheckKind::CancelledSale)});
    // The right sale with another total: the difference is named.
    o.sale = QByteArray(emitted).replace("<vCFe>4.00</vCFe>", "<vCFe>5.00</vCFe>");
    // The checks are those of the cancellation, so the broken signature of the altered sale does
    // not appear among them.
    result = DocumentVerifier::verify(cancellation, o);
    QCOMPARE(failedKinds(result), Kinds{int(CheckKind::CancelledSale)});
    // The check against the sale stands last in a cancellation, and its reason has to give both
    // totals.
    QVERIFY2(result.checks.last().reason.contains(u"total 4.00, na venda 5.00"_s), qPrintable(describe(result)));
}

QTEST_GUILESS_MAIN(TstVerification)
#include "tst_verification.moc"
