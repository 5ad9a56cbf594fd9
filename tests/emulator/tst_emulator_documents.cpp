// The documents the emulator emits: valid against the tax authority's schemas, signed so that
// xmlsec1 verifies them against the emulator's authority, QR-code signature made with the
// device's key, and the values the device computes.

#include "ReferenceFiles.h"
#include "SatLibrary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

using namespace sat;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Through patchedSchema
// that becomes an empty schema file, which validate reports as unreadable.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Plain text search for the first open marker and the first close marker after it, both left out
// of the result. For the text "x[12]y" with "[" and "]", start is 1 and end is 4, so mid(2, 2)
// gives "12". A missing marker and an empty element both give an empty array.
QByteArray between(const QByteArray &text, const QByteArray &open, const QByteArray &close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    // The search resumes behind the open marker, so a close marker that stands earlier in the text
    // cannot make the length negative.
    const qsizetype end = text.indexOf(close, start + open.size());
    return end < 0 ? QByteArray() : text.mid(start + open.size(), end - start - open.size());
}

// A sale that goes through every computation the device makes: item discounts and surcharges,
// a discount on the subtotal apportioned over the items, ICMS, ISSQN, every PIS/COFINS group.
QByteArray richSale(const QByteArray &subtotal)
{
    // The caller's subtotal element goes into the total group unchanged; the rest is fixed, and
    // computedValues checks the results to the cent. A change of any amount here changes the
    // numbers expected there. The buyer's name carries escaped characters on purpose, to see them
    // come out still escaped.
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe>\n <infCFe versaoDadosEnt=\"0.08\">\n"
                     "  <ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                     "<numeroCaixa>010</numeroCaixa></ide>\n"
                     "  <emit><CNPJ>24680135000103</CNPJ><IE>246801357110</IE><IM>998877</IM>"
                     "<cRegTribISSQN>3</cRegTribISSQN><indRatISSQN>S</indRatISSQN></emit>\n"
                     "  <dest><CNPJ>11222333000181</CNPJ><xNome>CLIENTE &lt;ESPECIAL&gt; &amp; CIA</xNome></dest>\n"
                     "  <entrega><xLgr>Rua Um</xLgr><nro>1</nro><xCpl>fundos</xCpl><xBairro>B</xBairro>"
                     "<xMun>CAMPINAS</xMun><UF>SP</UF></entrega>\n";
    // Item 1 mixes the two ways of computing a contribution: PIS and COFINS ST by quantity (2.5 x
    // 0.1234 and 2 x 0.50), PIS ST and COFINS by value (30.00 x 0.0165 and 30.00 x 0.0760). The
    // vBC sent here is used as it stands, not replaced by the item's value after the subtotal
    // discount.
    doc += "  <det nItem=\"1\"><prod><cProd>A1</cProd><cEAN>7891234567895</cEAN><xProd>CAFÉ TORRADO</xProd>"
           "<NCM>09012100</NCM><CEST>1709600</CEST><CFOP>5102</CFOP><uCom>KG</uCom><qCom>2.5000</qCom>"
           "<vUnCom>12.345</vUnCom><indRegra>T</indRegra><vDesc>0.86</vDesc>"
           "<obsFiscoDet xCampoDet=\"lote\"><xTextoDet>L-42</xTextoDet></obsFiscoDet></prod>"
           "<imposto><vItem12741>3.10</vItem12741><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS>"
           "</ICMS00></ICMS><PIS><PISQtde><CST>03</CST><qBCProd>2.5000</qBCProd><vAliqProd>0.1234</vAliqProd>"
           "</PISQtde></PIS><PISST><vBC>30.00</vBC><pPIS>0.0165</pPIS></PISST><COFINS><COFINSOutr><CST>99</CST>"
           "<vBC>30.00</vBC><pCOFINS>0.0760</pCOFINS></COFINSOutr></COFINS><COFINSST><qBCProd>2.0000</qBCProd>"
           "<vAliqProd>0.5000</vAliqProd></COFINSST></imposto><infAdProd>moído na hora</infAdProd></det>\n";
    // Item 2 has a surcharge of its own where item 1 has a discount, and takes both PIS and COFINS
    // by quantity, so no vBC is given.
    doc += "  <det nItem=\"2\"><prod><cProd>A2</cProd><xProd>COADOR</xProd><CFOP>5102</CFOP><uCom>UN</uCom>"
           "<qCom>3.0000</qCom><vUnCom>4.99</vUnCom><indRegra>A</indRegra><vOutro>0.50</vOutro></prod>"
           "<imposto><ICMS><ICMSSN900><Orig>2</Orig><CSOSN>900</CSOSN><pICMS>7.00</pICMS></ICMSSN900></ICMS>"
           "<PIS><PISOutr><CST>99</CST><qBCProd>3.0000</qBCProd><vAliqProd>0.0100</vAliqProd></PISOutr></PIS>"
           "<COFINS><COFINSQtde><CST>03</CST><qBCProd>3.0000</qBCProd><vAliqProd>0.0300</vAliqProd></COFINSQtde>"
           "</COFINS></imposto></det>\n";
    // Item 3 is a service: it has ISSQN in place of ICMS, and PIS and COFINS groups without a
    // rate. Its amounts therefore land in ISSQNtot, where PIS and COFINS stay at 0.00.
    doc +=
        "  <det nItem=\"3\"><prod><cProd>S1</cProd><xProd>MOAGEM</xProd><CFOP>5933</CFOP><uCom>SV</uCom>"
        "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><indRegra>A</indRegra></prod>"
        "<imposto><ISSQN><vDeducISSQN>1.00</vDeducISSQN><vAliq>005.00</vAliq><cMunFG>3509502</cMunFG>"
        "<cListServ>14.01</cListServ><cNatOp>01</cNatOp><indIncFisc>2</indIncFisc></ISSQN>"
        "<PIS><PISSN><CST>49</CST></PISSN></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>\n";
    // The payments add up to 60.00. With a subtotal discount of 1.00 the sale is worth 54.47,
    // which leaves the 5.53 of change that computedValues expects.
    doc +=
        "  <total>" + subtotal +
        "<vCFeLei12741>3.10</vCFeLei12741></total>\n"
        "  "
        "<pgto><MP><cMP>03</cMP><vMP>20.00</vMP><cAdmC>001</cAdmC></MP><MP><cMP>01</cMP><vMP>40.00</vMP></MP></pgto>\n"
        "  <infAdic><infCpl>Obrigado pela preferência</infCpl><obsFisco xCampo=\"xCampo1\"><xTexto>texto</xTexto>"
        "</obsFisco></infAdic>\n </infCFe>\n</CFe>\n";
    return doc;
}

