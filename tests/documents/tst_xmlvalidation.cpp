// The schema validation core: the four schema files against the corpus of documents (with the
// real-world inputs) and the documents the workbench builds, the reasons in Portuguese, the
// well-formedness failure text, the node walk's list rules, external references, and what one press
// of a "Validar xml" button leaves in the memo.

#include "Corpus.h"
#include "ReferenceFiles.h"

#include "documents/CancellationDocument.h"
#include "documents/SampleSale.h"
#include "documents/SchemaFiles.h"
#include "documents/SchemaValidationPress.h"
#include "documents/XmlValidation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <thread>

using namespace kovrex;
using namespace Qt::StringLiterals;

using Colour = SchemaValidationPress::Colour;
using Line = SchemaValidationPress::Line;

// Makes SchemaKind known to Qt's meta-type system, which stores the table columns that
// schemaPaths_data and validatedOutcome_data declare with this type. The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(SchemaKind)

namespace {

// The folder is fixed at compile time. The macro has to expand to a plain string literal, because
// QStringLiteral works on literals only.
const QString kSchemaDir = QStringLiteral(KOVREX_SCHEMA_DIR);

// Only joins the names and does not look whether the file exists; schemaPaths checks that for the
// four schema names.
QString schemaFile(const QString &name)
{
    return QDir(kSchemaDir).filePath(name);
}

// A sale as a point-of-sale application sends it, valid in layouts 0.07 and 0.08: three items,
// so that a fault can be put into one item or into several.
QByteArray sale(const QByteArray &cfop1 = "5102", const QByteArray &cfop2 = "5102", const QByteArray &cfop3 = "5405")
{
    // Builds one det element. The number serves both as nItem, by which the reasons name the item,
    // and as the product code; the CFOP is the one value a caller can spoil, for example with "51"
    // where four digits are asked for.
    const auto item = [](int n, const QByteArray &cfop) {
        return "<det nItem=\"" + QByteArray::number(n) + "\"><prod><cProd>" + QByteArray::number(n) +
               "</cProd><xProd>ITEM</xProd><CFOP>" + cfop +
               "</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>2.50</vUnCom><indRegra>A</indRegra></prod>"
               "<imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>"
               "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"
               "</imposto></det>";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe versaoDadosEnt=\"0.07\">"
           "<ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
           "<numeroCaixa>001</numeroCaixa></ide>"
           "<emit><CNPJ>13579246000020</CNPJ><IE>111111111111</IE><indRatISSQN>N</indRatISSQN></emit>"
           "<dest/>" +
           item(1, cfop1) + item(2, cfop2) + item(3, cfop3) +
           "<total/><pgto><MP><cMP>01</cMP><vMP>7.50</vMP></MP></pgto></infCFe></CFe>";
}

// A sale with every optional group of the input layout filled.
QByteArray fullSale(bool layout08)
{
    // CEST goes into the 0.08 document only. Together with the version attribute and the cEAN
    // value below, it is all that differs between the two results of this function.
    const QByteArray prod08 = layout08 ? "<CEST>1704802</CEST>" : "";
    const QByteArray ean = layout08 ? "SEM GTIN" : "7891234567895";
    return "<CFe><infCFe versaoDadosEnt=\"" + QByteArray(layout08 ? "0.08" : "0.07") +
           "\">"
           "<ide><CNPJ>16716114000172</CNPJ><signAC>ASSINATURA</signAC><numeroCaixa>123</numeroCaixa></ide>"
           "<emit><CNPJ>13579246000020</CNPJ><IE>111111111111</IE><IM>1234567</IM>"
           "<cRegTribISSQN>3</cRegTribISSQN><indRatISSQN>S</indRatISSQN></emit>"
           "<dest><CPF>11144477735</CPF><xNome>CONSUMIDOR</xNome></dest>"
           "<entrega><xLgr>Rua Um</xLgr><nro>1</nro><xCpl>Sala 2</xCpl><xBairro>Centro</xBairro>"
           "<xMun>Sao Paulo</xMun><UF>SP</UF></entrega>"
           "<det nItem=\"1\"><prod><cProd>A1</cProd><cEAN>" +
           ean + "</cEAN><xProd>PRODUTO</xProd><NCM>19022000</NCM>" + prod08 +
           "<CFOP>5102</CFOP><uCom>KG</uCom><qCom>0.5000</qCom><vUnCom>10.000</vUnCom><indRegra>T</indRegra>"
           "<vDesc>0.10</vDesc><vOutro>0.20</vOutro><obsFiscoDet xCampoDet=\"Cod. Produto ANP\">"
           "<xTextoDet>210203001</xTextoDet></obsFiscoDet></prod>"
           "<imposto><vItem12741>1.00</vItem12741>"
           "<ICMS><ICMSSN900><Orig>1</Orig><CSOSN>900</CSOSN><pICMS>7.00</pICMS></ICMSSN900></ICMS>"
           "<PIS><PISOutr><CST>99</CST><vBC>5.00</vBC><pPIS>0.0165</pPIS></PISOutr></PIS>"
           "<PISST><qBCProd>1.0000</qBCProd><vAliqProd>0.1000</vAliqProd></PISST>"
           "<COFINS><COFINSQtde><CST>03</CST><qBCProd>1.0000</qBCProd><vAliqProd>0.2000</vAliqProd></COFINSQtde>"
           "</COFINS><COFINSST><vBC>5.00</vBC><pCOFINS>0.0760</pCOFINS></COFINSST></imposto>"
           "<infAdProd>LOTE 12</infAdProd></det>"
           "<det nItem=\"2\"><prod><cProd>S1</cProd><xProd>SERVICO</xProd><CFOP>5933</CFOP><uCom>UN</uCom>"
           "<qCom>1.0000</qCom><vUnCom>30.00</vUnCom><indRegra>A</indRegra></prod>"
           "<imposto><ISSQN><vDeducISSQN>0.00</vDeducISSQN><vAliq>005.00</vAliq><cMunFG>3550308</cMunFG>"
           "<cListServ>01.07</cListServ><cServTribMun>01070000000000000000</cServTribMun><cNatOp>01</cNatOp>"
           "<indIncFisc>2</indIncFisc></ISSQN>"
           "<PIS><PISAliq><CST>01</CST><vBC>30.00</vBC><pPIS>0.0065</pPIS></PISAliq></PIS>"
           "<COFINS><COFINSOutr><CST>99</CST><qBCProd>1.0000</qBCProd><vAliqProd>0.3000</vAliqProd></COFINSOutr>"
           "</COFINS></imposto></det>"
           "<total><DescAcrEntr><vDescSubtot>1.00</vDescSubtot></DescAcrEntr><vCFeLei12741>3.00</vCFeLei12741>"
           "</total>"
           "<pgto><MP><cMP>03</cMP><vMP>20.00</vMP><cAdmC>004</cAdmC></MP><MP><cMP>01</cMP><vMP>14.00</vMP></MP>"
           "</pgto>"
           "<infAdic><infCpl>Obrigado</infCpl><obsFisco xCampo=\"Lei\"><xTexto>12.741</xTexto></obsFisco>"
           "</infAdic></infCFe></CFe>";
}

// The cancellation document file the workbench generates from an emitted sale.
QByteArray generatedCancellation(const QByteArray &key, const QByteArray &destCnpj, const QByteArray &destCpf)
{
    CancellationDocument::SaleValues values;
    // Only the key and the two buyer fields come from the caller. The other three are constants
    // equal to the ide values of sale(), so a row that is refused differs from an accepted one
    // just in its key or its buyer.
    values.saleKey = key;
    values.issuerCnpj = "16716114000172";
    values.signAC = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
    values.tillNumber = "001";
    values.customerCnpj = destCnpj;
    values.customerCpf = destCpf;
    return CancellationDocument::fileContent(CancellationDocument::compose(values));
}

// The letters CFe and 44 digits, among them 13579246000020, the emit CNPJ of sale(). It is the one
// non-empty key the generated cancellations use.
const QByteArray kKey = "CFe35170513579246000020599000118140000014888934";

// Works on its own copy, so one good document can serve many rows. Every occurrence of the text is
// changed, not just the first: in the full sale(), "<CFOP>5102</CFOP>" would hit items 1 and 2,
// which is why reasonsInPortuguese_data first cuts the sale down to one item.
QByteArray replaced(QByteArray document, const QByteArray &before, const QByteArray &after)
{
    // A text that does not occur would leave the document as it was, and the row would then test
    // an unspoilt sale. The assertion catches that in debug builds; release builds of Qt code
    // usually compile it out.
    Q_ASSERT(document.contains(before));
    return document.replace(before, after);
}

// The reason of a CFOP outside its pattern in item n of sale().
QString pattern(const QByteArray &value, int item = 1)
{
    // pattern("52", 2) gives "Valor '52' de infCFe/det[2]/prod/CFOP fora do padrão [0-9]{4} (linha
    // 2)." The line number is fixed, so the helper suits only documents laid out as sale() writes
    // them.
    return u"Valor '%1' de infCFe/det[%2]/prod/CFOP fora do padrão [0-9]{4} (linha 2)."_s
        .arg(QString::fromLatin1(value))
        .arg(item);
}

} // namespace

// Each test slot is paired with a _data slot that Qt Test runs first to fill its table. Several of
// those data slots also write files that the test slot reads later, which works because both share
// m_dir for the life of the object.
class TstXmlValidation : public QObject
{
    Q_OBJECT

private:
    // Removed with everything in it when the test object is destroyed. Fixed names such as own.xsd
    // or secret.txt are shared by all slots, so a new fixture needs a name no other slot relies
    // on.
    QTemporaryDir m_dir;
    // Numbers the unnamed files doc1.xml, doc2.xml and so on. press_data needs several of them at
    // the same time, so they must not overwrite one another.
    int m_files = 0;

