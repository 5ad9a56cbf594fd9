/*
 * Checks how emitted sale and cancellation documents become printed receipts, comparing the drawn
 * text with known lines and with the answers the emulated device gave. initTestCase emits a list
 * of sales once and keeps them, with what each must show, in two members that later tests read by
 * index or by name. From there a test usually parses the bytes into a document, has a receipt
 * built from it, lays that out for a paper width and renders it as plain text. Other tests edit
 * the bytes of a stored sample before parsing, or go through files and the loader to check how a
 * cancellation is matched with its sale.
 */
#include "Corpus.h"
#include "EmittedSales.h"
#include "ReceiptFixtures.h"
#include "ReferenceFiles.h"
#include "SatLibrary.h"

#include "receipt/EmittedDocument.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptFormat.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptLoader.h"
#include "receipt/TextReceipt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kovrex::receipt;
using receipttest::EmittedSale;
using Id = ReceiptSection::Id;

Q_DECLARE_METATYPE(QList<ReceiptSection::Id>)

namespace {

// Has to return void, because QVERIFY and QCOMPARE leave a function with a bare return. A failed
// check marks the running test as failed but leaves only this helper. The file closes when it goes
// out of scope, so the bytes are written out before a caller loads the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // write() returns the number of bytes it took, so a short write shows up here and not later as
    // a puzzling parse error.
    QCOMPARE(file.write(bytes), bytes.size());
}

QString corpus(const QString &name)
{
    return QDir(kovrex::test::corpusDir()).filePath(name);
}

// Lays the receipt out and renders it in one step. The default paper gives the 48 columns that the
// padded lines in the expectations are written for, so changing that default would break those
// comparisons.
QString text(const Receipt &receipt, const Paper &paper = Paper::mm80())
{
    return TextReceipt::render(ReceiptLayout(receipt, paper));
}

// What a kind of sale must show: the sections present and absent and lines of its 48-column text.
struct Expectation
{
    // At least one section must be listed here: kinds() takes an empty list as the sign that no
    // expectation was recorded under the sale's name.
    QList<Id> present;
    QList<Id> absent;
    QStringList lines;
};

} // namespace

// Qt Test runs initTestCase first, then the private slots in the order they are declared, calling
// the matching _data slot before a data-driven test. The slots ending in _data that loop over
// m_sales therefore find it filled.
class TstReceipt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formats_data();
    void formats();
    void refused_data();
    void refused();
    void kinds_data();
    void kinds();
    void everyWidth_data();
    void everyWidth();
    void qrContentIsTheDevicesAnswer_data();
    void qrContentIsTheDevicesAnswer();
    void summaryLeavesOutItems();
    void productionSaleHasNoTestBlock();
    void missingFieldsAreNamed();
    void oddValuesPrintAsWritten();
    void cancellationFindsItsSaleInRetornos();
    void cancellationWithoutItsSale();
    void singleBarcodeOnlyWhereItFits();

private:
    // In the order of emission. That order matters for the cancellation test, which cancels the
    // last sale emitted and so pairs the answer with m_sales.last().
    QList<EmittedSale> m_sales;
    // Keyed by the name the sale was given in the input list; the two strings must match exactly
    // for kinds() to find the entry.
    QHash<QString, Expectation> m_expected;
};