// One successful emission, kept in both forms so that the tests can compare the answer's fields
// with what the document says.
struct Emitted
{
    QByteArray answer;   // the whole answer
    QByteArray document; // the decoded field 6
};

// Schemas with the "^"/"$" anchors of their patterns removed (libxml2 reads them as characters).
QString patchedSchema(const QString &source, const QDir &target)
{
    // Each pattern's value is rewritten in place and all other text is copied as it is, so the
    // schema keeps its structure. The regular expression takes the value as group 2 and its
    // surroundings as groups 1 and 3, which go back unchanged.
    QString text = QString::fromUtf8(readFile(source));
    static const QRegularExpression pattern(QStringLiteral("(<xs:pattern\\s+value\\s*=\\s*\")([^\"]*)(\")"));
    QString out;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Every alternative may carry its own anchors, so they are removed branch by branch:
        // "^a$|^b$" is split into "^a$" and "^b$" and joined again as "a|b".
        QStringList branches = m.captured(2).split(QLatin1Char('|'));
        for (QString &b : branches) {
            if (b.startsWith(QLatin1Char('^')))
                b.remove(0, 1);
            if (b.endsWith(QLatin1Char('$')))
                b.chop(1);
        }
        // The text since the previous match goes out first, then the rebuilt attribute. last
        // always stands just behind the part of the source already copied.
        out +=
            text.mid(last, m.capturedStart() - last) + m.captured(1) + branches.join(QLatin1Char('|')) + m.captured(3);
        last = m.capturedEnd();
    }
    // What follows the last pattern; the whole text when the schema has no pattern at all.
    out += text.mid(last);
    // The source's file name is kept, so the sale and the cancellation schema can share one target
    // folder.
    const QString path = target.filePath(QFileInfo(source).fileName());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The file is flushed and closed by the destructor of f on return, before the caller hands the
    // path to libxml2.
    f.write(out.toUtf8());
    return path;
}