    // Returns the path of the file it wrote. A given name may contain a subfolder, but that folder
    // has to exist already; a file of the same name is replaced. The QFile closes on return, so
    // its content is on disk before the caller uses the path.
    QString write(const QByteArray &content, const QString &name = QString())
    {
        const QString path = m_dir.filePath(name.isEmpty() ? u"doc%1.xml"_s.arg(++m_files) : name);
        QFile file(path);
        // A fixture that is absent or cut short would turn into a misleading verdict about the
        // validator, so the whole run is aborted instead of one row failing.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write fixture");
        return path;
    }

    // For slots that only need the list of reasons: a schema error goes to the log and not to the
    // caller. Slots that have to tell "valid" from "schema not loaded", such as corpus, call
    // ValidarXmlComXsd themselves, since the list is empty in both cases.
    QStringList validate(const QByteArray &document, const QString &schemaName)
    {
        const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(write(document), schemaFile(schemaName));
        if (!result.schemaError.isEmpty())
            qWarning("%s", qPrintable(result.schemaError));
        return result.messages;
    }

private Q_SLOTS:
    void corpus_data();
    void corpus();
    void builtDocumentsAreValid_data();
    void builtDocumentsAreValid();
    void wrongDocumentsAreRejected_data();
    void wrongDocumentsAreRejected();
    void notWellFormed_data();
    void notWellFormed();
    void unreadableDocument_data();
    void unreadableDocument();
    void reasonsListed_data();
    void reasonsListed();
    void reasonsInPortuguese_data();
    void reasonsInPortuguese();
    void repeatedReasonsOfTheValidator();
    void schemaThatCannotBeLoaded_data();
    void schemaThatCannotBeLoaded();
    void externalReferencesAreNeverResolved_data();
    void externalReferencesAreNeverResolved();
    void nothingIsFetched();
    void schemasReadOnlyTheirFolder_data();
    void schemasReadOnlyTheirFolder();
    void schemaPaths_data();
    void schemaPaths();
    void press_data();
    void press();
    void validatedOutcome_data();
    void validatedOutcome();
};

// --- The four schemas --------------------------------------------------------------------------

void TstXmlValidation::corpus_data()
{
    QTest::addColumn<kovrex::test::CorpusRow>("row");
    const QList<kovrex::test::CorpusRow> rows = kovrex::test::corpusRows();
    // Without this an empty corpus would leave corpus() with no documents to judge; it has to show
    // up as a failure.
    QVERIFY(!rows.isEmpty());
    for (const kovrex::test::CorpusRow &row : rows)
        QTest::newRow(qPrintable(row.name())) << row;
}

// Every document of the corpus gets the layout's verdict, and a document the layout refuses gets a
// first reason that names what is wrong.
void TstXmlValidation::corpus()
{
    QFETCH(kovrex::test::CorpusRow, row);
    const QString path = kovrex::test::corpusPath(row.file);
    if (row.fromReference())
        KOVREX_REQUIRE_REFERENCE(path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const SchemaKind kind = row.sale ? SchemaKind::Sale : SchemaKind::Cancellation;
    // Layout "0.08" becomes index 1, and any other text index 0, the 0.07 schema.
    const QString schema = schemaFile(SchemaFiles::fileName(kind, row.layout == u"0.08" ? 1 : 0));
    const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(path, schema);
    // Comes before the verdict because a schema that did not load also leaves the messages empty,
    // which the next check would take for a valid document.
    QVERIFY2(result.schemaError.isEmpty(), qPrintable(result.schemaError));
    // One comparison covers both directions: a valid row must have no message, an invalid row at
    // least one. Only after it has passed is messages.first() below sure to have an element.
    QVERIFY2(result.messages.isEmpty() == row.valid, qPrintable(row.why + u": "_s + result.messages.join(u'\n')));
    if (!row.valid)
        QVERIFY2(result.messages.first().contains(row.reason), qPrintable(result.messages.first()));
}

void TstXmlValidation::builtDocumentsAreValid_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<bool>("valid");
    QTest::newRow("sample sale, 0.08") << SampleSale::build() << u"CFeRecebido_8.xsd"_s << true;
    QTest::newRow("sample sale, 0.07") << SampleSale::build() << u"CFeRecebido_7.xsd"_s << true;
    QTest::newRow("three items, 0.07") << sale() << u"CFeRecebido_7.xsd"_s << true;
    QTest::newRow("every group, 0.07") << fullSale(false) << u"CFeRecebido_7.xsd"_s << true;
    QTest::newRow("every group, 0.08") << fullSale(true) << u"CFeRecebido_8.xsd"_s << true;
    // The counterpart of the two rows above: the 0.07 schema accepts the same groups without the
    // 0.08 values and refuses them here, which shows that the schemas really differ and that the
    // file name decides.
    QTest::newRow("0.08 fields, 0.07") << fullSale(true) << u"CFeRecebido_7.xsd"_s << false;
    // The schema name goes into each row name through addRow, so the rows of the two passes can be
    // told apart in the log.
    for (const char *schema : {"CancRecebido_7.xsd", "CancRecebido_8.xsd"}) {
        const QString s = QString::fromLatin1(schema);
        QTest::addRow("generated, buyer CNPJ, %s", schema)
            << generatedCancellation(kKey, "11222333000181", "") << s << true;
        QTest::addRow("generated, buyer CPF, %s", schema)
            << generatedCancellation(kKey, "", "11144477735") << s << true;
        QTest::addRow("generated, no buyer, %s", schema) << generatedCancellation(kKey, "", "") << s << true;
        // A sale that could not be read gives an empty key and empty fields.
        QTest::addRow("generated from nothing, %s", schema) << generatedCancellation("", "", "") << s << false;
        // Each of the two is accepted alone in the rows above; a buyer with both at once is
        // refused.
        QTest::addRow("generated, CNPJ and CPF, %s", schema)
            << generatedCancellation(kKey, "11222333000181", "11144477735") << s << false;
    }
}

void TstXmlValidation::builtDocumentsAreValid()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, schema);
    QFETCH(bool, valid);
    const QStringList messages = validate(document, schema);
    // The rows say only whether the document passes; when the verdict differs, the joined reasons
    // are printed as the explanation.
    QVERIFY2(messages.isEmpty() == valid, qPrintable(messages.join(u'\n')));
}

