// The device and the workbench agree: every document of the corpus (tests/corpus) sent to the
// emulator's EnviarDadosVenda or CancelarUltimaVenda gets the verdict the layout gives it. A
// document the layout refuses is refused with the rejection code of the emulator's README; one it
// accepts is emitted, unless the corpus names what the device checks beyond the layout, and the
// document the device emits is valid against the workbench's schema of that layout once its
// signature is left out.

#include "Corpus.h"
#include "SatLibrary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace sat;
using namespace Qt::StringLiterals;
using kovrex::test::CorpusRow;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A corpus document made the emulator's: the corpus's taxpayer (CNPJ 13579246000020, IE
// 111111111111) replaced by the one the device is activated for.
QByteArray forTheDevice(QByteArray document)
{
    return document.replace("<CNPJ>13579246000020</CNPJ>", QByteArray("<CNPJ>") + kTaxpayerCnpj + "</CNPJ>")
        .replace("<IE>111111111111</IE>", QByteArray("<IE>") + kTaxpayerIe + "</IE>");
}

// The layout the device reads a sale in: its versaoDadosEnt, 0.06 as 0.07; empty when it has none
// the device knows.
QString layoutOf(const QByteArray &sale)
{
    static const QRegularExpression version(QStringLiteral("versaoDadosEnt\\s*=\\s*\"([^\"]*)\""));
    const QString found = version.match(QString::fromUtf8(sale)).captured(1);
    if (found == u"0.06" || found == u"0.07")
        return QStringLiteral("0.07");
    return found == u"0.08" ? found : QString();
}

// "accepts" for an emitted document, else the rejection code of a refused one, with the answer.
QString verdict(const QByteArray &answer, const char *success, const char *refused)
{
    const QByteArrayList f = fields(answer);
    if (f.value(1) == success)
        return QStringLiteral("accepts");
    return f.value(1) == refused ? QString::fromLatin1(f.value(2)) : QString::fromLatin1(answer.left(200));
}

void collectError(void *context, xmlErrorPtr error)
{
    static_cast<QStringList *>(context)->append(QString::fromUtf8(error->message).trimmed());
}

// The reasons the workbench's schema (CFeRecebido_7/8.xsd, CancRecebido_7/8.xsd) gives for an
// emitted document without its signature; none when it is valid.
QStringList ownSchemaReasons(bool sale, const QString &layout, QByteArray emitted)
{
    const qsizetype signature = emitted.indexOf("<Signature");
    if (signature >= 0)
        emitted.remove(signature, emitted.indexOf("</Signature>") + 12 - signature);
    const QString name =
        (sale ? u"CFeRecebido_"_s : u"CancRecebido_"_s) + (layout == u"0.08" ? u"8.xsd"_s : u"7.xsd"_s);
    const QByteArray path = QFile::encodeName(QDir(QStringLiteral(KOVREX_SCHEMA_DIR)).filePath(name));
    QStringList errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    xmlDocPtr doc = xmlReadMemory(emitted.constData(), int(emitted.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr context = schema ? xmlSchemaNewValidCtxt(schema) : nullptr;
    if (!schema || !doc || !context) {
        errors << u"esquema ou documento ilegível"_s;
    } else {
        xmlSchemaSetValidStructuredErrors(context, collectError, &errors);
        if (xmlSchemaValidateDoc(context, doc) != 0 && errors.isEmpty())
            errors << u"inválido"_s;
    }
    xmlSchemaFreeValidCtxt(context);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    return errors;
}

} // namespace

class TstEmulatorCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void corpus_data();
    void corpus();

private:
    std::unique_ptr<StateFolder> m_folder;
    int m_session = 200000;
};

void TstEmulatorCorpus::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
    m_folder = std::make_unique<StateFolder>();
    QVERIFY(activateAndLink());
}

void TstEmulatorCorpus::corpus_data()
{
    QTest::addColumn<CorpusRow>("row");
    const QList<CorpusRow> rows = kovrex::test::corpusRows();
    QVERIFY(!rows.isEmpty());
    for (const CorpusRow &row : rows) {
        if (!row.device.isEmpty())
            QTest::newRow(qPrintable(row.name())) << row;
    }
}

void TstEmulatorCorpus::corpus()
{
    QFETCH(CorpusRow, row);
    // The corpus itself: a document the layout refuses is refused by the device; one it accepts
    // is refused only for a reason of the device's own.
    if (!row.valid)
        QVERIFY2(row.device != u"accepts" && row.business.isEmpty(), qPrintable(row.why));
    else
        QVERIFY2((row.device == u"accepts") == row.business.isEmpty(), qPrintable(row.why));

    const QString path = kovrex::test::corpusPath(row.file);
    if (row.fromReference())
        KOVREX_REQUIRE_REFERENCE(path);
    const QByteArray document = forTheDevice(readFile(path));
    QVERIFY2(!document.isEmpty(), qPrintable(path));
    if (row.sale) {
        const QString layout = layoutOf(document);
        QVERIFY2(layout.isEmpty() || layout == row.layout, "the device reads this sale in another layout");
        const QByteArray answer = EnviarDadosVenda(++m_session, kCode, document);
        QVERIFY2(verdict(answer, "06000", "06010") == row.device, answer.left(300).constData());
        if (row.device == u"accepts") {
            const QStringList reasons =
                ownSchemaReasons(true, row.layout, QByteArray::fromBase64(fields(answer).value(6)));
            QVERIFY2(reasons.isEmpty(), qPrintable(reasons.join(u'\n')));
        }
        return;
    }

    const QByteArray sale = forTheDevice(readFile(kovrex::test::corpusPath(row.saleFile)));
    QCOMPARE(layoutOf(sale), row.layout);
    const QByteArrayList emitted = fields(EnviarDadosVenda(++m_session, kCode, sale));
    QVERIFY2(emitted.value(1) == "06000", emitted.join('|').left(300).constData());
    const QByteArray key = emitted.value(8);
    // The key the cancellation names: the corpus's stand-in, or a reference document's own key.
    QByteArray cancellation = QByteArray(document).replace(kovrex::test::kCorpusSaleKey, key);
    if (row.fromReference())
        cancellation = QString::fromUtf8(cancellation)
                           .replace(QRegularExpression(QStringLiteral("chCanc=\"CFe[0-9]{44}\"")),
                                    QStringLiteral("chCanc=\"%1\"").arg(QString::fromLatin1(key)))
                           .toUtf8();
    const QByteArray answer = CancelarUltimaVenda(++m_session, kCode, key, cancellation);
    QVERIFY2(verdict(answer, "07000", "07007") == row.device, answer.left(300).constData());
    if (row.device == u"accepts") {
        const QStringList reasons =
            ownSchemaReasons(false, row.layout, QByteArray::fromBase64(fields(answer).value(6)));
        QVERIFY2(reasons.isEmpty(), qPrintable(reasons.join(u'\n')));
    }
}

QTEST_GUILESS_MAIN(TstEmulatorCorpus)
#include "tst_emulator_corpus.moc"