// Callback for libxml2, called once per validation error. context is the list that validate
// registered, which must outlive the validation. The message is trimmed because libxml2 ends it
// with a line break.
void collectError(void *context, xmlErrorPtr error)
{
    auto *errors = static_cast<QStringList *>(context);
    errors->append(QStringLiteral("linha %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

// Gives the reasons why the document is refused; an empty list means valid. An unreadable schema
// or a malformed document is a reason too, so neither can pass for a valid document.
QStringList validate(const QString &schemaPath, const QByteArray &document)
{
    QStringList errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(schemaPath).constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    // The parsed schema no longer needs its parser context, which is released here so that the
    // early return below leaves nothing allocated.
    xmlSchemaFreeParserCtxt(parser);
    if (schema == nullptr)
        return {QStringLiteral("esquema ilegível")};
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(context, collectError, &errors);
    // XML_PARSE_NONET keeps the parser off the network, whatever the document refers to.
    xmlDocPtr doc = xmlReadMemory(document.constData(), int(document.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (doc == nullptr)
        errors.append(QStringLiteral("documento mal formado"));
    else if (xmlSchemaValidateDoc(context, doc) != 0 && errors.isEmpty())
        errors.append(QStringLiteral("inválido"));
    // The document may be null here, which xmlFreeDoc accepts. The validation context refers to
    // the schema and so is released before it.
    xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(context);
    xmlSchemaFree(schema);
    return errors;
}

} // namespace

// Every document is emitted once, in initTestCase, on a single activated device. The tests
// afterwards read the stored results: the data functions turn them into rows, and some tests pick
// a document by its position in the lists. Only surchargeOnSubtotal sends a further sale.
class TstEmulatorDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void salesValidateAgainstSchema_data();
    void salesValidateAgainstSchema();
    void cancellationsValidateAgainstSchema_data();
    void cancellationsValidateAgainstSchema();
    void schemaCheckRefusesAWrongDocument();
    void signaturesVerifyWithXmlsec1_data();
    void signaturesVerifyWithXmlsec1();
    void tamperedDocumentFailsVerification();
    void qrCodeSignatureVerifies_data();
    void qrCodeSignatureVerifies();
    void computedValues();
    void surchargeOnSubtotal();

private:
    void documentRows(bool sales, bool cancellations);
    // xmlsec1 --verify over the document, trusting the authority's certificate: its exit code and
    // what it wrote on its error output.
    void verifyWithXmlsec(const QString &xmlsec, const QByteArray &document, int &exitCode, QByteArray &errors);

    // Lives as long as the test object, because the signature tests read the authority's
    // certificate (ac-sat.pem) from this folder long after the emissions.
    std::unique_ptr<StateFolder> m_folder;
    // Holds the patched schemas and removes them with the test object, so the two paths below stay
    // usable through all tests.
    QTemporaryDir m_schemas;
    // Empty when the reference schemas are absent; the tests that use it ask for the reference
    // file first.
    QString m_saleSchema;
    QString m_cancellationSchema;
    // In order of emission, and the order counts: tamperedDocumentFailsVerification takes the
    // first entry and computedValues the one at index 2.
    QList<QPair<QString, Emitted>> m_sales;
    QList<QPair<QString, Emitted>> m_cancellations;
};

// Loads the library, activates a device and emits all documents. The order of the calls below is
// part of the test, since each cancellation applies to the sale sent just before it.
void TstEmulatorDocuments::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
    m_folder = std::make_unique<StateFolder>();
    QVERIFY(activateAndLink());
    int session = 1000;
    // Sends one sale and keeps it if the answer says 06000. Session numbers run on from 1001,
    // shared with cancel. A failed check returns from the lambda alone, though it marks the test
    // as failed.
    const auto sell = [&](const QString &name, const QByteArray &sale) {
        const QByteArray answer = EnviarDadosVenda(++session, kCode, sale);
        const QByteArrayList f = fields(answer);
        QVERIFY2(f.value(1) == "06000", answer.left(300).constData());
        m_sales.append({name, Emitted{answer, QByteArray::fromBase64(f.value(6))}});
    };
    // Cancels the sale recorded last, so at least one sale must exist and none may come in
    // between: the device refuses a key that is not its latest sale's. The key is known only after
    // the emission, hence the placeholder @KEY@, replaced here by field 8 of the sale's answer.
    const auto cancel = [&](const QString &name, const QByteArray &data) {
        const QByteArrayList sale = fields(m_sales.last().second.answer);
        QByteArray text = data;
        text.replace("@KEY@", sale.at(8));
        const QByteArray answer = CancelarUltimaVenda(++session, kCode, sale.at(8), text);
        QVERIFY2(fields(answer).value(1) == "07000", answer.left(300).constData());
        m_cancellations.append({name, Emitted{answer, QByteArray::fromBase64(fields(answer).value(6))}});
    };
    sell(QStringLiteral("one item"), ownSale(1));
    // 500 is the largest number of items accepted; tst_emulator_life sends 501 and gets rejection
    // 1206.
    sell(QStringLiteral("500 items"), ownSale(500, "11144477735"));
    cancel(QStringLiteral("500 items"), ownCancellation("@KEY@", "11144477735"));
    sell(QStringLiteral("every computation"), richSale("<DescAcrEntr><vDescSubtot>1.00</vDescSubtot></DescAcrEntr>"));
    cancel(QStringLiteral("every computation"),
           "<CFeCanc><infCFe chCanc=\"@KEY@\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E "
           "RETAGUARDA DO SAT</signAC><numeroCaixa>010</numeroCaixa></ide><emit/><dest><CNPJ>11222333000181</CNPJ>"
           "</dest><total/><infAdic><obsFisco xCampo=\"motivo\"><xTexto>desistência</xTexto></obsFisco></infAdic>"
           "</infCFe></CFeCanc>");
    // The reference sales and schemas join the documents checked when they are there.
    KOVREX_EXPECT_REFERENCE(kovrex::test::referencePath(QStringLiteral("sale-inputs/cancelamento-entrada.xml")));
    KOVREX_EXPECT_REFERENCE(kovrex::test::referencePath(QStringLiteral("sefaz-0.07/CfeRecepcao_0007.xsd")));
    // Without the reference folder entryList is empty and the loop adds nothing. Sorting by name
    // makes the order of the sales the same on every run, which the condition after the loop
    // builds on.
    const QDir inputs(kovrex::test::referencePath(QStringLiteral("sale-inputs")));
    for (const QString &file : inputs.entryList({QStringLiteral("venda-*.xml")}, QDir::Files, QDir::Name))
        sell(file, adaptedReference(readFile(inputs.filePath(file))));
    // The reference cancellation belongs to the "simples" sale, so it is sent only if that sale
    // was the last one emitted. Without reference sales the last entry is "every computation" and
    // the step is passed over.
    if (inputs.exists(QStringLiteral("cancelamento-entrada.xml")) &&
        m_sales.last().first.contains(QLatin1String("simples"))) {
        QString text = QString::fromUtf8(readFile(inputs.filePath(QStringLiteral("cancelamento-entrada.xml"))));
        // The key written in the file is of another emission; the placeholder lets cancel put in
        // the key this device has just given.
        text.replace(QRegularExpression(QStringLiteral("chCanc=\"[^\"]*\"")), QStringLiteral("chCanc=\"@KEY@\""));
        cancel(QStringLiteral("cancelamento-entrada.xml"), text.toUtf8());
    }

    const QDir schemas(kovrex::test::referencePath(QStringLiteral("sefaz-0.07")));
    if (schemas.exists(QStringLiteral("CfeRecepcao_0007.xsd"))) {
        m_saleSchema = patchedSchema(schemas.filePath(QStringLiteral("CfeRecepcao_0007.xsd")), QDir(m_schemas.path()));
        m_cancellationSchema =
            patchedSchema(schemas.filePath(QStringLiteral("CfeCancelamento_0007.xsd")), QDir(m_schemas.path()));
    }
}

// Adds one row per stored emission. The prefix keeps the row names apart, since a sale and its
// cancellation are stored under the same name ("500 items"). It can read the lists because Qt Test
// runs initTestCase before any data function.
void TstEmulatorDocuments::documentRows(bool sales, bool cancellations)
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("document");
    if (sales) {
        for (const auto &[name, e] : std::as_const(m_sales))
            QTest::newRow(qPrintable(QStringLiteral("venda ") + name)) << e.answer << e.document;
    }
    if (cancellations) {
        for (const auto &[name, e] : std::as_const(m_cancellations))
            QTest::newRow(qPrintable(QStringLiteral("cancelamento ") + name)) << e.answer << e.document;
    }
}

void TstEmulatorDocuments::salesValidateAgainstSchema_data()
{
    documentRows(true, false);
}

// The schema describes the batch a device transmits, not a lone document, so the sale is wrapped
// in a batch of one with fixed header values.
void TstEmulatorDocuments::salesValidateAgainstSchema()
{
    QFETCH(QByteArray, document);
    KOVREX_REQUIRE_REFERENCE(kovrex::test::referencePath(QStringLiteral("sefaz-0.07/CfeRecepcao_0007.xsd")));
    QByteArray body = document;
    // Drops the XML declaration: it may stand only at the very start, and here the batch brings
    // its own.
    body.remove(0, body.indexOf("<CFe>"));
    const QByteArray batch = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envCFe versao=\"0.07\"><tpAmb>2</tpAmb>"
                             "<idLote>1</idLote><cUF>35</cUF><LoteCFe>" +
                             body +
                             "</LoteCFe><nSeg>1</nSeg><dhEnvio>20240101120000</dhEnvio>"
                             "<nserieSAT>900012345</nserieSAT></envCFe>";
    const QStringList errors = validate(m_saleSchema, batch);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstEmulatorDocuments::cancellationsValidateAgainstSchema_data()
{
    documentRows(false, true);
}

void TstEmulatorDocuments::cancellationsValidateAgainstSchema()
{
    QFETCH(QByteArray, document);
    KOVREX_REQUIRE_REFERENCE(kovrex::test::referencePath(QStringLiteral("sefaz-0.07/CfeRecepcao_0007.xsd")));
    // That schema describes infCFe of the cancellation, without its signature.
    const QByteArray inner = "<infCFe" + between(document, "<CFeCanc><infCFe", "</infCFe>") + "</infCFe>";
    const QStringList errors = validate(m_cancellationSchema, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + inner);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Counter-check of validate: the same document must pass before the change and fail after it.
// Without this a validation that accepts everything would go unnoticed.
void TstEmulatorDocuments::schemaCheckRefusesAWrongDocument()
{
    KOVREX_REQUIRE_REFERENCE(kovrex::test::referencePath(QStringLiteral("sefaz-0.07/CfeRecepcao_0007.xsd")));
    const QByteArray document = m_cancellations.first().second.document;
    QByteArray inner = "<infCFe" + between(document, "<CFeCanc><infCFe", "</infCFe>") + "</infCFe>";
    QVERIFY(validate(m_cancellationSchema, inner).isEmpty());
    // The model is shortened to one digit while the XML stays well formed, so the refusal comes
    // from the schema and not from the parser.
    inner.replace("<mod>59</mod>", "<mod>5</mod>");
    QVERIFY(!validate(m_cancellationSchema, inner).isEmpty());
}

// Writes the document to a temporary folder and runs xmlsec1 on it. A failed QVERIFY in here
// returns to the caller without setting exitCode, so callers must look at
// QTest::currentTestFailed() before they use the result.
void TstEmulatorDocuments::verifyWithXmlsec(const QString &xmlsec, const QByteArray &document, int &exitCode,
                                            QByteArray &errors)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("cfe.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    // Closed before the process starts, so that xmlsec1 reads the complete document and not what
    // has left the buffer so far.
    file.close();
    QProcess process;
    // The signature refers to infCFe by its Id. Without a DTD xmlsec1 does not know that this
    // attribute is an identifier, so --id-attr has to say so.
    process.start(xmlsec,
                  {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"),
                   QStringLiteral("--trusted-pem"), m_folder->file(QStringLiteral("ac-sat.pem")), file.fileName()});
    QVERIFY(process.waitForFinished(30000));
    exitCode = process.exitCode();
    errors = process.readAllStandardError();
}

void TstEmulatorDocuments::signaturesVerifyWithXmlsec1_data()
{
    documentRows(true, true);
}

void TstEmulatorDocuments::signaturesVerifyWithXmlsec1()
{
    QFETCH(QByteArray, document);
    const QString xmlsec = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
    if (xmlsec.isEmpty())
        QSKIP("xmlsec1 not installed (Debian package xmlsec1)");
    // Starts at a value other than success, so an exit code that was never set cannot pass for a
    // verified signature.
    int exitCode = -1;
    QByteArray errors;
    verifyWithXmlsec(xmlsec, document, exitCode, errors);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(exitCode == 0, errors.constData());
}

void TstEmulatorDocuments::tamperedDocumentFailsVerification()
{
    const QString xmlsec = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
    if (xmlsec.isEmpty())
        QSKIP("xmlsec1 not installed (Debian package xmlsec1)");
    QByteArray document = m_sales.first().second.document;
    // Makes sure that the replacement below really changes the document; otherwise an unchanged
    // one would be verified.
    QVERIFY(document.contains("<vCFe>3.00</vCFe>"));
    document.replace("<vCFe>3.00</vCFe>", "<vCFe>0.30</vCFe>");
    int exitCode = -1;
    QByteArray errors;
    verifyWithXmlsec(xmlsec, document, exitCode, errors);
    // Needed here above all: if xmlsec1 did not run, exitCode is still -1 and the check below
    // would take that for a refused signature.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(exitCode != 0);
}

void TstEmulatorDocuments::qrCodeSignatureVerifies_data()
{
    documentRows(true, true);
}

// Checks that answer and document tell the same story, that the certificate in the document comes
// from the emulator's authority, and that the signature in field 11 was made with that
// certificate's key over key, time, total and buyer.
void TstEmulatorDocuments::qrCodeSignatureVerifies()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, document);
    const QByteArrayList a = fields(answer);
    QCOMPARE(a.size(), 12);
    // The 44 digits without the "CFe" prefix. From here on, positions count in digits: the
    // document number is at 31 to 36, the cNF at 37 to 42 and the check digit at 43.
    const QByteArray key = a.at(8).mid(3);
    QCOMPARE(checkDigit(key.left(43)), key.at(43) - '0');
    QCOMPARE(between(document, "<cDV>", "</cDV>"), key.right(1));
    QCOMPARE(between(document, "<nCFe>", "</nCFe>"), key.mid(31, 6));
    QCOMPARE(between(document, "<cNF>", "</cNF>"), key.mid(37, 6));
    QCOMPARE(between(document, "<assinaturaQRCODE>", "</assinaturaQRCODE>"), a.at(11));
    // The emission's own date and time are in ide (a cancellation carries its sale's before ide).
    const QByteArray ide = between(document, "<ide>", "</ide>");
    QCOMPARE(between(ide, "<dEmi>", "</dEmi>") + between(ide, "<hEmi>", "</hEmi>"), a.at(7));

    // The device's certificate, from KeyInfo: issued by the emulator's authority, serialNumber = nserieSAT.
    const QByteArray der = QByteArray::fromBase64(between(document, "<X509Certificate>", "</X509Certificate>"));
    // d2i_X509 moves the pointer it is given past what it has read, so it gets this copy and not
    // the array's own pointer.
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *certificate = d2i_X509(nullptr, &data, long(der.size()));
    QVERIFY(certificate != nullptr);
    const QByteArray authorityPem = readFile(m_folder->file(QStringLiteral("ac-sat.pem")));
    // The BIO reads from authorityPem without copying it; the array must stay until the
    // certificate has been parsed.
    BIO *bio = BIO_new_mem_buf(authorityPem.constData(), int(authorityPem.size()));
    X509 *authority = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    QVERIFY(authority != nullptr);
    // Compares the signature alone with the authority's key; the validity dates are not looked at.
    QCOMPARE(X509_verify(certificate, X509_get0_pubkey(authority)), 1);
    char serial[64] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_serialNumber, serial, sizeof serial);
    QCOMPARE(QByteArray(serial), between(document, "<nserieSAT>", "</nserieSAT>"));

    // Fields 7, 9 and 10 are time, total and buyer. For a sale without a buyer the text ends in
    // "|", since the separator stays.
    const QByteArray signedText = key + '|' + a.at(7) + '|' + a.at(9) + '|' + a.at(10);
    const QByteArray signature = QByteArray::fromBase64(a.at(11));
    // 256 bytes are one RSA signature with a 2048-bit key.
    QCOMPARE(signature.size(), 256);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    // X509_get0_pubkey lends the key without passing ownership, so the certificate is released
    // only after the verification.
    EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(certificate));
    const int verified = EVP_DigestVerify(
        context, reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()),
        reinterpret_cast<const unsigned char *>(signedText.constData()), size_t(signedText.size()));
    EVP_MD_CTX_free(context);
    X509_free(authority);
    X509_free(certificate);
    QCOMPARE(verified, 1);
}