// Builds the input list and the expectations side by side, then emits the whole list in one go. To
// add a kind of sale, append an input and store an expectation under the same name; the
// data-driven tests pick it up from m_sales without further changes.
void TstReceipt::initTestCase()
{
    using namespace receipttest;
    QList<QPair<QString, QByteArray>> inputs;
    const QByteArray cash = "<MP><cMP>01</cMP><vMP>100.00</vMP></MP>";
    inputs.append({u"CPF, 0.07"_s,
                   sale("0.07", "<CPF>11144477735</CPF>", goods(1, "PÃO DE QUEIJO", "2.0000", "3.50"), {}, cash)});
    // 2 x 3,50 makes 7,00, and 100,00 in cash leaves 93,00 as change. The receipt number is
    // expected as zeros because this is a test sale; productionSaleHasNoTestBlock covers the real
    // number.
    m_expected[u"CPF, 0.07"_s] = {
        {Id::Emitter, Id::Title, Id::TestBlock, Id::Buyer, Id::Items, Id::Totals, Id::Payments, Id::Footer},
        {Id::Delivery, Id::FiscoNotes, Id::TaxpayerNotes, Id::CancelledSale},
        {u"CPF/CNPJ do Consumidor: 111.444.777-35"_s, u"001 P1 PÃO DE QUEIJO"_s, u"2 UN x 3,50 7,00"_s,
         u"Dinheiro                                  100,00"_s, u"Troco R$                                   93,00"_s,
         u"= T E S T E ="_s, u"Extrato No. 000000"_s, u"CUPOM FISCAL ELETRÔNICO - SAT"_s}};
    inputs.append({u"CNPJ, delivery, 0.08"_s,
                   sale("0.08", "<CNPJ>11222333000181</CNPJ><xNome>CLIENTE &amp; CIA</xNome>",
                        goods(1, "CAFÉ MOÍDO", "0.5000", "20.00"), {}, "<MP><cMP>17</cMP><vMP>10.00</vMP></MP>",
                        "<entrega><xLgr>Rua Um</xLgr><nro>12</nro><xBairro>Vila Nova</xBairro><xMun>CAMPINAS</xMun>"
                        "<UF>SP</UF></entrega>")});
    // 0,5 x 20,00 makes 10,00, paid exactly. The delivery element holds no name, so the recipient
    // line has to come from the buyer's xNome, with the escaped ampersand turned back into a plain
    // one.
    m_expected[u"CNPJ, delivery, 0.08"_s] = {{Id::Buyer, Id::Delivery, Id::Items, Id::Payments},
                                             {Id::FiscoNotes, Id::TaxpayerNotes},
                                             {u"CPF/CNPJ do Consumidor: 11.222.333/0001-81"_s, u"DADOS PARA ENTREGA"_s,
                                              u"Endereço: Rua Um, 12 - Vila Nova - CAMPINAS - SP"_s,
                                              u"Destinatário: CLIENTE & CIA"_s, u"0,5 UN x 20,00 10,00"_s,
                                              u"Pix                                        10,00"_s}};
    inputs.append({u"no buyer, item adjustments, subtotal discount"_s,
                   sale("0.08", {},
                        goods(1, "COADOR", "3.0000", "4.99", "<vDesc>0.97</vDesc>") +
                            goods(2, "FILTRO", "1.0000", "10.00", "<vOutro>0.50</vOutro>"),
                        "<DescAcrEntr><vDescSubtot>1.00</vDescSubtot></DescAcrEntr>",
                        "<MP><cMP>03</cMP><vMP>10.00</vMP></MP><MP><cMP>01</cMP><vMP>20.00</vMP></MP>")});
    // Gross is 3 x 4,99 + 10,00 = 24,97. Taking off the item discount of 0,97 and adding the item
    // surcharge of 0,50 gives 24,50, and the subtotal discount of 1,00 leaves 23,50. The two
    // payments add up to 30,00, hence 6,50 of change.
    m_expected[u"no buyer, item adjustments, subtotal discount"_s] = {
        {Id::Buyer, Id::Items, Id::Totals, Id::Payments},
        {Id::Delivery},
        {u"CONSUMIDOR NÃO IDENTIFICADO"_s, u"desconto sobre item                        -0,97"_s,
         u"acréscimo sobre item                       +0,50"_s, u"Total bruto de itens                       24,97"_s,
         u"Total de descontos sobre item              -0,97"_s, u"Desconto sobre subtotal                    -1,00"_s,
         u"Total de acréscimos sobre item             +0,50"_s, u"TOTAL R$                                   23,50"_s,
         u"Cartão de Crédito                          10,00"_s, u"Troco R$                                    6,50"_s}};
    inputs.append(
        {u"subtotal surcharge"_s, sale("0.07", {}, goods(1, "A", "1.0000", "1.00") + goods(2, "B", "1.0000", "3.00"),
                                       "<DescAcrEntr><vAcresSubtot>0.40</vAcresSubtot></DescAcrEntr>", cash)});
    // The surcharge of 0,40 is shared out in proportion to the item values: 1,00 of 4,00 carries
    // 0,10 and 3,00 of 4,00 carries 0,30. Both shares are printed with their items, and the total
    // becomes 4,40.
    m_expected[u"subtotal surcharge"_s] = {
        {Id::Totals},
        {},
        {u"rateio de acréscimo sobre subtotal         +0,10"_s, u"rateio de acréscimo sobre subtotal         +0,30"_s,
         u"Acréscimo sobre subtotal                   +0,40"_s, u"TOTAL R$                                    4,40"_s}};
    inputs.append({u"service item, notes, law value"_s,
                   sale("0.08", "<CPF>11144477735</CPF>",
                        goods(1, "CAFÉ", "1.0000", "8.00", {}, "1.37") + service(2, "MOAGEM", "10.00", "1.00"),
                        "<vCFeLei12741>1.37</vCFeLei12741>", cash, {},
                        "<infAdic><infCpl>Obrigado pela preferência</infCpl><obsFisco xCampo=\"xCampo1\">"
                        "<xTexto>texto do fisco</xTexto></obsFisco></infAdic>")});
    // The deduction lowers only the ISSQN base, 10,00 - 1,00 = 9,00. The total still counts the
    // service in full: 8,00 + 10,00 = 18,00. The value in brackets after the unit price is the
    // item's approximate tax.
    m_expected[u"service item, notes, law value"_s] = {
        {Id::FiscoNotes, Id::TaxpayerNotes, Id::Items},
        {Id::Delivery},
        {u"1 UN x 8,00 (1,37) 8,00"_s, u"dedução para ISSQN                         -1,00"_s,
         u"base de cálculo ISSQN                       9,00"_s, u"Observações do Fisco"_s, u"xCampo1: texto do fisco"_s,
         u"OBSERVAÇÕES DO CONTRIBUINTE"_s, u"Obrigado pela preferência"_s, u"*Valor aproximado dos tributos do item"_s,
         u"TOTAL R$                                   18,00"_s}};

    // The reference sale inputs, with the emulator's taxpayer as issuer, when they are there.
    KOVREX_EXPECT_REFERENCE(kovrex::test::referencePath(u"sale-inputs/venda-0.08-cpf-varios-itens.xml"_s));
    const QDir references(kovrex::test::referencePath(u"sale-inputs"_s));
    for (const QString &file : references.entryList({u"venda-*.xml"_s}, QDir::Files, QDir::Name)) {
        inputs.append({file, sat::adaptedReference(receipttest::fileBytes(references.filePath(file)))});
        // Sets what the reference sales have in common. The assignment replaces the whole entry,
        // so additions for a single file have to come after this loop or they would be lost.
        m_expected[file] = {{Id::Emitter, Id::Title, Id::TestBlock, Id::Buyer, Id::Items, Id::Totals, Id::Payments,
                             Id::TaxpayerNotes, Id::Footer},
                            {Id::FiscoNotes},
                            {u"OBSERVAÇÕES DO CONTRIBUINTE"_s}};
    }
    // operator[] creates an entry when the file was not in the folder. Such an entry does no harm,
    // since expectations are looked up by the names of the sales that were emitted.
    m_expected[u"venda-0.06-entrega-cnpj.xml"_s].present.append(Id::Delivery);
    m_expected[u"venda-0.06-entrega-cnpj.xml"_s].lines.append(
        {u"CPF/CNPJ do Consumidor: 11.222.333/0001-81"_s, u"Endereço: Rua de Teste, 151 - Centro - FORTALEZA - CE"_s,
         u"Dinheiro                                   25,90"_s, u"Dinheiro                                   64,80"_s,
         u"Troco R$                                   90,70"_s, u"Valor aproximado dos tributos deste cupom (Lei"_s});
    m_expected[u"venda-0.08-cpf-varios-itens.xml"_s].absent.append(Id::Delivery);
    m_expected[u"venda-0.08-cpf-varios-itens.xml"_s].lines.append(
        {u"CPF/CNPJ do Consumidor: 111.444.777-35"_s, u"001 78933132 NOTA FISCAL EMITIDA EM AMBIENTE DE"_s,
         u"2 UND x 8,00 (6,08) 16,00"_s, u"Crédito Loja                               20,00"_s});
    m_expected[u"venda-0.08-simples-nacional.xml"_s].lines.append(
        {u"CONSUMIDOR NÃO IDENTIFICADO"_s, u"Razão Social/Nome: CONSUMIDOR"_s});

    QString error;
    // An empty list means the emission failed, with the reason in error. The check below then
    // fails initTestCase, and Qt Test does not go on to run the test functions.
    m_sales = receipttest::emit(inputs, &error);
    QVERIFY2(!m_sales.isEmpty(), qPrintable(error));
}