void TstXmlValidation::wrongDocumentsAreRejected_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("reason");
    const QString s7 = u"CFeRecebido_7.xsd"_s;
    const QString s8 = u"CFeRecebido_8.xsd"_s;
    const QByteArray good = sale();
    QTest::newRow("no payment") << replaced(good, "<pgto><MP><cMP>01</cMP><vMP>7.50</vMP></MP></pgto>", "") << s7
                                << u"Falta elemento obrigatório em infCFe; esperado: pgto (linha 2)."_s;
    // The items of the sale: from the first det to total.
    const qsizetype itemsFrom = good.indexOf("<det ");
    // Runs from the first "<det " up to "<total", so it spans all three items. Both rows below cut
    // out this stretch, one leaving it empty and the other filling it anew.
    const qsizetype itemsLength = good.indexOf("<total") - itemsFrom;
    QTest::newRow("no item") << QByteArray(good).remove(itemsFrom, itemsLength) << s8
                             << u"Elemento infCFe/total não esperado nesta posição; esperado: entrega ou det"_s;
    // The text from the first det to the start of the second, that is, one whole item with
    // nItem="1" that the loop can copy.
    const QByteArray firstItem = good.mid(itemsFrom, good.indexOf("<det nItem=\"2\"") - itemsFrom);
    QByteArray items;
    // Gives each copy its own number from 1 to 501. Item 501 is otherwise as sound as the rest, so
    // the refusal can only come from the count: 500 items pass and the next one is met where total
    // is expected.
    for (int n = 1; n <= 501; ++n)
        items += QByteArray(firstItem).replace("nItem=\"1\"", "nItem=\"" + QByteArray::number(n) + "\"");
    const QByteArray many = QByteArray(good).replace(itemsFrom, itemsLength, items);
    QTest::newRow("501 items") << many << s8
                               << u"Elemento infCFe/det[501] não esperado nesta posição; esperado: total"_s;
}

void TstXmlValidation::wrongDocumentsAreRejected()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, schema);
    QFETCH(QString, reason);
    const QStringList messages = validate(document, schema);
    QVERIFY2(!messages.isEmpty(), "accepted");
    // Looks for the reason anywhere in the joined list, because some expected texts leave out the
    // closing "(linha n)" and further reasons may stand beside it.
    QVERIFY2(messages.join(u'\n').contains(reason), qPrintable(messages.join(u'\n')));
}

// --- Well-formedness -----------------------------------------------------------------------------

void TstXmlValidation::notWellFormed_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("text");
    // The position is the number of bytes up to the end of the wrong closing tag: 22 for the first
    // line with its break, 6 for the second and 17 for "  <infCFe>x</ide>", together 45. The
    // column counts from 1 within the line, hence 18.
    QTest::newRow("tag mismatch")
        << QByteArray("<?xml version=\"1.0\"?>\n<CFe>\n  <infCFe>x</ide>\n</CFe>")
        << u"Código de Erro: 76 | Motivo: Opening and ending tag mismatch: infCFe line 3 and ide\n"
           "Linha: 3 | Posição do Caracter: 18 | Posição no Arquivo: 45"_s;
    // The first root takes 6 bytes, so the second one begins at position 6, column 7.
    QTest::newRow("two roots") << QByteArray("<CFe/><CFe/>")
                               << u"Código de Erro: 5 | Motivo: Extra content at the end of the document\n"
                                  "Linha: 1 | Posição do Caracter: 7 | Posição no Arquivo: 6"_s;
    QTest::newRow("empty file") << QByteArray()
                                << u"Código de Erro: 4 | Motivo: Document is empty\n"
                                   "Linha: 1 | Posição do Caracter: 1 | Posição no Arquivo: 0"_s;
    // The tags themselves match, but a prefix without a declaration is also treated as a failure
    // of well-formedness. The stop is right after the 8 characters "<sat:CFe", before the "/>".
    QTest::newRow("undeclared prefix") << QByteArray("<sat:CFe/>")
                                       << u"Código de Erro: 201 | Motivo: Namespace prefix sat on CFe is not defined\n"
                                          "Linha: 1 | Posição do Caracter: 9 | Posição no Arquivo: 8"_s;
}

void TstXmlValidation::notWellFormed()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, text);
    const QString path = write(document);
    // Starts out filled so that the comparison below also shows that the call replaces the text
    // and does not append to it.
    QString error = u"left over"_s;
    QVERIFY(!XmlValidation::IsValidXMLFile(path, error));
    QCOMPARE(error, text);
    // The failure text is the only entry, whatever the schema (even one that does not exist).
    for (const QString &schema : {schemaFile(u"CFeRecebido_8.xsd"_s), m_dir.filePath(u"none.xsd"_s)}) {
        const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(path, schema);
        QCOMPARE(result.messages, QStringList{text});
        // Holds for none.xsd too, so a document that is not well-formed is reported without the
        // absence of the schema being mentioned.
        QVERIFY(result.schemaError.isEmpty());
    }
}

void TstXmlValidation::unreadableDocument_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.filePath(u"missing.xml"_s);
    QTest::newRow("folder") << m_dir.path();
    QTest::newRow("empty name") << QString();
#ifdef Q_OS_UNIX
    // A pipe without a writer: reading it would wait for ever.
    const QString fifo = m_dir.filePath(u"pipe.xml"_s);
    // mkfifo fails when the path already exists, so anything of that name has to go first.
    QFile::remove(fifo);
    // Where the file system cannot make a pipe the row is simply left out, and the other rows
    // still run.
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        QTest::newRow("pipe") << fifo;
#endif
}

void TstXmlValidation::unreadableDocument()
{
    QFETCH(QString, path);
    QString error;
    QVERIFY(!XmlValidation::IsValidXMLFile(path, error));
    // The expected text comes from failureText itself, so this line checks the code, the reason
    // with the path in it and the three zero positions. The layout of the text is pinned by the
    // literal strings of notWellFormed_data.
    QCOMPARE(error, XmlValidation::failureText(1549, u"failed to load external entity \"%1\"\n"_s.arg(path), 0, 0, 0));
    // The validation has to give up at the same point with the same single message, although the
    // schema named here is a good one.
    QCOMPARE(XmlValidation::ValidarXmlComXsd(path, schemaFile(u"CFeRecebido_8.xsd"_s)).messages, QStringList{error});
}

// --- The node walk -------------------------------------------------------------------------------

