// The cancellation document built from an emitted sale, the files the two generators write, the
// file rules of the cancellation page's edit and what the "Abrir no Browser" buttons open.

#include "TempFiles.h"

#include "documents/BrowserDocuments.h"
#include "documents/CancellationDocument.h"
#include "documents/CancellationGenerator.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "documents/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kovrex;
using namespace Qt::StringLiterals;

namespace {

// Default Id of sale() and default chCanc of expected(), so a pair built without a key argument
// belongs together.
const QByteArray kKey = "CFe35150661099008000141599000000040000011520640";
const QByteArray kSignAC = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";

// An emitted sale with the given dest group (inner XML), laid out over several lines as the
// device writes it.
QByteArray sale(const QByteArray &dest, const QByteArray &key = kKey)
{
    // The groups hold more than a cancellation takes over: cUF, the CNPJ of emit, vCFe and the
    // version attributes must not turn up in expected(). The dest argument and the key are
    // inserted as they are, so callers pass them already escaped for XML.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CFe><infCFe Id=\"" + key +
           "\" versao=\"0.08\" versaoDadosEnt=\"0.08\">\r\n"
           "<ide><cUF>35</cUF><CNPJ>16716114000172</CNPJ><signAC>" +
           kSignAC +
           "</signAC><numeroCaixa>001</numeroCaixa></ide>\r\n"
           "<emit><CNPJ>61099008000141</CNPJ></emit>\r\n<dest>" +
           dest + "</dest>\r\n<total><vCFe>12.34</vCFe></total>\r\n</infCFe></CFe>\r\n";
}

// The cancellation document of sale() with the given dest group.
QByteArray expected(const QByteArray &dest, const QByteArray &key = kKey)
{
    // Tests compare this byte for byte, so it fixes the order of the elements, the absence of line
    // breaks and the form of empty groups: <emit></emit>, not <emit/>.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"" + key +
           "\"><ide><CNPJ>16716114000172</CNPJ><signAC>" + kSignAC +
           "</signAC><numeroCaixa>001</numeroCaixa></ide><emit></emit><dest>" + dest +
           "</dest><total></total><infAdic></infAdic></infCFe></CFeCanc>";
}

// What compose() gives when no value was found. The ide fields stay as empty elements, while dest
// loses its children. Rows that need one value filled in call replace() on a copy, since replace()
// changes the array it is called on.
const QByteArray kAllEmpty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"\"><ide><CNPJ></CNPJ>"
                             "<signAC></signAC><numeroCaixa></numeroCaixa></ide><emit></emit><dest></dest><total>"
                             "</total><infAdic></infAdic></infCFe></CFeCanc>";

} // namespace