void TstReceipt::formats_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("money") << u"money"_s << u"25.00"_s << u"25,00"_s;
    // Money is padded to two decimal places but not cut to them: 10.5 becomes 10,50 while 12.345
    // keeps its third place.
    QTest::newRow("money one place") << u"money"_s << u"10.5"_s << u"10,50"_s;
    QTest::newRow("money three places") << u"money"_s << u"12.345"_s << u"12,345"_s;
    // Text that is not a plain decimal number comes back unchanged, so an odd value in a document
    // can still be read on the print.
    QTest::newRow("money odd") << u"money"_s << u"1,2x"_s << u"1,2x"_s;
    // Trailing zeros are dropped, and the decimal comma goes too when nothing is left after it:
    // 2.0000 gives 2, and 2.5000 gives 2,5.
    QTest::newRow("quantity") << u"quantity"_s << u"2.0000"_s << u"2"_s;
    QTest::newRow("quantity fraction") << u"quantity"_s << u"2.5000"_s << u"2,5"_s;
    QTest::newRow("quantity small") << u"quantity"_s << u"0.0010"_s << u"0,001"_s;
    QTest::newRow("cnpj") << u"cnpj"_s << u"13579246000020"_s << u"13.579.246/0000-20"_s;
    // With 13 digits where a CNPJ has 14, the value is left without punctuation.
    QTest::newRow("cnpj short") << u"cnpj"_s << u"1357924600002"_s << u"1357924600002"_s;
    QTest::newRow("cpf") << u"cpf"_s << u"11144477735"_s << u"111.444.777-35"_s;
    QTest::newRow("cep") << u"cep"_s << u"01001000"_s << u"01001-000"_s;
    QTest::newRow("date") << u"date"_s << u"20261230 094000"_s << u"30/12/2026 - 09:40:00"_s;
    // A date and a time that do not have the expected shape are passed through as they are, but
    // the two parts are still joined with a dash.
    QTest::newRow("date odd") << u"date"_s << u"2026-12-30 9h"_s << u"2026-12-30 - 9h"_s;
    // The 44 digits of a key fall into eleven groups of four, with none left over.
    QTest::newRow("key") << u"key"_s << u"35261213579246000020599000123450000014749375"_s
                         << u"3526 1213 5792 4600 0020 5990 0012 3450 0000 1474 9375"_s;
    QTest::newRow("payment") << u"payment"_s << u"04"_s << u"Cartão de Débito"_s;
    QTest::newRow("payment unknown") << u"payment"_s << u"77"_s << u"77"_s;
}