// Follows the sale of richSale through the device's arithmetic. Each expected amount can be worked
// out by hand from the numbers sent.
void TstEmulatorDocuments::computedValues()
{
    const QByteArray d = m_sales.at(2).second.document;
    QCOMPARE(m_sales.at(2).first, QStringLiteral("every computation"));
    // Item 1: 2.5 x 12.345 = 30.8625 -> 30.86, less 0.86 = 30.00 before the subtotal discount.
    // Item 2: 3 x 4.99 = 14.97, plus 0.50 = 15.47. Item 3: 10.00. Bases 55.47; discount 1.00.
    QCOMPARE(d.count("<det nItem="), 3);
    const QByteArray item1 = between(d, "<det nItem=\"1\">", "</det>");
    const QByteArray item2 = between(d, "<det nItem=\"2\">", "</det>");
    const QByteArray item3 = between(d, "<det nItem=\"3\">", "</det>");
    // The share of the discount is 1.00 x 30.00 / 55.47 = 0.5408, so 0.54, and vItem is 30.00 -
    // 0.54 = 29.46. The other items get 0.28 (15.47 / 55.47) and 0.18 (10.00 / 55.47); the three
    // shares add up to exactly 1.00.
    QVERIFY(item1.contains("<vProd>30.86</vProd><indRegra>T</indRegra><vDesc>0.86</vDesc><vItem>29.46</vItem>"
                           "<vRatDesc>0.54</vRatDesc>"));
    QVERIFY(item2.contains("<vProd>14.97</vProd><indRegra>A</indRegra><vOutro>0.50</vOutro><vItem>15.19</vItem>"
                           "<vRatDesc>0.28</vRatDesc>"));
    QVERIFY(item3.contains("<vProd>10.00</vProd><indRegra>A</indRegra><vItem>9.82</vItem><vRatDesc>0.18</vRatDesc>"));
    // The 0.08 CEST travels as the tax authority's observation, before the item's own ones.
    QVERIFY(item1.contains("<obsFiscoDet xCampoDet=\"Cod. CEST\"><xTextoDet>1709600</xTextoDet></obsFiscoDet>"
                           "<obsFiscoDet xCampoDet=\"lote\"><xTextoDet>L-42</xTextoDet></obsFiscoDet></prod>"));
    // Taxes on the item value: ICMS 18 % of 29.46, PIS by quantity, PIS ST and COFINS by value.
    QVERIFY(item1.contains("<pICMS>18.00</pICMS><vICMS>5.30</vICMS>"));
    // By quantity: 2.5 x 0.1234 = 0.3085, written as 0.31.
    QVERIFY(item1.contains("<PISQtde><CST>03</CST><qBCProd>2.5000</qBCProd><vAliqProd>0.1234</vAliqProd>"
                           "<vPIS>0.31</vPIS></PISQtde>"));
    // By value, with the rate as a fraction and not a percentage: 30.00 x 0.0165 = 0.495, written
    // as 0.50.
    QVERIFY(item1.contains("<PISST><vBC>30.00</vBC><pPIS>0.0165</pPIS><vPIS>0.50</vPIS></PISST>"));
    QVERIFY(item1.contains("<COFINSOutr><CST>99</CST><vBC>30.00</vBC><pCOFINS>0.0760</pCOFINS>"
                           "<vCOFINS>2.28</vCOFINS></COFINSOutr>"));
    QVERIFY(item1.contains("<COFINSST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vCOFINS>1.00</vCOFINS>"));
    // The base is the item's value after its share of the discount: 7 % of 15.19 = 1.0633, written
    // as 1.06.
    QVERIFY(item2.contains("<ICMSSN900><Orig>2</Orig><CSOSN>900</CSOSN><pICMS>7.00</pICMS><vICMS>1.06</vICMS>"));
    QVERIFY(item2.contains("<vPIS>0.03</vPIS>") && item2.contains("<vCOFINS>0.09</vCOFINS>"));
    // ISSQN on the item value less the deduction, the rate written with three integer digits.
    QVERIFY(item3.contains("<ISSQN><vDeducISSQN>1.00</vDeducISSQN><vBC>8.82</vBC><vAliq>005.00</vAliq>"
                           "<vISSQN>0.44</vISSQN><cMunFG>3509502</cMunFG>"));
    // Totals: ICMS items in ICMSTot, the service in ISSQNtot; vCFe = 55.47 - 1.00.
    QVERIFY(d.contains("<ICMSTot><vICMS>6.36</vICMS><vProd>45.83</vProd><vDesc>0.86</vDesc><vPIS>0.34</vPIS>"
                       "<vCOFINS>2.37</vCOFINS><vPISST>0.50</vPISST><vCOFINSST>1.00</vCOFINSST><vOutro>0.50</vOutro>"
                       "</ICMSTot><vCFe>54.47</vCFe><ISSQNtot><vBC>8.82</vBC><vISS>0.44</vISS><vPIS>0.00</vPIS>"
                       "<vCOFINS>0.00</vCOFINS><vPISST>0.00</vPISST><vCOFINSST>0.00</vCOFINSST></ISSQNtot>"
                       "<DescAcrEntr><vDescSubtot>1.00</vDescSubtot></DescAcrEntr>"));
    // Payments of 60.00 less the 54.47 of the sale.
    QVERIFY(d.contains("<vTroco>5.53</vTroco>"));
    QVERIFY(d.contains("<pgto><MP><cMP>03</cMP><vMP>20.00</vMP><cAdmC>001</cAdmC></MP><MP><cMP>01</cMP>"
                       "<vMP>40.00</vMP></MP>"));
    QVERIFY(d.contains("<dest><CNPJ>11222333000181</CNPJ><xNome>CLIENTE &lt;ESPECIAL&gt; &amp; CIA</xNome></dest>"));
    // The sale sends only CNPJ, IE, IM and the ISSQN settings. Name, address and cRegTrib are
    // added by the device from its own registration of the taxpayer.
    QVERIFY(d.contains("<emit><CNPJ>24680135000103</CNPJ><xNome>KOVREX COMERCIO DE EQUIPAMENTOS DE TESTE LTDA</xNome>"
                       "<xFant>KOVREX TESTES</xFant><enderEmit><xLgr>RUA DAS AMOSTRAS</xLgr><nro>100</nro>"
                       "<xBairro>CENTRO</xBairro><xMun>SAO PAULO</xMun><CEP>01001000</CEP></enderEmit>"
                       "<IE>246801357110</IE><IM>998877</IM><cRegTrib>3</cRegTrib><cRegTribISSQN>3</cRegTribISSQN>"
                       "<indRatISSQN>S</indRatISSQN></emit>"));
}