void TstXmlValidation::reasonsListed_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("messages");
    // A reason that every element around the faulty one repeats is listed once; each faulty item
    // has its own, naming it.
    QTest::newRow("one fault") << sale("51") << QStringList{pattern("51")};
    // Both items have the value 51, but the path in the reason differs, det[1] and det[2], so the
    // two texts are not equal and neither is dropped.
    QTest::newRow("the same fault in two items in a row")
        << sale("51", "51") << QStringList{pattern("51"), pattern("51", 2)};
    QTest::newRow("the same fault around another")
        << sale("51", "52", "51") << QStringList{pattern("51"), pattern("52", 2), pattern("51", 3)};
    QTest::newRow("two faults") << sale("51", "5102", "52") << QStringList{pattern("51"), pattern("52", 3)};
    // The till number lacks two digits and the indicator has one character too many. ide stands
    // before emit in the document, and the reasons must keep that order.
    QTest::newRow("faults in ide and in emit, in document order")
        << replaced(replaced(sale(), "<numeroCaixa>001</numeroCaixa>", "<numeroCaixa>1</numeroCaixa>"),
                    "<indRatISSQN>N</indRatISSQN>", "<indRatISSQN>NN</indRatISSQN>")
        << QStringList{u"Valor '1' de infCFe/ide/numeroCaixa fora do padrão [0-9]{3} (linha 2)."_s,
                       u"Valor 'NN' de infCFe/emit/indRatISSQN com 2 caracteres; o leiaute pede 1 (linha 2)."_s};
    QTest::newRow("valid") << sale() << QStringList{};
}

void TstXmlValidation::reasonsListed()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, messages);
    // Compares the whole list, so an extra reason, one left out or a changed order fails the row.
    QCOMPARE(validate(document, u"CFeRecebido_7.xsd"_s), messages);
}

// Each text of the reasons (one row a kind of SchemaReason), through a document that has that fault:
// the sale schema of layout 0.07 where it has the kind, a small schema of the test's own where it
// has not.
void TstXmlValidation::reasonsInPortuguese_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("reason");
    const QString s7 = schemaFile(u"CFeRecebido_7.xsd"_s);
    // Supplies the kinds of fault tested here that need an integer type, a list of values and an
    // element that stays empty. All three children are optional, so a row can hold just the one
    // child it spoils.
    const QString own = write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"r\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"i\" type=\"xs:integer\" minOccurs=\"0\"/>"
        "<xs:element name=\"e\" minOccurs=\"0\"><xs:simpleType><xs:restriction base=\"xs:string\">"
        "<xs:enumeration value=\"S\"/><xs:enumeration value=\"N\"/></xs:restriction></xs:simpleType></xs:element>"
        "<xs:element name=\"v\" minOccurs=\"0\"><xs:complexType/></xs:element>"
        "</xs:sequence></xs:complexType></xs:element></xs:schema>",
        u"own.xsd"_s);
    // A sale of one item on lines of their own: ide on line 3, emit 4, dest 5, the item 6, its
    // product 7 and its taxes 8.
    QByteArray good = sale();
    // Cuts from the second det up to total, which leaves one item. That also makes texts such as
    // "<CFOP>5102</CFOP>" unique, as replaced() changes every occurrence.
    good.remove(good.indexOf("<det nItem=\"2\">"), good.indexOf("<total/>") - good.indexOf("<det nItem=\"2\">"));
    // The line breaks fall between elements, where the schema ignores white space, so the sale
    // stays valid while each part gets its own line number.
    good.replace("<ide>", "\n<ide>").replace("<emit>", "\n<emit>").replace("<dest/>", "\n<dest/>");
    good.replace("<det nItem=\"1\">", "\n<det nItem=\"1\">\n").replace("<imposto>", "\n<imposto>");
    // A row without a schema uses the 0.07 sale schema; the rows that need the small schema pass
    // its path as the last argument.
    const auto row = [&](const char *name, const QByteArray &document, const QString &reason,
                         const QString &schema = QString()) {
        QTest::newRow(name) << document << (schema.isEmpty() ? s7 : schema) << reason;
    };
    // After CST the PISNT group is complete and nothing more can follow, so the reason has no
    // "esperado" part, unlike the next row.
    row("not expected", replaced(good, "<PISNT><CST>07</CST>", "<PISNT><CST>07</CST><vBC>1.00</vBC>"),
        u"Elemento infCFe/det[1]/imposto/PIS/PISNT/vBC não esperado nesta posição (linha 8)."_s);
    row("not expected, others expected", replaced(good, "\n<dest/>", ""),
        u"Elemento infCFe/det[1] não esperado nesta posição; esperado: dest (linha 5)."_s);
    // The reason belongs to ide, not to an element that is not there, and it lists whatever could
    // come next: the optional assinaturaQRCODE as well as numeroCaixa.
    row("missing", replaced(good, "<numeroCaixa>001</numeroCaixa>", ""),
        u"Falta elemento obrigatório em infCFe/ide; esperado: assinaturaQRCODE ou numeroCaixa (linha 3)."_s);
    row("pattern", replaced(good, "<CFOP>5102</CFOP>", "<CFOP>51</CFOP>"),
        u"Valor '51' de infCFe/det[1]/prod/CFOP fora do padrão [0-9]{4} (linha 7)."_s);
    row("length", replaced(good, "<IE>111111111111</IE>", "<IE>111111111</IE>"),
        u"Valor '111111111' de infCFe/emit/IE com 9 caracteres; o leiaute pede 12 (linha 4)."_s);
    row("minimum length", replaced(good, "<dest/>", "<dest><xNome>A</xNome></dest>"),
        u"Valor 'A' de infCFe/dest/xNome com 1 caracteres; o mínimo é 2 (linha 5)."_s);
    row("maximum length", replaced(good, "<uCom>UN</uCom>", "<uCom>UNIDADE</uCom>"),
        u"Valor 'UNIDADE' de infCFe/det[1]/prod/uCom com 7 caracteres; o máximo é 6 (linha 7)."_s);
    row("enumeration", "<r><e>X</e></r>", u"Valor 'X' de r/e fora da lista {'S', 'N'} (linha 1)."_s, own);
    row("type", "<r>\n<i>dez</i></r>", u"Valor 'dez' de r/i não é do tipo xs:integer (linha 2)."_s, own);
    row("attribute missing", replaced(good, " versaoDadosEnt=\"0.07\"", ""),
        u"Falta o atributo obrigatório versaoDadosEnt em infCFe (linha 2)."_s);
    row("attribute not allowed", replaced(good, "<det nItem=\"1\">", "<det nItem=\"1\" desconto=\"0\">"),
        u"Atributo infCFe/det[1]/@desconto não permitido (linha 6)."_s);
    // The path reads det[1a], so the number in brackets is taken from the nItem attribute and not
    // counted from the position of the item. An attribute is marked with "@" at the end of the
    // path.
    row("attribute outside its pattern", replaced(good, "<det nItem=\"1\">", "<det nItem=\"1a\">"),
        u"Valor '1a' de infCFe/det[1a]/@nItem fora do padrão [0-9]{1,3} (linha 6)."_s);
    row("text", replaced(good, "<ide>", "<ide>texto"),
        u"Texto não permitido em infCFe/ide, que só contém elementos (linha 3)."_s);
    // The child element makes CFOP wrong in kind, so the reason speaks of elements and not of a
    // value outside its pattern, though no text is left in CFOP either.
    row("elements", replaced(good, "<CFOP>5102</CFOP>", "<CFOP><n>5102</n></CFOP>"),
        u"Elementos não permitidos em infCFe/det[1]/prod/CFOP, que só contém um valor (linha 7)."_s);
    row("content of an empty element", "<r><v>x</v></r>", u"Conteúdo não permitido em r/v, que fica vazio (linha 1)."_s,
        own);
    // The element is reported as neither valid nor invalid. validatedOutcome_data has samples that
    // open with the same words, "O nó não e válido nem inválido", spelled exactly so; both places
    // have to change together.
    row("an element of another namespace",
        replaced(good, "</ide>", "<x:obs xmlns:x=\"urn:exemplo\">nota</x:obs></ide>"),
        u"O nó não e válido nem inválido porque nenhuma declaração de DTD/esquema foi encontrada. "
        "Elemento infCFe/ide/obs do espaço de nomes urn:exemplo (linha 3)."_s);
    // The default namespace applies to the children too, but only the root is reported, written as
    // {namespace}name. A root in no namespace is shown by its bare name, as a row of press_data
    // has it.
    row("document element", replaced(good, "<CFe>", "<CFe xmlns=\"urn:exemplo\">"),
        u"O elemento raiz {urn:exemplo}CFe não é o documento deste XSD (linha 2)."_s);
    // A value is quoted on one line, and cut where it is longer than a memo line shows.
    row("a value of several lines", replaced(good, "<CFOP>5102</CFOP>", "<CFOP>51\n02</CFOP>"),
        u"Valor '51 02' de infCFe/det[1]/prod/CFOP fora do padrão [0-9]{4} (linha 7)."_s);
    // One character over the limit of 120. The quotation stops after 80 characters and three dots,
    // while the count in the reason is still that of the full value, 121.
    row("a long value", replaced(good, "<xProd>ITEM</xProd>", "<xProd>" + QByteArray(121, 'X') + "</xProd>"),
        u"Valor '"_s + QString(80, u'X') +
            u"...' de infCFe/det[1]/prod/xProd com 121 caracteres; o máximo é 120 (linha 7)."_s);
}