void TstReceipt::formats()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QString got;
    // The date rows hold both parts in one string, split at the first blank: "20261230 094000" is
    // passed on as "20261230" and "094000". The last branch takes the payment rows, and would also
    // take a kind misspelt in the table.
    if (kind == u"money"_s)
        got = format::money(value);
    else if (kind == u"quantity"_s)
        got = format::quantity(value);
    else if (kind == u"cnpj"_s)
        got = format::cnpj(value);
    else if (kind == u"cpf"_s)
        got = format::cpf(value);
    else if (kind == u"cep"_s)
        got = format::cep(value);
    else if (kind == u"date"_s)
        got = format::dateTime(value.section(u' ', 0, 0), value.section(u' ', 1));
    else if (kind == u"key"_s)
        got = format::keyGroups(value);
    else
        got = format::paymentName(value);
    QCOMPARE(got, expected);
}

// The reason is a fragment that the error message must contain, not the whole message, so the
// wording around it can change without touching these rows.
void TstReceipt::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A document of nothing but white space counts as empty and is not reported as malformed XML.
    QTest::newRow("empty") << QByteArray("  \n") << u"vazio"_s;
    QTest::newRow("not XML") << QByteArray("Extrato No. 1") << u"bem formado"_s;
    QTest::newRow("doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE CFe [<!ENTITY x \"y\">]>"
                                           "<CFe><infCFe Id=\"CFe1\">&x;</infCFe></CFe>")
                             << u"DOCTYPE"_s;
    // This root has no infCFe either, so the expected reason also fixes the order of the checks:
    // the DOCTYPE has to be reported first.
    QTest::newRow("external DTD") << QByteArray("<!DOCTYPE CFe SYSTEM \"http://127.0.0.1:9/x.dtd\"><CFe/>")
                                  << u"DOCTYPE"_s;
    QTest::newRow("other root") << QByteArray("<envCFe><CFe/></envCFe>") << u"envCFe"_s;
    QTest::newRow("root namespace") << QByteArray("<CFe xmlns=\"urn:x\"><infCFe Id=\"CFe1\"/></CFe>") << u"urn:x"_s;
    // A foreign namespace is refused on an inner element too, even though the root and infCFe are
    // in order.
    QTest::newRow("element namespace") << QByteArray(
                                              "<CFe><infCFe Id=\"CFe1\"><x:ide xmlns:x=\"urn:y\"/></infCFe></CFe>")
                                       << u"urn:y"_s;
    QTest::newRow("no infCFe") << QByteArray("<CFe><ide/></CFe>") << u"infCFe"_s;
    // Well formed and with an infCFe, but still the input meant for the device and not its output.
    // It gets a message of its own so that the user learns which kind of file was opened.
    QTest::newRow("sale input") << QByteArray("<CFe><infCFe versaoDadosEnt=\"0.08\"><ide><CNPJ>1</CNPJ></ide>"
                                              "</infCFe></CFe>")
                                << u"venda a enviar"_s;
    QTest::newRow("cancellation input") << QByteArray("<CFeCanc><infCFe chCanc=\"CFe1\"><ide/></infCFe></CFeCanc>")
                                        << u"cancelamento a enviar"_s;
}

void TstReceipt::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Parsing does not throw or return a null: it gives back a document that says it is not valid
    // and carries the reason.
    const EmittedDocument document = EmittedDocument::parse(bytes);
    QVERIFY(!document.isValid());
    QVERIFY2(document.error().contains(reason), qPrintable(document.error()));

    // Through a file, the file is named and nothing is drawn.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"doc.xml"_s);
    writeFile(path, bytes);
    const LoadedReceipt loaded = ReceiptLoader::load(path, {}, {}, {});
    QVERIFY(!loaded.ok());
    QVERIFY(loaded.error.startsWith(path));
    QVERIFY(loaded.receipt.sections.isEmpty());
}

// The rows carry an index into m_sales and not the sale itself, so the tests share the stored
// documents and answers. The sale's name serves as the row name in the test output.
void TstReceipt::kinds_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_sales.size(); ++i)
        QTest::newRow(qPrintable(m_sales.at(i).name)) << i;
}