void TstEmulatorDocuments::surchargeOnSubtotal()
{
    // A surcharge of one cent on three equal bases: the largest remainders give it to the first item.
    const QByteArray answer =
        EnviarDadosVenda(2000, kCode, ownSale(3, {}, "<DescAcrEntr><vAcresSubtot>0.01</vAcresSubtot></DescAcrEntr>"));
    const QByteArrayList a = fields(answer);
    QCOMPARE(a.value(1), QByteArray("06000"));
    // Three items of 3.00 and the cent of surcharge.
    QCOMPARE(a.value(9), QByteArray("9.01"));
    const QByteArray d = QByteArray::fromBase64(a.value(6));
    QVERIFY(d.contains("<det nItem=\"1\"><prod>") && d.contains("<vItem>3.01</vItem><vRatAcr>0.01</vRatAcr>"));
    // Each share is 0.0033, so two items get nothing, yet the element is still written for them
    // with 0.00.
    QCOMPARE(d.count("<vRatAcr>0.00</vRatAcr>"), 2);
    QVERIFY(d.contains("<DescAcrEntr><vAcresSubtot>0.01</vAcresSubtot></DescAcrEntr>"));
    // The sale pays 19.00, ten more than its items come to; the surcharge takes its cent from the
    // change.
    QVERIFY(d.contains("<vTroco>9.99</vTroco>"));
}

QTEST_GUILESS_MAIN(TstEmulatorDocuments)
#include "tst_emulator_documents.moc"