void TstXmlValidation::reasonsInPortuguese()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, schema);
    QFETCH(QString, reason);
    const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(write(document), schema);
    QVERIFY2(result.schemaError.isEmpty(), qPrintable(result.schemaError));
    // Demands exactly one reason, so every document of the table may hold a single fault, and a
    // fault that sets off a second message does not fit in here.
    QCOMPARE(result.messages, QStringList{reason});
}

// The walk's list rules with reasons that name no place (kinds that keep the validator's own
// text): a reason the same as the one listed last is left out, the same after another is listed.
void TstXmlValidation::repeatedReasonsOfTheValidator()
{
    // The unique constraint wants a different k on each b, and its violation is one of the kinds
    // that keep the validator's own text. The element c, a plain string, gives a place for a fault
    // of another kind in between.
    const QString schema = write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"r\"><xs:complexType>"
        "<xs:sequence><xs:element name=\"b\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"c\" type=\"xs:string\" minOccurs=\"0\"/></xs:sequence>"
        "<xs:attribute name=\"k\" type=\"xs:string\"/></xs:complexType></xs:element></xs:sequence></xs:complexType>"
        "<xs:unique name=\"u\"><xs:selector xpath=\"b\"/><xs:field xpath=\"@k\"/></xs:unique></xs:element>"
        "</xs:schema>",
        u"unique.xsd"_s);
    // The second b repeats the key 1, the third has a d inside the string element c, and the
    // fourth repeats the key 1 again. This gives the order duplicate, element, duplicate.
    const QStringList messages =
        XmlValidation::ValidarXmlComXsd(write("<r><b k=\"1\"/><b k=\"1\"/><b k=\"2\"><c><d/></c></b><b k=\"1\"/></r>"),
                                        schema)
            .messages;
    // Names the element, the key and the constraint but no item or line, so the second and the
    // fourth b produce the very same string. It is listed twice only because another reason stands
    // between.
    const QString duplicate = u"Element 'b': Duplicate key-sequence ['1'] in unique identity-constraint 'u'."_s;
    // Comes first because the calls of at() below need three entries.
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.at(0), duplicate);
    QVERIFY2(messages.at(1).startsWith(u"Elementos não permitidos em r/b/c"_s), qPrintable(messages.at(1)));
    QCOMPARE(messages.at(2), duplicate);
}

void TstXmlValidation::schemaThatCannotBeLoaded_data()
{
    QTest::addColumn<QString>("schema");
    QTest::newRow("missing") << m_dir.filePath(u"absent.xsd"_s);
    // The root element is never closed. The next row is well-formed but its root is not a schema,
    // and the last one is a schema that refers to a type nobody defines.
    QTest::newRow("not well-formed") << write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">",
                                              u"bad1.xsd"_s);
    QTest::newRow("no schema") << write("<CFe/>", u"bad2.xsd"_s);
    QTest::newRow("an unknown type") << write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFe\" type=\"TNada\"/>"
        "</xs:schema>",
        u"bad3.xsd"_s);
}

void TstXmlValidation::schemaThatCannotBeLoaded()
{
    QFETCH(QString, schema);
    const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(write(sale()), schema);
    // The sale is a valid one, and a failure of the schema must not appear as a reason against the
    // document.
    QVERIFY(result.messages.isEmpty());
    QVERIFY2(result.schemaError.startsWith(u"Não foi possível carregar o XSD "_s + schema + u".\n"_s),
             qPrintable(result.schemaError));
    // The fixed words of the first line make 34 characters with the full stop and the line break.
    // A text longer than the path plus 40 therefore has at least 7 more characters, which means a
    // cause follows.
    QVERIFY(result.schemaError.size() > schema.size() + 40);
}

// --- External references -----------------------------------------------------------------------

void TstXmlValidation::externalReferencesAreNeverResolved_data()
{
    // What the external files would give if they were read: a product name, a default for the
    // required attribute versaoDadosEnt. Read, they would make the documents valid.
    const QString secret = write("TOPSECRET", u"secret.txt"_s);
    // Offers both things the documents below leave out: the entity produto and a default for
    // versaoDadosEnt. A parser that reads it would find nothing wrong.
    const QString dtd =
        write("<!ENTITY produto \"TOPSECRET\"><!ATTLIST infCFe versaoDadosEnt CDATA \"0.07\">", u"secret.dtd"_s);
    // The system identifier of an entity is a URI, so the path is written as an encoded file URL.
    // One row uses the plain path as well, since a loader might accept that form when it refuses
    // the other.
    const QByteArray secretUrl = QUrl::fromLocalFile(secret).toEncoded();
    const QByteArray dtdUrl = QUrl::fromLocalFile(dtd).toEncoded();
    // Drops the XML declaration, which may stand only at the very start of a document; the DOCTYPE
    // is put in front of the root instead.
    const QByteArray body = sale().mid(sale().indexOf("<CFe>"));

    QTest::addColumn<QByteArray>("document");
    QTest::newRow("external entity in a text") << "<!DOCTYPE CFe [<!ENTITY produto SYSTEM \"" + secretUrl + "\">]>" +
                                                      replaced(body, "<xProd>ITEM</xProd>", "<xProd>&produto;</xProd>");
    QTest::newRow("external entity by plain path")
        << "<!DOCTYPE CFe [<!ENTITY produto SYSTEM \"" + QFile::encodeName(secret) + "\">]>" +
               replaced(body, "<xProd>ITEM</xProd>", "<xProd>&produto;</xProd>");
    QTest::newRow("external DTD") << "<!DOCTYPE CFe SYSTEM \"" + dtdUrl + "\">" +
                                         replaced(body, " versaoDadosEnt=\"0.07\"", "");
    // The parameter entity would pull the DTD into the internal subset. Here both the attribute
    // and the product name depend on it, and all three items refer to the entity.
    QTest::newRow("external parameter entity") << "<!DOCTYPE CFe [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]>" +
                                                      replaced(replaced(body, " versaoDadosEnt=\"0.07\"", ""),
                                                               "<xProd>ITEM</xProd>", "<xProd>&produto;</xProd>");
}