// Takes one emitted sale through the whole path and compares the print with three sources: the
// stored expectation, the device's answer, and the product values in the document itself. The sale
// must build without missing fields or notices.
void TstReceipt::kinds()
{
    QFETCH(int, index);
    const EmittedSale &emitted = m_sales.at(index);
    const EmittedDocument document = EmittedDocument::parse(emitted.document);
    QVERIFY2(document.isValid(), qPrintable(document.error()));
    const Receipt receipt = ReceiptBuilder::sale(document);
    QVERIFY2(receipt.missingFields.isEmpty(), qPrintable(receipt.missingFields.join(u", "_s)));
    QVERIFY2(receipt.notices.isEmpty(), qPrintable(receipt.notices.join(u", "_s)));
    const Expectation expected = m_expected.value(emitted.name);
    // A sale without a recorded expectation fails here; otherwise value() would return an empty
    // one and the loops below would check nothing.
    QVERIFY(!expected.present.isEmpty());
    for (const Id id : expected.present)
        QVERIFY2(receipt.has(id), qPrintable(u"section %1 missing"_s.arg(int(id))));
    for (const Id id : expected.absent)
        QVERIFY2(!receipt.has(id), qPrintable(u"section %1 present"_s.arg(int(id))));
    // The sections keep their print order.
    int previous = -1;
    // Each id must be greater than the one before, which rejects a repeated section as well as a
    // misplaced one. This relies on the numeric order of the Id values being the print order;
    // starting from -1 lets an id of 0 come first.
    for (const ReceiptSection &section : receipt.sections) {
        QVERIFY(int(section.id) > previous);
        previous = int(section.id);
    }
    const QString drawn = text(receipt);
    QStringList lines = drawn.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    // Two ways to match. A line with a run of blanks between label and amount must equal a trimmed
    // line exactly, which also checks its alignment. Text wrapped over several lines is found in
    // the simplified print, where line breaks and runs of blanks have become single blanks.
    for (const QString &line : expected.lines)
        QVERIFY2(lines.contains(line) || drawn.simplified().contains(line),
                 qPrintable(u"no line \"%1\" in\n%2"_s.arg(line, drawn)));
    // Footer: the emulator's SAT number, the key in groups, both halves of the barcode, the QR code.
    const QString key = QString::fromLatin1(emitted.answer.value(8)).mid(3);
    // The answer's field 8 is the document Id; without its three-letter prefix it is the 44-digit
    // key. It is printed once in groups of four, and again as two halves of 22 digits with the
    // barcodes.
    QVERIFY(drawn.simplified().contains(format::keyGroups(key)));
    QVERIFY(lines.contains(key.left(22)));
    QVERIFY(lines.contains(key.mid(22)));
    QVERIFY(drawn.contains(u"TOTAL R$"_s));
    QCOMPARE(receipt.qrContents.size(), 1);
    // The sum of what the items show is the device's gross value (the items are all there).
    qint64 items = 0;
    // Captures the amount that ends an item line, as whole units and cents: "1 UN x 8,00 (1,37)
    // 8,00" gives 8 and 00, so 800 cents. The bracketed tax value is optional and is not captured.
    static const QRegularExpression itemValue(u" x [0-9,]+(?: \\([0-9,]+\\))? ([0-9]+),([0-9]{2})$"_s);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = itemValue.match(line);
        if (match.hasMatch())
            items += match.captured(1).toLongLong() * 100 + match.captured(2).toLongLong();
    }
    // Takes a vProd only when the prod element ends or indRegra follows right after it. A vProd
    // followed by another element is left out of the sum. Just one of the two groups is filled in
    // a match, which is why the loop below tests the first.
    static const QRegularExpression prodValue(u"<vProd>([0-9.]+)</vProd></prod>|<vProd>([0-9.]+)</vProd><indRegra>"_s);
    qint64 fromDocument = 0;
    for (auto it = prodValue.globalMatch(QString::fromUtf8(emitted.document)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        fromDocument += format::cents(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).value_or(0);
    }
    // Both sums are in whole cents, so no rounding can hide an item that was dropped or printed
    // twice.
    QCOMPARE(items, fromDocument);
}

void TstReceipt::everyWidth_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("millimetres");
    QTest::addColumn<int>("columns");
    for (int i = 0; i < m_sales.size(); ++i) {
        // The row name contains the sale's name and the column count but not the paper width, so
        // the column counts have to stay different from one another to keep the names unique.
        for (const auto &[mm, cols] : QList<QPair<int, int>>{{80, 48}, {80, 64}, {58, 32}, {58, 42}})
            QTest::addRow("%s, %d columns", qPrintable(m_sales.at(i).name), cols) << i << mm << cols;
    }
}