// Runs the cancellation code against a temporary folder that plays the program folder, with
// Retornos, Temp and Para_Cancelar below it. Tests lay out the files a page would find there, call
// one function and then look at both the returned value and the files on disk.
class TstCancellationDocument : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class, so what one leaves behind would be seen by the next if
    // init() did not clear it.
    QTemporaryDir m_dir;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    // Tests rely on missing parent folders being created, as with vendas/venda.xml in a folder
    // just emptied, and on getting back the full path of the file.
    QString writeFile(const QString &relative, const QByteArray &content) const
    {
        return test::writeFixture(path(relative), content);
    }
    // The "<missing>" answer keeps an unreadable file distinct from an empty one, so a comparison
    // with expected content fails visibly.
    static QByteArray readFile(const QString &p)
    {
        QFile file(p);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. QDir::System is
    // part of the filter because pipes and broken links are listed only with it, and a leftover
    // pipe named venda.xml would get in the way of later rows.
    void init()
    {
        // Every test starts with an empty program folder.
        const QStringList entries =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &e : entries) {
            // isDir() follows links, so the isSymLink() test is what makes a link to a folder be
            // removed as a link, instead of having the folder behind it emptied.
            QFileInfo info(path(e));
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
    }

    // --- The document -----------------------------------------------------------------------------

    void compose_data()
    {
        QTest::addColumn<QByteArray>("sale");
        QTest::addColumn<QByteArray>("document");

        QTest::newRow("customer CNPJ") << sale("<CNPJ>11222333000181</CNPJ>")
                                       << expected("<CNPJ>11222333000181</CNPJ>");
        QTest::newRow("customer CPF") << sale("<CPF>12345678909</CPF>") << expected("<CPF>12345678909</CPF>");
        // The order in dest comes from the cancellation document, not from the sale: here the sale
        // has CPF first and the result has CNPJ first.
        QTest::newRow("CNPJ and CPF: CNPJ first") << sale("<CPF>12345678909</CPF><CNPJ>11222333000181</CNPJ>")
                                                  << expected("<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF>");
        QTest::newRow("no customer") << sale("") << expected("");
        // Both spellings of an empty element, <CNPJ></CNPJ> and <CPF/>, count as no value.
        QTest::newRow("empty customer values are left out") << sale("<CNPJ></CNPJ><CPF/>") << expected("");
        // Missing paths give empty values; the document is still composed.
        QTest::newRow("sale without ide and dest") << QByteArray("<CFe><infCFe Id=\"CFe1\"><total/></infCFe></CFe>")
                                                   << QByteArray(kAllEmpty).replace("chCanc=\"\"", "chCanc=\"CFe1\"");
        // A missing Id does not stop compose(), which writes an empty chCanc. Turning such a file
        // away is left to CancellationGenerator, as fileWithoutKeyIsNoSaleToCancel() shows.
        QTest::newRow("infCFe without Id")
            << QByteArray("<CFe><infCFe><ide><numeroCaixa>7</numeroCaixa></ide></infCFe></CFe>")
            << QByteArray(kAllEmpty).replace("<numeroCaixa></numeroCaixa>", "<numeroCaixa>7</numeroCaixa>");
        // The infCFe here does have an Id, but below CFeCanc instead of CFe, so it is not taken as
        // a sale's key.
        QTest::newRow("another root") << QByteArray("<CFeCanc><infCFe Id=\"CFe1\"/></CFeCanc>") << kAllEmpty;
        QTest::newRow("not XML") << QByteArray("CFe35150661099008000141599000000040000011520640") << kAllEmpty;
        QTest::newRow("empty") << QByteArray() << kAllEmpty;
        // The first node matching a path is taken.
        QTest::newRow("two customers") << sale("<CNPJ>11222333000181</CNPJ><CNPJ>99</CNPJ>")
                                       << expected("<CNPJ>11222333000181</CNPJ>");
        // Reserved characters of values are escaped, so a value never adds an element.
        QTest::newRow("ampersand and less-than escaped")
            << sale("<CPF>&amp;&lt;/CPF&gt;&lt;a&gt;</CPF>") << expected("<CPF>&amp;&lt;/CPF&gt;&lt;a&gt;</CPF>");
        // The parser turns &quot; into a plain quote, which compose() has to escape again. Written
        // raw, it would end chCanc early and leave a versao attribute behind.
        QTest::newRow("quote in the key escaped")
            << sale("", "CFe1&quot; versao=&quot;9") << expected("", "CFe1&quot; versao=&quot;9");
        // The apostrophe is legal as it stands in the sale's text, yet the output has it as
        // &apos;. The escaping does not depend on how the sale spelled the character.
        QTest::newRow("apostrophe escaped") << sale("<CPF>O'Brien</CPF>") << expected("<CPF>O&apos;Brien</CPF>");
        // Values go into the system's 8-bit code page (Windows-1252).
        QTest::newRow("value outside ASCII") << sale("<CPF>\xC3\x87</CPF>") << expected("<CPF>\xC7</CPF>");
    }
    void compose()
    {
        // This variable hides the sale() function for the rest of the body, so the helper cannot
        // be called here.
        QFETCH(QByteArray, sale);
        QFETCH(QByteArray, document);

        // Two steps: readSale() collects the values from the parsed sale, and compose() builds the
        // document from those values alone.
        const QByteArray composed =
            CancellationDocument::compose(CancellationDocument::readSale(XmlDocument::parse(sale)));
        QCOMPARE(composed, document);
        // One line: no line break inside.
        QVERIFY(!composed.contains('\n') && !composed.contains('\r'));
        // The same from a file.
        QCOMPARE(CancellationDocument::compose(CancellationDocument::readSaleFile(writeFile(u"venda.xml"_s, sale))),
                 document);
    }

    // Whatever the values hold, the document parses and keeps its one infCFe with its own groups.
    void hostileValuesKeepTheStructure()
    {
        // The fields take raw, unescaped text, so these values skip the parser and meet compose()
        // directly. Each holds characters that would break the markup around it: the key would
        // close its attribute, the issuer's CNPJ its element, and "&entity;" would refer to an
        // entity nobody declared.
        CancellationDocument::SaleValues values;
        values.saleKey = "\"/><x y=\"";
        values.issuerCnpj = "</CNPJ><evil/>";
        values.signAC = "&entity;";
        values.tillNumber = "]]><![CDATA[";
        values.customerCnpj = "<CNPJ>1</CNPJ>";
        values.customerCpf = "'\"";
        const QByteArray doc = CancellationDocument::compose(values);
        const XmlDocument parsed = XmlDocument::parse(doc);
        // An unescaped value could make the whole document malformed, so this is checked before
        // the lookups. After it, each value must come back exactly as it went in.
        QVERIFY(!parsed.isEmpty());
        QCOMPARE(parsed.attribute(u"/CFeCanc/infCFe"_s, u"chCanc"_s).value_or(QString()),
                 QString::fromLatin1(values.saleKey));
        QCOMPARE(parsed.text(u"/CFeCanc/infCFe/ide/CNPJ"_s), QString::fromLatin1(values.issuerCnpj));
        QCOMPARE(parsed.text(u"/CFeCanc/infCFe/ide/signAC"_s), QString::fromLatin1(values.signAC));
        QCOMPARE(parsed.text(u"/CFeCanc/infCFe/ide/numeroCaixa"_s), QString::fromLatin1(values.tillNumber));
        QCOMPARE(parsed.text(u"/CFeCanc/infCFe/dest/CNPJ"_s), QString::fromLatin1(values.customerCnpj));
        QCOMPARE(parsed.text(u"/CFeCanc/infCFe/dest/CPF"_s), QString::fromLatin1(values.customerCpf));
        // These look at the raw bytes: escaped, the values contain &lt; instead of an opening
        // bracket, so none of the three sequences can occur.
        QVERIFY(!doc.contains("<evil") && !doc.contains("<x ") && !doc.contains("<CNPJ>1</CNPJ>"));
    }

    void fileContentEndsWithOneCrLf()
    {
        // compose() returns the document without a line end and fileContent() adds it. That is why
        // tests compare Generation::document with expected() alone, but the file on disk with
        // expected() + "\r\n".
        const QByteArray doc = CancellationDocument::compose({});
        QCOMPARE(CancellationDocument::fileContent(doc), doc + "\r\n");
    }

    // --- The generators ---------------------------------------------------------------------------

    void pageNineWritesTempFile_data()
    {
        // The rows cover the states Temp can be in: absent, so the generator has to create it,
        // present and empty, or holding a file of the target name.
        QTest::addColumn<bool>("tempExists");
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("Temp created") << false << false;
        QTest::newRow("Temp exists") << true << false;
        QTest::newRow("earlier file replaced") << true << true;
    }
    void pageNineWritesTempFile()
    {
        QFETCH(bool, tempExists);
        QFETCH(bool, earlierFile);
        if (tempExists)
            QVERIFY(QDir(m_dir.path()).mkdir(u"Temp"_s));
        // Longer content than a name clash needs is not the point; it only has to differ from the
        // new document, so that a file left unreplaced is noticed.
        if (earlierFile)
            writeFile(u"Temp/Canc_venda.xml"_s, "anterior, de outra venda com o mesmo nome\r\n");
        const QString chosen = writeFile(u"vendas/venda.xml"_s, sale("<CPF>12345678909</CPF>"));

        // Blanks around the edit's text are dropped for the file and its name.
        const CancellationGenerator::Generation g =
            CancellationGenerator::fromSale(m_dir.path(), u"  "_s + chosen + u" "_s);
        QVERIFY(g.written());
        QCOMPARE(g.fileName, u"venda.xml"_s);
        // Both sides are made absolute, so only the place counts and not how the generator joined
        // the path.
        QCOMPARE(QFileInfo(g.target).absoluteFilePath(), QFileInfo(path(u"Temp/Canc_venda.xml"_s)).absoluteFilePath());
        QCOMPARE(g.values.saleKey, kKey);
        QCOMPARE(g.document, expected("<CPF>12345678909</CPF>"));
        QCOMPARE(readFile(path(u"Temp/Canc_venda.xml"_s)), expected("<CPF>12345678909</CPF>") + "\r\n");
        // Nothing else is left in Temp (no temporary file).
        QCOMPARE(QDir(path(u"Temp"_s)).entryList(QDir::Files), QStringList{u"Canc_venda.xml"_s});
        QCOMPARE(CancellationGenerator::generatedMessage(g.fileName),
                 u"CFeCanc gerado na pasta Temp com nome: Canc_venda.xml"_s);
    }

    // A file that is no emitted sale (it cannot be read, or it has no access key): no document,
    // nothing written, an earlier generation left alone.
    void fileWithoutKeyIsNoSaleToCancel_data()
    {
        // Each kind decides what stands at venda.xml before the call. "missing" matches no branch
        // in the test, so nothing is created for it.
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << u"missing"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("not XML") << u"text"_s;
        QTest::newRow("the sale's input, no Id") << u"input"_s;
#ifdef Q_OS_UNIX
        // A pipe is never read: reading it would wait for ever.
        QTest::newRow("pipe") << u"pipe"_s;
#endif
    }
    void fileWithoutKeyIsNoSaleToCancel()
    {
        QFETCH(QString, kind);
        const QString chosen = path(u"venda.xml"_s);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(chosen));
        else if (kind == u"text"_s)
            writeFile(u"venda.xml"_s, "nada de XML");
        else if (kind == u"input"_s)
            writeFile(u"venda.xml"_s,
                      "<CFe><infCFe versao=\"0.08\"><ide><CNPJ>16716114000172</CNPJ></ide></infCFe></CFe>");
#ifdef Q_OS_UNIX
        else if (kind == u"pipe"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
#endif
        // Planted under the very name a successful run would write, so the comparison below shows
        // whether the refusal came before the target was touched.
        writeFile(u"Temp/Canc_venda.xml"_s, "anterior");
        const CancellationGenerator::Generation g = CancellationGenerator::fromSale(m_dir.path(), chosen);
        // noKey tells this outcome from a failed write: written() is false in both cases, but
        // writeFailures() finds its reason in error.
        QVERIFY(g.noKey);
        QVERIFY(!g.written());
        QVERIFY(g.document.isEmpty());
        QVERIFY(g.values.saleKey.isEmpty());
        QCOMPARE(readFile(path(u"Temp/Canc_venda.xml"_s)), QByteArray("anterior"));
        QCOMPARE(CancellationGenerator::noKeyMessage(g),
                 u"O arquivo "_s + chosen +
                     u" não é um CFe emitido: não tem chave de acesso (o Id de infCFe). Nenhum CFeCanc foi gerado."_s);
    }

    void pageEightReadsSavedSale()
    {
        // fromSavedSale() looks for Retornos/Resp_ plus the file name, so /algures/vendas need not
        // exist: "venda.xml" alone leads to Resp_venda.xml.
        writeFile(u"Retornos/Resp_venda.xml"_s, sale("<CNPJ>11222333000181</CNPJ>"));
        // The edit names the file that was sent, in any folder; only its name counts.
        const CancellationGenerator::Generation g =
            CancellationGenerator::fromSavedSale(m_dir.path(), u"/algures/vendas/venda.xml"_s);
        QVERIFY(g.written());
        QCOMPARE(g.fileName, u"venda.xml"_s);
        QCOMPARE(readFile(path(u"Para_Cancelar/C_venda.xml"_s)), expected("<CNPJ>11222333000181</CNPJ>") + "\r\n");
        QCOMPARE(CancellationGenerator::toCancelMessage(g.fileName),
                 u"XML para cancelamento gerado na pasta Para_Cancelar com nome: C_venda.xml"_s);
        // The two generators have separate targets. This one writes to Para_Cancelar and must not
        // create Temp on the way.
        QVERIFY(!QFileInfo::exists(path(u"Temp"_s)));
    }

    // A symbolic link already standing as Para_Cancelar/C_ + name is replaced by the new file;
    // the file it pointed to, outside the program's folders, is not touched.
    void pageEightReplacesALinkNotItsTarget()
    {
        // A second temporary folder, so the link's target lies outside the one that stands for the
        // program folder.
        QTemporaryDir elsewhere;
        const QString outside = test::writeFixture(elsewhere.filePath(u"important.txt"_s), "not the program's");
        writeFile(u"Retornos/Resp_venda.xml"_s, sale(""));
        QVERIFY(QDir().mkpath(path(u"Para_Cancelar"_s)));
        QVERIFY(QFile::link(outside, path(u"Para_Cancelar/C_venda.xml"_s)));
        const CancellationGenerator::Generation g = CancellationGenerator::fromSavedSale(m_dir.path(), u"venda.xml"_s);
        QVERIFY(g.written());
        // Opening the link for writing would have changed this file. Its unchanged content shows
        // that the name was replaced, not written through.
        QCOMPARE(readFile(outside), QByteArray("not the program's"));
        const QFileInfo written(path(u"Para_Cancelar/C_venda.xml"_s));
        // isFile() follows links and would be true for the old link as well, so isSymLink() has to
        // be asked separately.
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(readFile(written.filePath()), expected("") + "\r\n");
    }

    // The folder cannot be created or the file cannot be written: the system's error, and an
    // earlier file of that name stays whole.
    void writeFailures_data()
    {
        // A trailing slash marks a blocker to be created as a folder; without it a plain file is
        // written. The first row prevents the folder from being made, the second prevents the file
        // from taking its name.
        QTest::addColumn<QString>("blocker"); // what stands in the way
        QTest::newRow("Para_Cancelar is a file") << u"Para_Cancelar"_s;
        QTest::newRow("the target is a folder") << u"Para_Cancelar/C_venda.xml/"_s;
    }
    void writeFailures()
    {
        QFETCH(QString, blocker);
        if (blocker.endsWith(u'/'))
            QVERIFY(QDir().mkpath(path(blocker)));
        else
            writeFile(blocker, "um arquivo");
        writeFile(u"Retornos/Resp_venda.xml"_s, sale(""));
        const CancellationGenerator::Generation g = CancellationGenerator::fromSavedSale(m_dir.path(), u"venda.xml"_s);
        QVERIFY(!g.written());
        // The code and message are read through error, which has to be set whenever a write
        // failed.
        QVERIFY(g.error->code() != 0);
        QVERIFY(!g.error->message().isEmpty());
        // The document is composed before anything is written, so the caller still gets it in full
        // although no file came of it.
        QCOMPARE(g.document, expected(""));
        if (!blocker.endsWith(u'/'))
            QCOMPARE(readFile(path(blocker)), QByteArray("um arquivo"));
        else
            QVERIFY(QFileInfo(path(blocker)).isDir());
    }

    // --- EdtXml_9Change ----------------------------------------------------------------------------

    void xmlEditChanged_data()
    {
        // The first three columns are the input: whether the sale exists, what follows its path in
        // the edit and whether the CFe box is ticked. The other four are the expected button
        // states and whether an earlier generated file survives.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("suffix"); // appended to the path in the edit
        QTest::addColumn<bool>("checkCFe");
        QTest::addColumn<bool>("validateAndBrowse");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<bool>("hideKey");
        QTest::addColumn<bool>("generatedKept");

        // Only a ticked box together with an existing file enables generating, and only then is
        // the earlier Canc_venda.xml removed. Unticked, the same file can still be validated and
        // browsed, but the key is hidden and the generated file stays.
        QTest::newRow("ticked, sale exists") << true << QString() << true << true << true << false << false;
        QTest::newRow("unticked, file exists") << true << QString() << false << true << false << true << true;
        QTest::newRow("ticked, no file") << false << QString() << true << false << false << false << true;
        QTest::newRow("unticked, no file") << false << QString() << false << false << false << false << true;
        // The existence test takes the text as it stands.
        QTest::newRow("ticked, trailing blank") << true << u" "_s << true << false << false << false << true;
    }
    void xmlEditChanged()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, suffix);
        QFETCH(bool, checkCFe);
        QFETCH(bool, validateAndBrowse);
        QFETCH(bool, generate);
        QFETCH(bool, hideKey);
        QFETCH(bool, generatedKept);

        // Without the file only its path is built, so the edit names something that does not
        // exist.
        const QString chosen = fileExists ? writeFile(u"vendas/venda.xml"_s, sale("")) : path(u"vendas/venda.xml"_s);
        // Written before the call under the name derived from the chosen file, Canc_ plus
        // venda.xml, so that its removal or survival can be seen afterwards.
        const QString generated = writeFile(u"Temp/Canc_venda.xml"_s, "gerado antes\r\n");
        const CancellationGenerator::EditButtons b =
            CancellationGenerator::xmlEditChanged(m_dir.path(), chosen + suffix, checkCFe);
        QCOMPARE(b.validateAndBrowse, validateAndBrowse);
        QCOMPARE(b.generate, generate);
        // No column is needed for this one: in every row the button for the generated file ends up
        // disabled.
        QCOMPARE(b.browseGenerated, false);
        QCOMPARE(b.hideKey, hideKey);
        QCOMPARE(QFileInfo::exists(generated), generatedKept);
    }

    // --- "Abrir no Browser" ------------------------------------------------------------------------

    void browserDocuments_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file"); // below the program folder
        // This button takes no edit text and opens a fixed name. The others derive theirs from the
        // edit: vendas/venda.xml becomes Resp_venda.xml, Canc_venda.xml or RespCanc_venda.xml, or
        // is opened itself.
        QTest::newRow("BtnBrowser") << u"BtnBrowser"_s << u"Retornos/Resp_CFeFimAFim.xml"_s;
        QTest::newRow("BtnNaveg_8") << u"BtnNaveg_8"_s << u"Retornos/Resp_venda.xml"_s;
        QTest::newRow("BtnBrowserCanc_9") << u"BtnBrowserCanc_9"_s << u"Temp/Canc_venda.xml"_s;
        QTest::newRow("BtnNaveg_9") << u"BtnNaveg_9"_s << u"Retornos/RespCanc_venda.xml"_s;
        QTest::newRow("BtnBrowser_8") << u"BtnBrowser_8"_s << u"vendas/venda.xml"_s;
    }
    void browserDocuments()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        // The blanks around the path must be dropped by each function that takes the edit, since
        // the result is compared with a path that has none.
        const QString edit = u" "_s + path(u"vendas/venda.xml"_s) + u" "_s;
        // A lambda, because the same lookup is repeated as the disk changes: with nothing there,
        // with a folder of that name and with the real file.
        auto open = [&]() -> std::optional<QString> {
            if (button == u"BtnBrowser"_s)
                return BrowserDocuments::endToEndAnswer(m_dir.path());
            if (button == u"BtnNaveg_8"_s)
                return BrowserDocuments::savedSale(m_dir.path(), edit);
            if (button == u"BtnBrowserCanc_9"_s)
                return BrowserDocuments::generatedCancellation(m_dir.path(), edit);
            if (button == u"BtnNaveg_9"_s)
                return BrowserDocuments::savedCancellation(m_dir.path(), edit);
            return BrowserDocuments::chosenFile(edit);
        };
        // Missing: nothing to open; a folder of that name is no file either.
        QVERIFY(!open());
        QVERIFY(QDir().mkpath(path(file)));
        QVERIFY(!open());
        // The folder has to go before the file can be written under the same name.
        QVERIFY(QDir(path(file)).removeRecursively());
        writeFile(file, "<x/>");
        QCOMPARE(open().value_or(QString()), path(file));
    }

    void existsTakesThePathAsGiven()
    {
        // DocumentFile::exists() does no trimming, unlike the BrowserDocuments functions above, so
        // a caller that wants blanks ignored must remove them first. A folder and an empty path
        // both count as not existing.
        const QString p = writeFile(u"venda.xml"_s, "<x/>");
        QVERIFY(DocumentFile::exists(p));
        QVERIFY(!DocumentFile::exists(p + u" "_s));
        QVERIFY(!DocumentFile::exists(m_dir.path()));
        QVERIFY(!DocumentFile::exists(QString()));
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc output
// is included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TstCancellationDocument)
#include "tst_cancellationdocument.moc"