void TstXmlValidation::externalReferencesAreNeverResolved()
{
    QFETCH(QByteArray, document);
    const XmlValidation::Result result =
        XmlValidation::ValidarXmlComXsd(write(document), schemaFile(u"CFeRecebido_7.xsd"_s));
    QVERIFY(result.schemaError.isEmpty());
    // Works by the opposite of the usual check: each document lacks something that only the
    // external file could supply, so an empty list would prove that the file was read.
    QVERIFY2(!result.messages.isEmpty(), "an external file was read");
    // The content must not reach the user through the wording of a reason either.
    QVERIFY2(!result.messages.join(u'\n').contains(u"TOPSECRET"_s), qPrintable(result.messages.join(u'\n')));
}

void TstXmlValidation::nothingIsFetched()
{
#ifdef Q_OS_UNIX
    // A listener on the loopback that takes every connection and closes it at once (so that a
    // fetch, if one were tried, fails instead of waiting), counting them.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // These checks may leave the slot early because the thread is not running yet. Once it has
    // started, no check may return before the join, as destroying a joinable std::thread ends the
    // program.
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so parallel runs do not collide; getsockname below
    // reads back which it was.
    address.sin_port = 0;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(listener, 8) == 0);
    socklen_t length = sizeof address;
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    // Written by one thread and read by the other, as is the counter below, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    // poll waits at most 20 ms at a time, so the loop notices the stop flag soon. A bare accept
    // would block for as long as nobody connects, which is the expected case, and the join would
    // then hang.
    std::thread server([&] {
        while (!stop) {
            pollfd pending{listener, POLLIN, 0};
            if (::poll(&pending, 1, 20) > 0) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection >= 0) {
                    ++connections;
                    ::close(connection);
                }
            }
        }
    });
    // The port is kept in network byte order and has to be converted before it is printed into the
    // address.
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));

    const QByteArray body = sale().mid(sale().indexOf("<CFe>"));
    // Four ways in which a document can name something on the network: the external DTD, a general
    // entity, a parameter entity and a schema location hint on the root.
    const QList<QByteArray> documents{
        "<!DOCTYPE CFe SYSTEM \"" + base + "/cfe.dtd\">" + body,
        "<!DOCTYPE CFe [<!ENTITY produto SYSTEM \"" + base + "/produto\">]>" +
            replaced(body, "<xProd>ITEM</xProd>", "<xProd>&produto;</xProd>"),
        "<!DOCTYPE CFe [<!ENTITY % p SYSTEM \"" + base + "/p.dtd\"> %p;]>" + body,
        replaced(body, "<CFe>",
                 "<CFe xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"" +
                     base + "/cfe.xsd\">"),
    };
    for (const QByteArray &document : documents) {
        QString error;
        // The results of both calls are left unused on purpose: this slot counts connections only,
        // and what the validator says about external references is checked in
        // externalReferencesAreNeverResolved.
        XmlValidation::IsValidXMLFile(write(document), error);
        XmlValidation::ValidarXmlComXsd(write(document), schemaFile(u"CFeRecebido_8.xsd"_s));
    }
    // Whatever was started has reached the listener by now.
    QTest::qWait(50);
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // listener closed, so the thread does not poll a closed descriptor. The counter is final once
    // the thread has ended.
    stop = true;
    server.join();
    ::close(listener);
    QCOMPARE(connections.load(), 0);
#else
    QSKIP("needs the loopback listener of a Unix-like system");
#endif
}

// The schemas of a folder of their own, where an include or an import names a file of that folder,
// one beside it, a network address or a file with an external entity.
void TstXmlValidation::schemasReadOnlyTheirFolder_data()
{
    QTest::addColumn<QByteArray>("reference"); // the xs:include or xs:import of the main schema
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("refusal"); // empty: the schema loads and the document is valid

    // A small schema that defines TCFe with a single allowed value in place of VALUE. The value
    // tells the copies apart: a document with "TOPSECRET" can be valid only if fora.xsd was read.
    const QByteArray types = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:simpleType name=\"TCFe\">"
                             "<xs:restriction base=\"xs:string\"><xs:enumeration value=\"VALUE\"/></xs:restriction>"
                             "</xs:simpleType></xs:schema>";
    // Has to come before the writes below, because write() does not create folders.
    QDir().mkpath(m_dir.filePath(u"Schemas"_s));
    write(QByteArray(types).replace("VALUE", "ok"), u"Schemas/tipos.xsd"_s);
    write(QByteArray(types).replace("VALUE", "TOPSECRET"), u"fora.xsd"_s);
    const QString secret = write("TOPSECRET", u"segredo.txt"_s);
    // Defines the same TCFe as tipos.xsd, but has a DOCTYPE whose external entity is used in the
    // documentation. The type would work without it, so the refusal is due to the DOCTYPE alone.
    write("<!DOCTYPE xs:schema [<!ENTITY x SYSTEM \"" + QUrl::fromLocalFile(secret).toEncoded() + "\">]>" +
              QByteArray(types)
                  .replace("VALUE", "ok")
                  .replace("<xs:simpleType",
                           "<xs:annotation><xs:documentation>&x;</xs:documentation></xs:annotation><xs:simpleType"),
          u"Schemas/entidade.xsd"_s);

    QTest::newRow("include of the folder")
        << QByteArray("<xs:include schemaLocation=\"tipos.xsd\"/>") << QByteArray("<CFe>ok</CFe>") << QString();
    // The document holds the value that fora.xsd allows, so following the include would make it
    // valid. The third column is a piece of the text the refusal has to contain.
    QTest::newRow("include beside the folder") << QByteArray("<xs:include schemaLocation=\"../fora.xsd\"/>")
                                               << QByteArray("<CFe>TOPSECRET</CFe>") << u"pasta Schemas"_s;
    QTest::newRow("remote include") << QByteArray("<xs:include schemaLocation=\"http://HOST/tipos.xsd\"/>")
                                    << QByteArray("<CFe>ok</CFe>") << u"rede"_s;
    // The include alone would load, as the first row shows, and the type needs nothing from
    // urn:outro. The remote import by itself has to be enough to refuse the schema.
    QTest::newRow("remote import")
        << QByteArray("<xs:import namespace=\"urn:outro\" schemaLocation=\"http://HOST/outro.xsd\"/>"
                      "<xs:include schemaLocation=\"tipos.xsd\"/>")
        << QByteArray("<CFe>ok</CFe>") << u"rede"_s;
    QTest::newRow("external entity in an included schema")
        << QByteArray("<xs:include schemaLocation=\"entidade.xsd\"/>") << QByteArray("<CFe>ok</CFe>") << u"DOCTYPE"_s;
}