void TstReceipt::everyWidth()
{
    QFETCH(int, index);
    QFETCH(int, millimetres);
    QFETCH(int, columns);
    // Paper::of is dereferenced without a check, so the table may only hold pairs of width and
    // columns that it supports.
    const Paper paper = *Paper::of(millimetres, columns);
    for (const bool summary : {false, true}) {
        ReceiptOptions options;
        options.summary = summary;
        const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::parse(m_sales.at(index).document), options);
        const ReceiptLayout layout(receipt, paper);
        for (const LaidOutLine &line : layout.lines()) {
            if (line.kind == LaidOutLine::Kind::Text)
                QVERIFY2(line.text.size() <= columns, qPrintable(line.text));
            // Text is limited by columns but a barcode by printer dots: its number of modules
            // times the width of one module must not exceed the dots across the paper.
            if (line.kind == LaidOutLine::Kind::Barcode)
                QVERIFY(ReceiptLayout::code128Modules(int(line.text.size())) * ReceiptLayout::kBarcodeModuleDots <=
                        paper.dots());
        }
        const QString drawn = TextReceipt::render(layout);
        // The rendered text is measured as well as the layout, because marks that stand in for a
        // barcode or a QR code appear only in the rendering.
        for (const QString &line : drawn.split(u'\n'))
            QVERIFY2(line.size() <= columns, qPrintable(line));
        // U+00A0 is the no-break space. It looks like a blank in the output, so one that slipped
        // through could not be seen by reading the print.
        QVERIFY(!drawn.contains(QChar(0x00A0)));
    }
}

void TstReceipt::qrContentIsTheDevicesAnswer_data()
{
    kinds_data();
}

void TstReceipt::qrContentIsTheDevicesAnswer()
{
    QFETCH(int, index);
    const EmittedSale &emitted = m_sales.at(index);
    const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::parse(emitted.document));
    // Key, date and time, total, buyer and signature as the device answered them.
    const QByteArrayList &f = emitted.answer;
    // Five fields joined by four bars. A sale without an identified buyer keeps the empty place
    // between its bars, so the count of four below holds for it too. value() yields an empty field
    // when the answer is too short, which makes the comparison fail instead of reading past the
    // end.
    const QString expected =
        QStringList{QString::fromLatin1(f.value(8)).mid(3), QString::fromLatin1(f.value(7)),
                    QString::fromLatin1(f.value(9)), QString::fromLatin1(f.value(10)), QString::fromLatin1(f.value(11))}
            .join(u'|');
    QCOMPARE(receipt.qrContents.value(0), expected);
    QCOMPARE(receipt.qrContents.value(0).count(u'|'), 4);
    QCOMPARE(f.value(11).size(), 344);
}

void TstReceipt::summaryLeavesOutItems()
{
    const EmittedDocument document = EmittedDocument::load(corpus(u"emitted-sale-08.xml"_s));
    QVERIFY(document.isValid());
    ReceiptOptions options;
    options.summary = true;
    const Receipt summary = ReceiptBuilder::sale(document, options);
    const Receipt full = ReceiptBuilder::sale(document);
    QVERIFY(full.has(Id::Items));
    QVERIFY(!summary.has(Id::Items));
    QVERIFY(!text(summary).contains(u"CAFE TORRADO"_s));
    QVERIFY(!text(summary).contains(u"# | COD"_s));
    QVERIFY(text(summary).contains(u"25,00"_s));
    // Leaving out the items changes only what is drawn: the QR content must be the same for both
    // forms.
    QCOMPARE(summary.qrContents, full.qrContents);
}