void TstXmlValidation::schemasReadOnlyTheirFolder()
{
#ifdef Q_OS_UNIX
    QFETCH(QByteArray, reference);
    QFETCH(QByteArray, document);
    QFETCH(QString, refusal);
    // A listener on the loopback that counts the connections made to it and closes them.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero from the initialisation, so the system picks a free one.
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(listener, 8) == 0);
    socklen_t length = sizeof address;
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::thread server([&] {
        while (!stop) {
            pollfd pending{listener, POLLIN, 0};
            if (::poll(&pending, 1, 20) > 0) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection >= 0) {
                    ++connections;
                    ::close(connection);
                }
            }
        }
    });
    // The rows are made before the listener exists, so they carry HOST as a placeholder until its
    // port is known. Rows without it stay unchanged.
    reference.replace("HOST", "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port)));
    // Written into the Schemas folder under a fixed name, so that a relative location such as
    // tipos.xsd or ../fora.xsd is resolved from there. Each row replaces the file of the row
    // before.
    const QString schema = write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + reference +
                                     "<xs:element name=\"CFe\" type=\"TCFe\"/></xs:schema>",
                                 u"Schemas/principal.xsd"_s);
    // The result is kept and judged only after the join, because a failing check would leave the
    // slot while the thread is still running.
    const XmlValidation::Result result = XmlValidation::ValidarXmlComXsd(write(document), schema);
    QTest::qWait(50);
    stop = true;
    server.join();
    ::close(listener);

    QCOMPARE(connections.load(), 0);
    // Holds in both cases: a schema that loads finds the document valid, and with one that is
    // refused the document is not judged at all.
    QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join(u'\n')));
    if (refusal.isEmpty()) {
        QVERIFY2(result.schemaError.isEmpty(), qPrintable(result.schemaError));
    } else {
        QVERIFY2(result.schemaError.startsWith(u"Não foi possível carregar o XSD "_s + schema),
                 qPrintable(result.schemaError));
        QVERIFY2(result.schemaError.contains(refusal), qPrintable(result.schemaError));
        // The error text may name the refused file but must not quote what a file outside the
        // folder contains.
        QVERIFY(!result.schemaError.contains(u"TOPSECRET"_s));
    }
#else
    QSKIP("needs the loopback listener of a Unix-like system");
#endif
}

// --- One press of a "Validar xml" button ---------------------------------------------------------

void TstXmlValidation::schemaPaths_data()
{
    QTest::addColumn<SchemaKind>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("name");
    QTest::newRow("sale 0.08") << SchemaKind::Sale << 1 << u"CFeRecebido_8.xsd"_s;
    QTest::newRow("sale 0.07") << SchemaKind::Sale << 0 << u"CFeRecebido_7.xsd"_s;
    // No choice, -1, falls back to the 0.07 schema, the same as index 0.
    QTest::newRow("sale, no choice") << SchemaKind::Sale << -1 << u"CFeRecebido_7.xsd"_s;
    QTest::newRow("cancellation 0.08") << SchemaKind::Cancellation << 1 << u"CancRecebido_8.xsd"_s;
    QTest::newRow("cancellation 0.07") << SchemaKind::Cancellation << 0 << u"CancRecebido_7.xsd"_s;
}

void TstXmlValidation::schemaPaths()
{
    QFETCH(SchemaKind, kind);
    QFETCH(int, layout);
    QFETCH(QString, name);
    // The folder is given once with a closing slash and once without; both must lead to the same
    // path, with a single slash before Schemas.
    QCOMPARE(SchemaFiles::path(u"/opt/kovrex/"_s, kind, layout), u"/opt/kovrex/Schemas/"_s + name);
    QCOMPARE(SchemaFiles::path(u"/opt/kovrex"_s, kind, layout), u"/opt/kovrex/Schemas/"_s + name);
    // Ties the names to real files: a name that is composed correctly but has no file in the
    // schema folder fails here.
    QVERIFY2(QFile::exists(schemaFile(name)), qPrintable(name));
}

void TstXmlValidation::press_data()
{
    // A program folder with the four schemas, and one without them.
    const QString program = m_dir.filePath(u"program"_s);
    // Exists but has no Schemas folder inside, so the search for the schema fails while the
    // program folder itself is there.
    const QString bare = m_dir.filePath(u"bare"_s);
    QDir().mkpath(program + u"/Schemas"_s);
    QDir().mkpath(bare);
    for (const QString &name :
         {u"CFeRecebido_7.xsd"_s, u"CFeRecebido_8.xsd"_s, u"CancRecebido_7.xsd"_s, u"CancRecebido_8.xsd"_s}) {
        // QFile::copy does not overwrite, so a copy that is already there has to be removed first.
        QFile::remove(program + u"/Schemas/"_s + name);
        QVERIFY(QFile::copy(schemaFile(name), program + u"/Schemas/"_s + name));
    }
    const QString valid = write(sale());
    const QString valid08 = write(fullSale(true));
    // Three faulty items, so the row with reasons also shows that the memo keeps their order and
    // does not merge the two values of 51.
    const QString invalid = write(sale("51", "52", "51"));
    const QString malformed = write("<CFe><infCFe></CFe>");
    const QString cancellation = write(generatedCancellation(kKey, "", "11144477735"));
    // Only a path: no file of this name is written.
    const QString missing = m_dir.filePath(u"nao-ha.xml"_s);

    const Line p08{u"Submetendo ao XSD do layout 0.08 ..."_s, Colour::WindowText};
    const Line p07{u"Submetendo ao XSD do layout 0.07 ..."_s, Colour::WindowText};
    // The progress line has the same text in both outcomes, but takes the colour of the result:
    // the window colour when the document is valid, red when a sale is refused, green when a
    // cancellation is refused.
    const Line r08{p08.text, Colour::Red};
    const Line c08{u"Submetendo ao XSD de cancelamento do layout 0.08 ..."_s, Colour::WindowText};
    const Line c07{u"Submetendo ao XSD de cancelamento do layout 0.07 ..."_s, Colour::WindowText};
    const Line g08{c08.text, Colour::Green};

    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QList<Line>>("lines");

    // The final line depends on the page: page 4 says "Validação do XML OK.", while pages 8 and 9
    // name the kind of document.
    QTest::newRow("4 valid") << 4 << valid << 1 << false << program << true
                             << QList<Line>{p08, {u"Validação do XML OK."_s, Colour::WindowText}};
    QTest::newRow("8 valid 0.07") << 8 << valid << 0 << false << program << true
                                  << QList<Line>{p07, {u"Validação do XML do CFe OK."_s, Colour::WindowText}};
    QTest::newRow("8 valid, no layout") << 8 << valid << -1 << false << program << true
                                        << QList<Line>{p07, {u"Validação do XML do CFe OK."_s, Colour::WindowText}};
    // On page 9 checkCFe chooses between the sale schema and the cancellation schema. Pages 4 and
    // 8 use the sale schema in these rows although checkCFe is false there.
    QTest::newRow("9 sale") << 9 << valid << 1 << true << program << true
                            << QList<Line>{p08, {u"Validação do XML do CFe OK."_s, Colour::WindowText}};
    QTest::newRow("9 cancellation 0.08") << 9 << cancellation << 1 << false << program << true
                                         << QList<Line>{c08,
                                                        {u"Validação do XML do CFeCanc OK."_s, Colour::WindowText}};
    QTest::newRow("9 cancellation 0.07") << 9 << cancellation << 0 << false << program << true
                                         << QList<Line>{c07,
                                                        {u"Validação do XML do CFeCanc OK."_s, Colour::WindowText}};
    QTest::newRow("layout picks the schema: 0.08 fields, 0.08")
        << 8 << valid08 << 1 << false << program << true
        << QList<Line>{p08, {u"Validação do XML do CFe OK."_s, Colour::WindowText}};
    QTest::newRow("4 reasons") << 4 << invalid << 1 << false << program << true
                               << QList<Line>{r08,
                                              {pattern("51"), Colour::Red},
                                              {pattern("52", 2), Colour::Red},
                                              {pattern("51", 3), Colour::Red}};
    // With checkCFe off, page 9 judges the sale by the cancellation schema. The root is not the
    // one that schema describes, and both lines come in green.
    QTest::newRow("9 sale document as cancellation") << 9 << valid << 1 << false << program << true
                                                     << QList<Line>{g08,
                                                                    {u"O elemento raiz CFe não é o documento deste "
                                                                     "XSD (linha 2)."_s,
                                                                     Colour::Green}};
    // The failure text is one message with a line break in it, but the memo gets a separate line
    // for each half. The position is 19 because "<CFe><infCFe></CFe>" has 5, 8 and 6 characters.
    QTest::newRow("8 not well-formed")
        << 8 << malformed << 1 << false << program << true
        << QList<Line>{
               r08,
               {u"Código de Erro: 76 | Motivo: Opening and ending tag mismatch: infCFe line 1 and CFe"_s, Colour::Red},
               {u"Linha: 1 | Posição do Caracter: 20 | Posição no Arquivo: 19"_s, Colour::Red}};
    // When a file is not found, pages 4 and 9 leave the memo as it is and page 8 clears it. There
    // is no progress line, as no validation was started.
    QTest::newRow("4 document missing") << 4 << missing << 1 << false << program << false
                                        << QList<Line>{{u"Arquivo: "_s + missing + u" não existe."_s, Colour::Red}};
    QTest::newRow("8 document missing") << 8 << missing << 1 << false << program << true
                                        << QList<Line>{{u"Arquivo: "_s + missing + u" não existe."_s, Colour::Red}};
    QTest::newRow("9 document missing, cancellation")
        << 9 << missing << 1 << false << program << false
        << QList<Line>{{u"Arquivo: "_s + missing + u" não existe."_s, Colour::Red}};
    // The leading blank belongs to the name and is not trimmed, so the file is not found and the
    // message shows two blanks after the colon.
    QTest::newRow("8 document name with blanks is used as typed")
        << 8 << u" "_s + valid << 1 << false << program << true
        << QList<Line>{{u"Arquivo:  "_s + valid + u" não existe."_s, Colour::Red}};
    QTest::newRow("4 schema missing") << 4 << valid << 1 << false << bare << false
                                      << QList<Line>{{u"Arquivo XSD não foi encontrado."_s, Colour::Red}};
    QTest::newRow("8 schema missing") << 8 << valid << 1 << false << bare << true
                                      << QList<Line>{
                                             {u"Arquivo XSD para validação do CFe não foi encontrado."_s, Colour::Red}};
    QTest::newRow("9 schema missing, sale")
        << 9 << valid << 1 << true << bare << false
        << QList<Line>{{u"Arquivo XSD para validação do CFe não foi encontrado."_s, Colour::Red}};
    // The colour differs by what is absent: a schema for cancellations is reported in green, while
    // the missing document of a cancellation, two rows earlier in kind, is reported in red.
    QTest::newRow("9 schema missing, cancellation")
        << 9 << cancellation << 0 << false << bare << false
        << QList<Line>{{u"Arquivo XSD para validação do CFeCanc não foi encontrado."_s, Colour::Green}};
}

void TstXmlValidation::press()
{
    QFETCH(int, page);
    QFETCH(QString, file);
    QFETCH(int, layout);
    QFETCH(bool, checkCFe);
    QFETCH(QString, folder);
    QFETCH(bool, clear);
    QFETCH(QList<Line>, lines);
    const SchemaValidationPress::Outcome outcome = SchemaValidationPress::press({page, file, layout, checkCFe, folder});
    QCOMPARE(outcome.clearMemo, clear);
    QStringList shown;
    // Each line is flattened to its text and the number of its colour, for example "Outro #1", so
    // that a mismatch is printed in readable form and one comparison covers text, colour and
    // order.
    for (const Line &line : outcome.lines)
        shown.append(line.text + u" #"_s + QString::number(int(line.colour)));
    QStringList expected;
    for (const Line &line : lines)
        expected.append(line.text + u" #"_s + QString::number(int(line.colour)));
    QCOMPARE(shown, expected);
    // A schema that is not there is a line in the memo and not an error report; validatedOutcome
    // covers the case where a report is due.
    QVERIFY(outcome.errorReport.isEmpty());
}

void TstXmlValidation::validatedOutcome_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<SchemaKind>("kind");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("schemaError");
    QTest::addColumn<QStringList>("lines");

    // A made-up message, handed straight to validated() without any file. Its opening words are
    // what decides whether it is taken for the "neither valid nor invalid" judgement.
    const QString neither = u"O nó não e válido nem inválido: infCFe"_s;
    // The number after # is that of the Colour value: in these rows 0 stands with valid outcomes,
    // 1 with refused sales and 2 with refused cancellations. A change in the order of Colour would
    // break these literal texts.
    const QString progress = u"Submetendo ao XSD do layout 0.08 ... #1"_s;
    // A node judged neither valid nor invalid counts as valid on page 9 with the sale schema only.
    QTest::newRow("9 sale, neither") << 9 << SchemaKind::Sale << QStringList{neither} << QString()
                                     << QStringList{u"Submetendo ao XSD do layout 0.08 ... #0"_s,
                                                    u"Validação do XML do CFe OK. #0"_s};
    // The same message with the cancellation schema is a refusal: it is listed, and both lines are
    // green.
    QTest::newRow("9 cancellation, neither")
        << 9 << SchemaKind::Cancellation << QStringList{neither} << QString()
        << QStringList{u"Submetendo ao XSD de cancelamento do layout 0.08 ... #2"_s, neither + u" #2"_s};
    QTest::newRow("8, neither") << 8 << SchemaKind::Sale << QStringList{neither} << QString()
                                << QStringList{progress, neither + u" #1"_s};
    QTest::newRow("4, neither") << 4 << SchemaKind::Sale << QStringList{neither} << QString()
                                << QStringList{progress, neither + u" #1"_s};
    // The exception holds only when the message stands alone. With a second reason beside it the
    // sale is refused, and both are listed.
    QTest::newRow("9 sale, neither and another")
        << 9 << SchemaKind::Sale << QStringList{neither, u"Outro"_s} << QString()
        << QStringList{progress, neither + u" #1"_s, u"Outro #1"_s};
    // One leading blank is enough to lose the exception, so the words have to stand at the very
    // start of the message.
    QTest::newRow("9 sale, neither not at the start")
        << 9 << SchemaKind::Sale << QStringList{u" "_s + neither} << QString()
        << QStringList{progress, u" "_s + neither + u" #1"_s};
    // The schema cannot be loaded: the progress line stays, the error report follows.
    QTest::newRow("schema error") << 8 << SchemaKind::Sale << QStringList{} << u"Não foi possível carregar"_s
                                  << QStringList{progress};
}

void TstXmlValidation::validatedOutcome()
{
    QFETCH(int, page);
    QFETCH(SchemaKind, kind);
    QFETCH(QStringList, messages);
    QFETCH(QString, schemaError);
    QFETCH(QStringList, lines);
    // The layout is fixed at 1, so every expected progress line speaks of 0.08. Calling
    // validated() directly allows results that would be hard to bring about with real documents.
    const SchemaValidationPress::Outcome outcome =
        SchemaValidationPress::validated(page, kind, 1, XmlValidation::Result{messages, schemaError});
    // Once a validation has taken place the memo is cleared on every page tested here, even where
    // the schema could not be loaded.
    QVERIFY(outcome.clearMemo);
    QStringList shown;
    for (const Line &line : outcome.lines)
        shown.append(line.text + u" #"_s + QString::number(int(line.colour)));
    QCOMPARE(shown, lines);
    // The schema error is passed on word for word, and the report stays empty in the rows without
    // one.
    QCOMPARE(outcome.errorReport, schemaError);
}

// Supplies a main() with a core application only, so the tests run without a display. The moc file
// has to be included below because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstXmlValidation)
#include "tst_xmlvalidation.moc"