void TstReceipt::productionSaleHasNoTestBlock()
{
    QByteArray bytes = receipttest::fileBytes(corpus(u"emitted-sale-08.xml"_s));
    // Both marks of a test sale have to go, the environment code and the application signature,
    // because either one is enough to bring the test block back. The second half of this test
    // restores the signature alone to show that.
    bytes.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
    bytes.replace("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT", "QUALQUER ASSINATURA DO APLICATIVO");
    const Receipt production = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    QVERIFY(!production.has(Id::TestBlock));
    QVERIFY(!production.test);
    QVERIFY(text(production).contains(u"Extrato No. 000001"_s));
    QVERIFY(!text(production).contains(u"T E S T E"_s));

    // The public test signature alone makes it a test.
    bytes.replace("QUALQUER ASSINATURA DO APLICATIVO", "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
    const Receipt signedForTest = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    QVERIFY(signedForTest.has(Id::TestBlock));
    QVERIFY(text(signedForTest).contains(u"Extrato No. 000000"_s));
    // The row of signs fills the 48 columns of the default paper.
    QVERIFY(text(signedForTest).contains(QString(48, u'>')));
}

void TstReceipt::missingFieldsAreNamed()
{
    QByteArray bytes = receipttest::fileBytes(corpus(u"emitted-sale-08.xml"_s));
    bytes.replace("<nserieSAT>900012345</nserieSAT>", "");
    bytes.replace(QRegularExpression(u"<assinaturaQRCODE>[^<]*</assinaturaQRCODE>"_s).pattern().toLatin1(), "");
    const qsizetype start = bytes.indexOf("<assinaturaQRCODE>");
    // 19 is the length of the closing tag, so the removal takes the element whole, from the start
    // of its opening tag to the end of its closing one.
    bytes.remove(start, bytes.indexOf("</assinaturaQRCODE>") + 19 - start);
    bytes.replace("<xNome>KOVREX COMERCIO DE EQUIPAMENTOS DE TESTE LTDA</xNome>", "");
    const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    // The lists are compared in order. The expected order is the builder's own, with the issuer's
    // name first, and not the order in which the fields were removed above.
    QCOMPARE(receipt.missingFields, (QStringList{u"emit/xNome"_s, u"ide/nserieSAT"_s, u"ide/assinaturaQRCODE"_s}));
    QVERIFY(receipt.qrContents.isEmpty());
    QVERIFY(!receipt.complete());
    QVERIFY(receipt.notices.join(u' ').contains(u"sem QR Code"_s));
    // What is there is drawn all the same: the key, its barcode, the total.
    const QString drawn = text(receipt);
    QVERIFY(drawn.contains(u"3526 1213 5792"_s));
    QVERIFY(drawn.contains(u"[código de barras]"_s));
    QVERIFY(!drawn.contains(u"[QR Code]"_s));
    QVERIFY(drawn.contains(u"25,00"_s));

    // Without the key there is neither barcode nor QR code.
    bytes.replace("Id=\"CFe35261213579246000020599000123450000014749375\"", "");
    // Nothing can be encoded without the key, so the barcode that survived the first round of
    // removals has to disappear now.
    const Receipt noKey = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    QVERIFY(noKey.missingFields.contains(u"@Id"_s));
    QVERIFY(!text(noKey).contains(u"[código de barras]"_s));
}

void TstReceipt::oddValuesPrintAsWritten()
{
    QByteArray bytes = receipttest::fileBytes(corpus(u"emitted-sale-08.xml"_s));
    bytes.replace("<cMP>01</cMP>", "<cMP>42</cMP>");
    bytes.replace("<vCFe>25.00</vCFe>", "<vCFe>25.0</vCFe>");
    const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    const QString drawn = text(receipt);
    // A payment code with no known name is printed as the code itself, at the start of its line.
    QVERIFY(drawn.contains(u"\n42 "_s));
    // The QR code carries the total exactly as written; the print shows it in money form.
    QVERIFY(receipt.qrContents.value(0).contains(u"|25.0|"_s));
    QVERIFY(drawn.contains(u"TOTAL R$                                   25,00"_s));
}

void TstReceipt::cancellationFindsItsSaleInRetornos()
{
    // A sale and its cancellation from the emulator: the sale saved in the program's Retornos, the
    // cancellation elsewhere.
    QByteArray cancellation;
    // The device cancels the sale it emitted last, so no other entry of m_sales would fit here.
    const QByteArrayList answer = receipttest::cancelLast(m_sales.last(), &cancellation);
    QVERIFY(!answer.isEmpty());
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir(u"Retornos"_s));
    // A second sale that is not the cancelled one, under a name that sorts before the right one.
    // The loader has to tell them apart by content; taking the first file it finds would fail the
    // check on salePath.
    writeFile(program.filePath(u"Retornos/Resp_outra.xml"_s), receipttest::fileBytes(corpus(u"emitted-sale-08.xml"_s)));
    writeFile(program.filePath(u"Retornos/Resp_venda.xml"_s), m_sales.last().document);
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(u"RespCanc_venda.xml"_s);
    writeFile(path, cancellation);

    // No sale is named here, so the loader has to look for it in the Retornos folder under the
    // program directory given last.
    const LoadedReceipt loaded = ReceiptLoader::load(path, {}, {}, program.path());
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QCOMPARE(QFileInfo(loaded.salePath).fileName(), u"Resp_venda.xml"_s);
    const Receipt &receipt = loaded.receipt;
    QVERIFY2(receipt.complete(), qPrintable((receipt.missingFields + receipt.notices).join(u", "_s)));
    QCOMPARE(receipt.kind, Receipt::Kind::Cancellation);
    QVERIFY(receipt.has(Id::CancelledSale));
    QVERIFY(receipt.has(Id::Cancellation));
    QVERIFY(!receipt.has(Id::Items));
    QVERIFY(!receipt.has(Id::Payments));
    // Both QR codes: the sale's as the sale answer gave it, the cancellation's as its answer gave it.
    QCOMPARE(receipt.qrContents.size(), 2);
    const QByteArrayList &sale = m_sales.last().answer;
    QVERIFY(receipt.qrContents.at(0).endsWith(QString::fromLatin1(sale.value(11))));
    QVERIFY(receipt.qrContents.at(0).startsWith(QString::fromLatin1(sale.value(8)).mid(3) + u'|'));
    QVERIFY(receipt.qrContents.at(1).startsWith(QString::fromLatin1(answer.value(8)).mid(3) + u'|'));
    // The signature sits at index 10 when the answer has 11 fields, and at index 11 otherwise.
    QVERIFY(receipt.qrContents.at(1).endsWith(QString::fromLatin1(answer.value(answer.size() == 11 ? 10 : 11))));
    const QString drawn = text(receipt);
    QVERIFY(drawn.contains(u"CANCELAMENTO"_s));
    QVERIFY(drawn.contains(u"DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"_s));
    QVERIFY(drawn.contains(u"DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"_s));
    QVERIFY(drawn.simplified().contains(format::keyGroups(receipt.saleKey)));
    QVERIFY(drawn.simplified().contains(format::keyGroups(receipt.key)));
    // Two keys, the sale's and the cancellation's, each drawn as two half barcodes.
    QCOMPARE(drawn.count(u"[código de barras]"_s), 4);

    // Given on the command line, a sale that is not the cancelled one is said so.
    const LoadedReceipt wrong = ReceiptLoader::load(path, program.filePath(u"Retornos/Resp_outra.xml"_s), {}, {});
    // A wrong sale is not an error: the cancellation is still drawn, with a notice and with one QR
    // code instead of two.
    QVERIFY(wrong.ok());
    QVERIFY(wrong.receipt.notices.join(u' ').contains(u"não é a venda cancelada"_s));
    QCOMPARE(wrong.receipt.qrContents.size(), 1);
}

void TstReceipt::cancellationWithoutItsSale()
{
#if !defined(KOVREX_RECEIPT_SYMBOLS)
    QSKIP("this build draws the receipt without its barcodes and QR codes (no zint, no libqrencode)");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(u"RespCanc.xml"_s);
    writeFile(path, receipttest::fileBytes(corpus(u"emitted-cancellation-08.xml"_s)));
    // The directory given for the search holds the cancellation but no Retornos folder, so no sale
    // can be found. Loading must still succeed, with an empty salePath and a notice.
    const LoadedReceipt loaded = ReceiptLoader::load(path, {}, {}, dir.path());
    QVERIFY(loaded.ok());
    QVERIFY(loaded.salePath.isEmpty());
    const Receipt &receipt = loaded.receipt;
    QVERIFY(!receipt.complete());
    QVERIFY(receipt.notices.join(u' ').contains(u"não encontrada"_s));
    // The cancellation's own part is whole; the sale's has its key and barcode but no QR code.
    QCOMPARE(receipt.qrContents.size(), 1);
    // Compared by its beginning: key, date and time, total, buyer and the first characters of the
    // signature.
    QVERIFY(receipt.qrContents.at(0).startsWith(u"35261213579246000020599000123450000022820377|20261230094000|25.00|"
                                                u"11144477735|hh8li7"_s));
    const QString drawn = text(receipt);
    // This is the sale's key, which differs from the cancellation's in its last digits. It can be
    // printed without the sale at hand because the cancellation document names the sale it
    // cancels.
    QVERIFY(drawn.simplified().contains(u"3526 1213 5792 4600 0020 5990 0012 3450 0000 1474 9375"_s));
    QCOMPARE(drawn.count(u"[código de barras]"_s), 4);
    QCOMPARE(drawn.count(u"[QR Code]"_s), 1);
}

void TstReceipt::singleBarcodeOnlyWhereItFits()
{
#if !defined(KOVREX_RECEIPT_SYMBOLS)
    QSKIP("this build draws the receipt without its barcodes and QR codes (no zint, no libqrencode)");
#endif
    ReceiptOptions options;
    options.singleBarcode = true;
    const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::load(corpus(u"emitted-sale-08.xml"_s)), options);
    // One receipt, two layouts: the choice between a single barcode and two halves depends on the
    // paper, so it is made in the layout and not when the receipt is built.
    const ReceiptLayout wide(receipt, Paper::mm80());
    const ReceiptLayout narrow(receipt, Paper::mm58());
    // Collects the content of the barcode lines in print order, so that one whole key can be told
    // from two halves.
    const auto barcodes = [](const ReceiptLayout &layout) {
        QStringList found;
        for (const LaidOutLine &line : layout.lines()) {
            if (line.kind == LaidOutLine::Kind::Barcode)
                found.append(line.text);
        }
        return found;
    };
    QCOMPARE(barcodes(wide), QStringList{receipt.key});
    QVERIFY(wide.notices().isEmpty());
    // On the narrow paper the option gives way: the key is split into 22 and 22 digits as usual,
    // and the layout adds one notice to say so.
    QCOMPARE(barcodes(narrow), (QStringList{receipt.key.left(22), receipt.key.mid(22)}));
    QCOMPARE(narrow.notices().size(), 1);
}

// Runs without a GUI application object, which is enough here since the receipts are rendered as
// text.
QTEST_GUILESS_MAIN(TstReceipt)
#include "tst_receipt.moc"
