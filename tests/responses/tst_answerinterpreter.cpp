/*
 * Tests how the bar-separated answers of a SAT device become memo text, message boxes, files in
 * the Retornos folder and result flags. A test joins byte fields into an answer, hands it to an
 * AnswerInterpreter that works on recording doubles, and compares what they recorded with blocks
 * rebuilt from the same fields. Field numbers count from zero: 0 is the session, 1 the code that
 * decides whether more than the raw answer is shown. The tests share one temporary program folder,
 * and init deletes its Retornos folder before each run, so a test that needs an earlier file
 * writes it itself. Sample documents, their line lists and their saved bytes must be changed
 * together.
 */
#include "DiskConditions.h"
#include "RecordingDialogs.h"
#include "RecordingMemo.h"
#include "TempFiles.h"
#include "responses/AnswerInterpreter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace kovrex;

namespace {

// The titles are spelled out instead of built, so a changed accent, word or dash count in the
// shown text fails the comparison. Their lengths differ, and the closing dash lines have lengths
// of their own.
const QString kSaleInfo = QStringLiteral("---- Informações do CFe emitido ----------------------");
const QString kSaleBase64 = QStringLiteral("---- XML do CFe emitido em BASE64 -------------------");
const QString kSaleXml = QStringLiteral("---- XML do CFe emitido -----------------------------");
const QString kCancInfo = QStringLiteral("---- Informações do CFeCanc emitido ------------------");
const QString kCancBase64 = QStringLiteral("---- XML do CFeCanc emitido em BASE64 ----------------");
const QString kCancXml = QStringLiteral("---- XML do CFeCanc emitido --------------------------");
const QString kEndToEnd = QStringLiteral("---- CFe de retorno ----------------------------------");
const QString kStatus = QStringLiteral("---- Status ----------------------------------");
const QString kLog = QStringLiteral("---- Log Decodificado --------------------------------");

// The first line of the report of a failed save.
QString notSaved(QStringView what, QStringView name)
{
    // Both values go into one arg call, which fills %1 and %2 in a single pass, so a percent sign
    // inside the first value cannot be taken for a place marker.
    return QStringLiteral("Não foi possível salvar %1 na pasta Retornos com nome: %2").arg(what, name);
}

QString dashes(int n)
{
    // The closing rules differ in length from block to block (46, 53, 54 and 56 dashes), so each
    // caller states its own number.
    return QString(n, QLatin1Char('-'));
}

// An emitted sale as the device returns it: LF line ends, UTF-8 with accented letters.
const QByteArray kSaleXmlBytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<CFe><infCFe Id=\"CFe35260131415926000171590000000010000012345678\">\n"
                                 "<emit><xNome>Padaria São João</xNome></emit>\n"
                                 "<det nItem=\"1\"><prod><xProd>Pão de açúcar</xProd></prod></det>\n"
                                 "</infCFe></CFe>";
// The sale document as the memo shows it, split at its LF line ends. These five lines follow the
// 14 that saleBlocks puts before them, and one dash line closes the block: 14 + 5 + 1 = 20.
const QStringList kSaleXmlLines{
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
    QStringLiteral("<CFe><infCFe Id=\"CFe35260131415926000171590000000010000012345678\">"),
    QStringLiteral("<emit><xNome>Padaria São João</xNome></emit>"),
    QStringLiteral("<det nItem=\"1\"><prod><xProd>Pão de açúcar</xProd></prod></det>"),
    QStringLiteral("</infCFe></CFe>"),
};
// The same document as it must lie on disk: each LF has become CR LF, and the last line, which
// came without a line end, has gained one. The accented letters are written as UTF-8 bytes. The
// literal is split before "car" because a hex escape takes in all hex digits that follow, so \xBA
// would otherwise swallow the "ca".
const QByteArray kSaleSaved = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<CFe><infCFe Id=\"CFe35260131415926000171590000000010000012345678\">\r\n"
                              "<emit><xNome>Padaria S\xC3\xA3o Jo\xC3\xA3o</xNome></emit>\r\n"
                              "<det nItem=\"1\"><prod><xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
                              "car</xProd></prod></det>\r\n"
                              "</infCFe></CFe>\r\n";

// This document already has CR LF line ends, the last line included. The cancellation tests expect
// the file to equal these bytes, which shows that existing CR LF pairs are not doubled and no
// further line end is added.
const QByteArray kCancXmlBytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<CFeCanc><infCFe chCanc=\"CFe35260131415926000171590000000010000012345678\">"
                                 "</infCFe></CFeCanc>\r\n";

QByteArray join(const QList<QByteArray> &fields)
{
    // Builds the answer with a bar between fields and none at the ends, so n fields give n - 1
    // bars. An empty field leaves two bars side by side and keeps its position: "1", "", "x"
    // becomes "1||x".
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Tests the index and not whether the output is empty, so an empty first field still gets
        // its bar: saleOtherCode_data relies on this for its answer "|06000|...".
        if (i)
            out += '|';
        out += fields[i];
    }
    return out;
}

QList<QByteArray> saleFields(const QByteArray &code = "06000")
{
    // A complete sale answer has 12 fields, 0 to 11. Field 1 is the code, which tests replace to
    // leave the accepted path; field 6 is the document in base64; fields 7 to 11 fill the
    // information block in that order. Base64 has no bar in its alphabet, so the document cannot
    // upset the split.
    return {"123456",
            code,
            "0000",
            "Emitido com sucesso + conteúdo notas.",
            "",
            "",
            kSaleXmlBytes.toBase64(),
            "20260105101530",
            "CFe35260131415926000171590000000010000012345678",
            "654.32",
            "16716114000172",
            "Q1JTSUdOQVRVUkU="};
}

QList<QByteArray> cancellationFields()
{
    // Same layout as a sale, but with code 07000. Field 3 matters here, since the cancellation
    // shows it in a message box. Removing field 10 gives the 11-field form, in which the signature
    // moves from position 11 to 10.
    return {"123457",
            "07000",
            "0000",
            "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.",
            "",
            "",
            kCancXmlBytes.toBase64(),
            "20260105103000",
            "CFe35260131415926000171590000000020000012345671",
            "654.32",
            "16716114000172",
            "U0lHQ0FOQw=="};
}

QStringList saleBlocks(const QList<QByteArray> &f)
{
    // Expected lines after the response text, rebuilt from the fields the answer was made of. The
    // order counts: saleMissingFields cuts this list after the blank line, the title and some of
    // the information lines, so a line inserted near the top shifts its expectations.
    QStringList lines{QString(),
                      kSaleInfo,
                      QStringLiteral("Data_Hora da emissão: ") + QString::fromUtf8(f[7]),
                      QStringLiteral("Chave de Consulta: ") + QString::fromUtf8(f[8]),
                      QStringLiteral("Total da CFe: ") + QString::fromUtf8(f[9]),
                      QStringLiteral("CPF_CNPJ do Cliente: ") + QString::fromUtf8(f[10]),
                      QStringLiteral("Assinatura QRCODE: ") + QString::fromUtf8(f[11]),
                      dashes(54),
                      QString(),
                      kSaleBase64,
                      QString::fromLatin1(f[6]),
                      dashes(53),
                      QString(),
                      kSaleXml};
    // The document lines come from the constant and not from field 6, so the result is right only
    // for fields that still carry kSaleXmlBytes.
    lines += kSaleXmlLines;
    lines << dashes(53);
    return lines;
}

QStringList cancellationBlocks(const QList<QByteArray> &f, bool elevenFields)
{
    // The first three information lines have the same field positions in both forms of the answer;
    // only what follows field 9 depends on the number of fields.
    QStringList lines{QString(), kCancInfo, QStringLiteral("Data_Hora da emissão: ") + QString::fromUtf8(f[7]),
                      QStringLiteral("Chave de Consulta: ") + QString::fromUtf8(f[8]),
                      QStringLiteral("Total da CFe: ") + QString::fromUtf8(f[9])};
    // With 11 fields the customer label is still shown, with nothing after it, and field 10 is the
    // signature. Reading by the 12-field positions would show the signature as the customer's
    // number and then look for a field 11 that does not exist.
    if (elevenFields)
        lines << QStringLiteral("CPF_CNPJ do Cliente: ")
              << QStringLiteral("Assinatura QRCODE: ") + QString::fromUtf8(f[10]);
    else
        lines << QStringLiteral("CPF_CNPJ do Cliente: ") + QString::fromUtf8(f[10])
              << QStringLiteral("Assinatura QRCODE: ") + QString::fromUtf8(f[11]);
    // The closing rules here are 54, 54 and 56 dashes, unlike the 54, 53 and 53 of a sale, so the
    // two block builders cannot share them.
    lines << dashes(54) << QString() << kCancBase64 << QString::fromLatin1(f[6]) << dashes(54) << QString() << kCancXml
          << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral(
                 "<CFeCanc><infCFe chCanc=\"CFe35260131415926000171590000000010000012345678\"></infCFe></CFeCanc>")
          << dashes(56);
    return lines;
}

QList<QByteArray> statusFields()
{
    // A complete status answer has 28 fields. Fields 5 to 27 are the 23 values shown with a label,
    // and field 27 is a number that is shown as a word. Tests shorten, extend or alter a copy of
    // this list.
    return {"123458",
            "10000",
            "Resposta com sucesso.",
            "",
            "",
            "900004019",
            "DHCP",
            "192.168.0.20",
            "00:1A:2B:3C:4D:5E",
            "255.255.255.0",
            "192.168.0.1",
            "8.8.8.8",
            "8.8.4.4",
            "CONECTADO",
            "ALTO",
            "2 GB",
            "12 MB",
            "20260105101530",
            "01.05.00",
            "00.08",
            "000123",
            "35260131415926000171590000000010000012345678",
            "35260131415926000171590000000010000012345678",
            "20260105101530",
            "20260105090000",
            "20250101",
            "20300101",
            "0"};
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker instead of empty bytes. Some tests expect an
    // empty file to have been saved, and without the marker they would also pass when no file was
    // written.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Callers pass paths below Retornos although init has just removed that folder, so the fixture
    // helper has to provide the parent folders as well as the file.
    test::writeFixture(path, bytes);
}

// A memo that keeps only sizes, for answers of many megabytes.
class SizeMemo : public ResponseMemo
{
public:
    // Replaces what was counted before, as setting a memo's text replaces its content, and drops
    // the tail kept from an earlier batch.
    void setText(const QString &text) override
    {
        total = text.size();
        lastLines.clear();
    }
    // Counts one character more than the batch holds, for the line break that separates it from
    // the text already there.
    void appendLines(const QString &lines) override
    {
        total += lines.size() + 1;
        ++batches;
        // Only the last 4096 characters are split, since a list of millions of lines would cost
        // more than the code under test. The cut may fall inside a line, so the first entry of
        // lastLines can be a fragment; tests count from the end.
        const qsizetype from = lines.size() > 4096 ? lines.size() - 4096 : 0;
        lastLines = lines.sliced(from).split(QLatin1Char('\n'));
    }
    qsizetype total = 0;
    int batches = 0;
    QStringList lastLines;
};

} // namespace

// Qt Test runs a slot whose name ends in _data first and then calls the slot of the same name once
// for each row. A failed check returns from the function it stands in, so statements after it,
// clean-up included, are skipped.
class TstAnswerInterpreter : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run and is deleted with the test object. What a test leaves
    // outside Retornos stays visible to later tests, because init clears only that folder.
    QTemporaryDir m_program;
    // The path handed to the interpreter ends in a slash, while the other helpers build paths with
    // filePath, which adds the separator itself.
    QString programFolder() const { return m_program.path() + QLatin1Char('/'); }
    QString returns(const QString &name) const { return m_program.filePath(QStringLiteral("Retornos/") + name); }

private Q_SLOTS:
    // Runs before each test and each data row. It removes a folder only: where a plain file named
    // Retornos stands, nothing is deleted, which is why saleSaveFails removes that file itself.
    void init() { QDir(m_program.filePath(QStringLiteral("Retornos"))).removeRecursively(); }

    void sale()
    {
        RecordingMemo memo;
        RecordingDialogs dialogs;
        // Starts at -1, a value no line count can have, so the later comparison also fails if no
        // message was shown.
        qsizetype linesAtMessage = -1;
        // Notes how many lines the memo holds at the moment the message appears. Comparing that
        // with the final count proves the order of the two, which the recorded texts alone could
        // not.
        dialogs.onMessage = [&](const QString &) { linesAtMessage = memo.lines.size(); };
        const QList<QByteArray> fields = saleFields();
        const QByteArray answer = join(fields);
        AnswerInterpreter interpreter(memo, dialogs, programFolder());

        // The file name comes from the path of the sale: blanks around it and the folders are
        // dropped and Resp_ is put before the rest, so this path gives Resp_venda.xml.
        const InterpretationResult result = interpreter.sale(answer, QStringLiteral(" /home/op/vendas/venda.xml "));

        QCOMPARE(memo.lines, QStringList{QString::fromUtf8(answer)} + saleBlocks(fields));
        QCOMPARE(memo.appendCount, 1); // the three blocks in one batch
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), kSaleSaved);
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml")});
        QCOMPARE(linesAtMessage, memo.lines.size()); // the message comes after the blocks
        QVERIFY(result.codeMatched);
        QVERIFY(result.resultButtonsEnabled);
        QCOMPARE(result.savedFile, returns(QStringLiteral("Resp_venda.xml")));
        QVERIFY(!result.scrollToEnd);
    }

    void saleReplacesEarlierFile()
    {
        // The earlier content is there to be replaced whole. The comparison with kSaleSaved would
        // reveal remains of it behind the new document.
        writeFile(returns(QStringLiteral("Resp_venda.xml")), "older and much longer content than the new one\r\n");
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter(memo, dialogs, programFolder()).sale(join(saleFields()), QStringLiteral("venda.xml"));
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), kSaleSaved);
        // Lists the folder after the save, so a working file left beside the result would appear
        // as a second entry.
        const QStringList left = QDir(m_program.filePath(QStringLiteral("Retornos"))).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QStringLiteral("Resp_venda.xml")}); // no temporary file left behind
    }

    void saleOtherCode_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The code must match exactly. The rows cover a neighbouring code, a trailing blank, a
        // missing digit and surrounding quotes, which neither trimming nor a numeric comparison
        // may turn into 06000.
        QTest::newRow("rejected") << join(saleFields("06001"));
        QTest::newRow("code and blank") << join(saleFields("06000 "));
        QTest::newRow("four digits") << join(saleFields("0600"));
        QList<QByteArray> noSession = saleFields();
        // The answer then starts with the bar. Had the empty first piece been skipped, the code
        // would move to position 0 and field 2 would be read as the code; the expected outcome is
        // that the sale does not match.
        noSession[0].clear(); // "|06000|...": piece 1 is field 2
        QTest::newRow("leading bar") << join(noSession);
        QTest::newRow("quoted code") << join(saleFields("\"06000\""));
        QTest::newRow("error answer") << QByteArray("123456|06001|0000|Código de ativação inválido.||");
        QTest::newRow("only session") << QByteArray("123456");
        QTest::newRow("empty") << QByteArray();
        // A null array and an empty one count as the same answer: in both cases the expected memo
        // is a single empty line.
        QTest::newRow("null") << QByteArray(nullptr);
    }
    void saleOtherCode()
    {
        QFETCH(QByteArray, answer);
        // An earlier answer of the same name is put in place first, so the test can show that a
        // refused sale neither overwrites nor deletes it.
        writeFile(returns(QStringLiteral("Resp_venda.xml")), "earlier");
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).sale(answer, QStringLiteral("venda.xml"));
        QCOMPARE(memo.lines, QStringList{QString::fromUtf8(answer)});
        QCOMPARE(memo.appendCount, 0);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.resultButtonsEnabled);
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), QByteArray("earlier"));
    }

    // A sale answer that lacks fields shows the lines up to the first missing one.
    void saleMissingFields_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("infoLines");
        // The information block needs fields 7 to 11. With 11 fields the last index is 10, so the
        // four lines for 7, 8, 9 and 10 appear and the signature line does not. With 8 fields only
        // field 7 is left, which gives one line.
        QTest::newRow("11 fields") << 11 << 4;
        QTest::newRow("10 fields") << 10 << 3;
        QTest::newRow("8 fields") << 8 << 1;
        // Field 6, the document, is present in this row, yet the base64 block is not expected:
        // output stops at the missing field 7, which comes earlier on screen.
        QTest::newRow("7 fields") << 7 << 0;
        QTest::newRow("2 fields") << 2 << 0;
    }
    void saleMissingFields()
    {
        QFETCH(int, count);
        QFETCH(int, infoLines);
        const QList<QByteArray> fields = saleFields().first(count);
        const QByteArray answer = join(fields);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).sale(answer, QStringLiteral("venda.xml"));
        // The 2 stands for the blank line and the title, which appear even when no information
        // line follows. For 10 fields the expected list is the response text and 2 + 3 = 5 lines.
        const QStringList expected =
            QStringList{QString::fromUtf8(answer)} + saleBlocks(saleFields()).first(2 + infoLines);
        QCOMPARE(memo.lines, expected);
        if (count == 11)
            QCOMPARE(memo.lines.last(), QStringLiteral("CPF_CNPJ do Cliente: 16716114000172"));
        // Stopping early also means no message, no buttons and no file, although field 6 may hold
        // a complete document.
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.resultButtonsEnabled);
        QVERIFY(!QFile::exists(returns(QStringLiteral("Resp_venda.xml"))));
    }

    void saleEmptyDocument()
    {
        QList<QByteArray> fields = saleFields();
        fields[6].clear();
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).sale(join(fields), QStringLiteral("venda.xml"));
        // Looks at the last seven lines. The base64 block keeps an empty line for the empty field,
        // while the XML block has no line between its title and its rule.
        QCOMPARE(memo.lines.mid(memo.lines.size() - 7),
                 (QStringList{QString(), kSaleBase64, QString(), dashes(53), QString(), kSaleXml, dashes(53)}));
        // An empty document gives an empty file, not one with a lone CR LF. It counts as saved,
        // with its message and with the buttons enabled.
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), QByteArray());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(result.resultButtonsEnabled);
    }

    void saleBase64WithLineBreaks()
    {
        QList<QByteArray> fields = saleFields();
        QByteArray b64 = kSaleXmlBytes.toBase64();
        // Puts a blank and a tab after each 64 characters of base64. The step is 66 because the
        // two inserted characters push the rest along: the first pair goes to 64, the next to 64 +
        // 2 + 64 = 130. The size is read again on each pass since the array grows.
        for (qsizetype i = 64; i < b64.size(); i += 66)
            b64.insert(i, " \t");
        fields[6] = b64;
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter(memo, dialogs, programFolder()).sale(join(fields), QStringLiteral("venda.xml"));
        // The file must equal the one from unbroken base64, so the inserted characters may neither
        // end the decoding nor leave bytes in the document.
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), kSaleSaved);
    }

    void saleInvalidUtf8()
    {
        QList<QByteArray> fields = saleFields();
        // The byte 0xFF cannot occur in UTF-8. In field 6 below, 0xC3 announces a second byte, but
        // an opening bracket follows, so that sequence is broken too.
        fields[9] = "65\xFF.32";
        fields[6] = QByteArray("<a>\xC3(</a>").toBase64();
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter(memo, dialogs, programFolder()).sale(join(fields), QStringLiteral("venda.xml"));
        // On screen each broken byte becomes one replacement character and the text after it is
        // kept, the bracket behind 0xC3 included.
        QVERIFY(memo.lines.contains(QStringLiteral("Total da CFe: 65\uFFFD.32")));
        QVERIFY(memo.lines.contains(QStringLiteral("<a>\uFFFD(</a>")));
        // The file gets the decoded bytes as they came, with only the line end added. Had it been
        // written from the text on screen, 0xC3 would have been saved as the replacement
        // character.
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), QByteArray("<a>\xC3(</a>\r\n"));
    }

    // The blocks stay on screen, the failed save is reported instead of the saved message and the
    // buttons stay disabled.
    void saleSaveFails_data()
    {
        QTest::addColumn<QString>("obstacle");
        // The first row puts a plain file where the folder should be. The second creates a file x
        // below Resp_venda.xml, which makes a folder of the name the save wants to use.
        QTest::newRow("Retornos is a file") << QStringLiteral("Retornos");
        QTest::newRow("target is a folder") << QStringLiteral("Retornos/Resp_venda.xml/x");
    }
    void saleSaveFails()
    {
        QFETCH(QString, obstacle);
        // Clears a plain file that an earlier row may have left, since init does not remove it and
        // a failed check skips the removal at the end of this test.
        QFile::remove(m_program.filePath(QStringLiteral("Retornos")));
        writeFile(m_program.filePath(obstacle), "in the way");
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).sale(join(saleFields()), QStringLiteral("venda.xml"));
        // The full set of blocks is expected although the save fails: what is shown does not
        // depend on the file.
        QCOMPARE(memo.lines.size(), 1 + saleBlocks(saleFields()).size());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].startsWith(notSaved(u"o CFe de retorno", u"Resp_venda.xml")),
                 qPrintable(dialogs.messages[0]));
        QVERIFY(!result.resultButtonsEnabled);
        QVERIFY(result.savedFile.isEmpty());
        QCOMPARE(readFile(m_program.filePath(obstacle)), QByteArray("in the way"));
        // Removes the plain file of the first row, so that later tests can have a folder of that
        // name. In the second row Retornos is a folder, which this call leaves for init to delete.
        QFile::remove(m_program.filePath(QStringLiteral("Retornos")));
    }

    // A disk that fills up during the save: the answer's file is not replaced, and the report
    // says what failed, why, and that the earlier file is intact, for a document the write
    // buffer holds whole and for one that is cut half-way.
    void saleOnFullDisk_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("size");
        QTest::newRow("nothing fits") << 0 << 5000;
        // The save needs 16383 bytes but may write only 8192, so it fails after part of the
        // document has gone out. In the row before, not a single byte fits.
        QTest::newRow("half of it fits") << 8192 << 16383;
    }
    void saleOnFullDisk()
    {
        QFETCH(int, room);
        QFETCH(int, size);
        writeFile(returns(QStringLiteral("Resp_venda.xml")), "earlier sale");
        QList<QByteArray> fields = saleFields();
        // The size is that of the saved file, so the two bytes of CR LF are taken off first: 16381
        // letters and the line end make 16383 bytes.
        fields[6] = QByteArray(size - 2, 'x').toBase64(); // saved with CR LF after its one line
        RecordingMemo memo;
        RecordingDialogs dialogs;
        // Declared before the block because the limit is to hold for the save alone, while the
        // result is checked after it.
        InterpretationResult result;
        {
            // The earlier file is written before this point, as the limit would hit the test's own
            // writes too.
            test::FileSizeLimit limit(static_cast<unsigned long>(room));
            if (!limit.active())
                QSKIP("the file-size limit cannot be set");
            result = AnswerInterpreter(memo, dialogs, programFolder()).sale(join(fields), QStringLiteral("venda.xml"));
        }
        // The whole report is compared. Writing past a file-size limit gives the error EFBIG,
        // which is expected here with the wording for a full disk. The arg calls belong to the
        // second literal only, since a member call binds tighter than the plus sign, so the first
        // line is left untouched by them.
        QCOMPARE(dialogs.messages,
                 QStringList{notSaved(u"o CFe de retorno", u"Resp_venda.xml") +
                             QStringLiteral("\nErro do sistema. Código: %1.\nNão há espaço suficiente no disco.\n"
                                            "Nenhum arquivo foi substituído: um arquivo anterior com esse nome "
                                            "continua intacto.\nO equipamento SAT respondeu com sucesso: o documento "
                                            "foi emitido, mas não está salvo na pasta %2.")
                                 .arg(EFBIG)
                                 .arg(QDir::toNativeSeparators(m_program.filePath(QStringLiteral("Retornos"))))});
        QVERIFY(result.saveFailed);
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), QByteArray("earlier sale"));
        // Hidden files are listed as well, so a half-written working file under a dotted name
        // would be noticed.
        QCOMPARE(QDir(m_program.filePath(QStringLiteral("Retornos"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Resp_venda.xml")});
        QVERIFY(!result.resultButtonsEnabled);
        QVERIFY(result.savedFile.isEmpty());
        // The response text and the three blocks are on screen, the document one line.
        QCOMPARE(memo.lines.size(), 1 + 14 + 1 + 1);
    }

    // The end-to-end test and the cancellation name their own document.
    void otherSavesOnFullDisk()
    {
        RecordingMemo memo;
        RecordingDialogs dialogs;
        {
            // A limit of 0 makes both saves fail. The two calls share one memo and one dialog
            // recorder, so their messages stand in one list in the order of the calls.
            test::FileSizeLimit limit(0);
            if (!limit.active())
                QSKIP("the file-size limit cannot be set");
            AnswerInterpreter interpreter(memo, dialogs, programFolder());
            interpreter.cancellation(join(cancellationFields()), QStringLiteral("canc.xml"));
            interpreter.endToEndTest(join({"1", "09000", "Emitido", "", "", QByteArray("<CFe/>").toBase64(),
                                           "20260105101530", "000123", "CFe35"}));
        }
        // Each call shows two messages, first the device's own text and then the failure report,
        // so the reports are at positions 1 and 3. The line break expected after the first line
        // shows that a reason follows it.
        QCOMPARE(dialogs.messages.size(), 4);
        QVERIFY2(dialogs.messages[1].startsWith(notSaved(u"o CFeCanc de retorno", u"RespCanc_canc.xml") + u'\n'),
                 qPrintable(dialogs.messages[1]));
        QVERIFY2(dialogs.messages[3].startsWith(notSaved(u"o CFe de retorno", u"Resp_CFeFimAFim.xml") + u'\n'),
                 qPrintable(dialogs.messages[3]));
    }

    // A symbolic link already standing as the saved answer's name is replaced by the new file;
    // the file it pointed to, outside the program's folders, is not touched.
    void saveReplacesALinkNotItsTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sale") << QStringLiteral("Resp_venda.xml");
        QTest::newRow("end-to-end test") << QStringLiteral("Resp_CFeFimAFim.xml");
    }
    void saveReplacesALinkNotItsTarget()
    {
        QFETCH(QString, name);
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("important.txt"));
        writeFile(outside, "not the program's");
        // init has removed the folder and creating a link does not create its parent, so the
        // folder has to exist first.
        QVERIFY(QDir().mkpath(m_program.filePath(QStringLiteral("Retornos"))));
        // Creates the link under the name the save will use, pointing to the file outside the
        // program folder. Opening that name for writing would follow the link and overwrite the
        // file.
        QVERIFY(QFile::link(outside, returns(name)));
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter interpreter(memo, dialogs, programFolder());
        // Both calls carry the sale document in base64, so one expected file content serves both
        // rows. In the end-to-end answer it is field 5, in the sale field 6.
        const InterpretationResult result =
            name == QStringLiteral("Resp_venda.xml")
                ? interpreter.sale(join(saleFields()), QStringLiteral("venda.xml"))
                : interpreter.endToEndTest(join({"1", "09000", "Emitido", "", "", kSaleXmlBytes.toBase64(),
                                                 "20260105101530", "000123", "CFe35"}));
        QVERIFY(result.resultButtonsEnabled);
        QCOMPARE(readFile(outside), QByteArray("not the program's"));
        // Unchanged outside content alone would also be found if nothing had been saved. This
        // check and the next show that a regular file with the new document has taken the link's
        // place.
        QVERIFY(!QFileInfo(returns(name)).isSymLink());
        QCOMPARE(readFile(returns(name)), kSaleSaved);
    }

    void saleFailedWriteKeepsEarlierFile()
    {
        const QString folder = m_program.filePath(QStringLiteral("Retornos"));
        writeFile(returns(QStringLiteral("Resp_venda.xml")), "earlier sale");
        RecordingMemo memo;
        RecordingDialogs dialogs;
        InterpretationResult result;
        {
            // The folder is made read-only after the earlier file is in place and only for the
            // duration of the save. If the helper reports that this had no effect, the save would
            // succeed, so the test is skipped.
            test::ReadOnlyFolder readOnly(folder);
            if (!readOnly.active())
                QSKIP("the folder cannot be made read-only here");
            result =
                AnswerInterpreter(memo, dialogs, programFolder()).sale(join(saleFields()), QStringLiteral("venda.xml"));
        }
        QVERIFY(!result.resultButtonsEnabled);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].startsWith(notSaved(u"o CFe de retorno", u"Resp_venda.xml") + u'\n'),
                 qPrintable(dialogs.messages[0]));
        QCOMPARE(readFile(returns(QStringLiteral("Resp_venda.xml"))), QByteArray("earlier sale"));
    }

    void cancellation_data()
    {
        QTest::addColumn<bool>("eleven");
        QTest::newRow("12 fields") << false;
        QTest::newRow("11 fields") << true;
    }
    void cancellation()
    {
        // Both rows run the same checks. The fields are altered before the answer is joined and
        // are also handed to cancellationBlocks, so the answer and the expected lines stay in
        // step.
        QFETCH(bool, eleven);
        QList<QByteArray> fields = cancellationFields();
        if (eleven)
            fields.removeAt(10); // no CPF or CNPJ: field 10 is the signature
        const QByteArray answer = join(fields);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        QList<qsizetype> linesAtMessages;
        dialogs.onMessage = [&](const QString &) { linesAtMessages << memo.lines.size(); };

        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).cancellation(answer, QStringLiteral("/tmp/canc.xml"));

        QCOMPARE(memo.lines, QStringList{QString::fromUtf8(answer)} + cancellationBlocks(fields, eleven));
        QCOMPARE(
            dialogs.messages,
            (QStringList{QStringLiteral("Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado."),
                         QStringLiteral("CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_canc.xml")}));
        // The device's message shows over the response text alone; the confirmation after the blocks.
        QCOMPARE(linesAtMessages, (QList<qsizetype>{1, memo.lines.size()}));
        QCOMPARE(readFile(returns(QStringLiteral("RespCanc_canc.xml"))), kCancXmlBytes);
        QVERIFY(result.resultButtonsEnabled);
    }

    void cancellationOfSavedSale()
    {
        RecordingMemo memo;
        RecordingDialogs dialogs;
        // The cancelled sale may be chosen from Retornos itself. Its name is then prefixed again,
        // giving RespCanc_Resp_venda.xml, so the saved sale is not overwritten.
        const QString edit = m_program.filePath(QStringLiteral("Retornos/Resp_venda.xml"));
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).cancellation(join(cancellationFields()), edit);
        QCOMPARE(result.savedFile, returns(QStringLiteral("RespCanc_Resp_venda.xml")));
        QCOMPARE(readFile(result.savedFile), kCancXmlBytes);
        QCOMPARE(dialogs.messages.last(),
                 QStringLiteral("CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_Resp_venda.xml"));
    }

    void cancellationWithoutMessagePiece()
    {
        // "07000" but nothing after it: no message, nothing more.
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).cancellation("1|07000|0000", QStringLiteral("c.xml"));
        // The code alone decides codeMatched. Field 3 is missing here, so the code is accepted
        // while the messages, blocks and buttons are absent: codeMatched does not mean that a
        // document was shown or saved.
        QVERIFY(result.codeMatched);
        QCOMPARE(memo.lines, QStringList{QStringLiteral("1|07000|0000")});
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.resultButtonsEnabled);
    }

    void lastFiscalSession_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("blocks");
        // The code of the answer picks the layout: 06000 gives the sale blocks and 07000 the
        // cancellation blocks, with the same difference between 11 and 12 fields as in a direct
        // cancellation. The last two rows expect nothing but the response text.
        QTest::newRow("sale") << join(saleFields()) << saleBlocks(saleFields());
        QTest::newRow("cancellation") << join(cancellationFields()) << cancellationBlocks(cancellationFields(), false);
        QList<QByteArray> eleven = cancellationFields();
        eleven.removeAt(10);
        QTest::newRow("cancellation, 11 fields") << join(eleven) << cancellationBlocks(eleven, true);
        QTest::newRow("other code") << join(saleFields("06010")) << QStringList();
        QTest::newRow("test code") << QByteArray("1|09000|ok||||") << QStringList();
    }
    void lastFiscalSession()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, blocks);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result = AnswerInterpreter(memo, dialogs, programFolder()).lastFiscalSession(answer);
        QCOMPARE(memo.lines, QStringList{QString::fromUtf8(answer)} + blocks);
        // This query only displays. Although the answer carries a complete document, no message is
        // expected, the buttons stay disabled and the folder that init removed is not created
        // again.
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.resultButtonsEnabled);
        QVERIFY(!QDir(m_program.filePath(QStringLiteral("Retornos"))).exists());
    }

    void status_data()
    {
        QTest::addColumn<QList<QByteArray>>("fields");
        QTest::addColumn<QStringList>("report");
        const QList<QByteArray> full = statusFields();
        // Labels for fields 5 to 27 in the order of the answer, 23 in all, so the label of field p
        // is keys[p - 5]. Moving one entry shifts the labels after it.
        const QStringList keys{
            QStringLiteral("NSERIE"),          QStringLiteral("TIPO_LAN"),       QStringLiteral("LAN_IP"),
            QStringLiteral("LAN_MAC"),         QStringLiteral("LAN_MASK"),       QStringLiteral("LAN_GW"),
            QStringLiteral("LAN_DNS_1"),       QStringLiteral("LAN_DNS_2"),      QStringLiteral("STATUS_LAN"),
            QStringLiteral("NIVEL_BATERIA"),   QStringLiteral("MT_TOTAL"),       QStringLiteral("MT_USADA"),
            QStringLiteral("DH_ATUAL"),        QStringLiteral("VER_SB"),         QStringLiteral("VER_LAYOUT"),
            QStringLiteral("ULTIMO_CF-E-SAT"), QStringLiteral("LISTA_INICIAL"),  QStringLiteral("LISTA_FINAL"),
            QStringLiteral("DH_CFe"),          QStringLiteral("DH_ULTIMA"),      QStringLiteral("CERT_EMISSAO"),
            QStringLiteral("CERT_VENCIMENTO"), QStringLiteral("ESTADO_OPERACAO")};
        // Builds the expected report. The state word for field 27 is passed in and not worked out,
        // so that the test does not repeat the mapping it checks. With closed set to false the
        // final rule is left out, for reports that stop early or go on with further lines.
        auto reportOf = [&](const QList<QByteArray> &f, const QString &state, bool closed = true) {
            QStringList lines{QString(), kStatus};
            for (qsizetype p = 5; p < f.size() && p < 28; ++p) {
                const QString value = p == 27 ? state : QString::fromUtf8(f[p]);
                // Every value starts at the 21st character.
                QString line = QLatin1Char(' ') + keys[p - 5] + QLatin1Char(' ');
                // Pads the label with dots to 19 characters and adds one blank. " STATUS_LAN " has
                // 12 characters and gets 7 dots. The longest labels have 17 with their blanks, so
                // at least two dots remain.
                line = line.leftJustified(19, QLatin1Char('.')) + QLatin1Char(' ') + value;
                lines << line;
            }
            if (closed)
                lines << dashes(46);
            return lines;
        };
        QTest::newRow("28 fields, 0") << full << reportOf(full, QStringLiteral("DESBLOQUEADO"));
        QList<QByteArray> four = full;
        four[27] = "4";
        QTest::newRow("28 fields, 4") << four << reportOf(four, QStringLiteral("BLOQUEIO PARA DESATIVACAO"));
        QList<QByteArray> blocked = full;
        blocked[27] = "2";
        QTest::newRow("28 fields, 2") << blocked << reportOf(blocked, QStringLiteral("BLOQUEIO CONTRIBUINTE"));
        QList<QByteArray> empty13 = full;
        empty13[13] = "";
        const QStringList emptyReport = reportOf(empty13, QStringLiteral("DESBLOQUEADO"));
        // Checks the expectation itself before it is used: two lines come before the values and
        // field 13 is the ninth value, hence index 2 + 8. An empty value keeps its label, its dots
        // and the blank at the end.
        QCOMPARE(emptyReport[2 + 8], QStringLiteral(" STATUS_LAN ....... "));
        QTest::newRow("empty STATUS_LAN") << empty13 << emptyReport;
        const QList<QByteArray> twenty = full.first(20);
        // An answer that ends early is still closed with the rule, unlike a sale with missing
        // fields. Twenty fields give the 15 values of fields 5 to 19, and the empty state word
        // passed here is not used.
        QTest::newRow("20 fields") << twenty << reportOf(twenty, QString());
        QTest::newRow("6 fields") << full.first(6) << reportOf(full.first(6), QString());
        // With no value field at all, the title and the rule still appear.
        QTest::newRow("5 fields") << full.first(5) << (QStringList{QString(), kStatus, dashes(46)});
        QList<QByteArray> notInteger = full;
        notInteger[27] = "x";
        // Field 27 must be a whole number. If it is not, the report ends before its line and has
        // no closing rule. The list is therefore built open, and the line made for field 27 is
        // taken off again.
        QStringList stopped = reportOf(notInteger, QString(), false);
        stopped.removeLast(); // ends after CERT_VENCIMENTO
        QTest::newRow("field 27 not an integer") << notInteger << stopped;
        QList<QByteArray> emptyState = full;
        emptyState[27] = " ";
        QTest::newRow("field 27 blank") << emptyState << stopped;
        QList<QByteArray> unknown = full;
        unknown[27] = "7";
        // A whole number outside 0 to 4 does not stop the report. It is shown in brackets after
        // the word for unknown, so the device's value is not lost.
        QTest::newRow("state outside 0-4") << unknown << reportOf(unknown, QStringLiteral("DESCONHECIDO (7)"));
        QList<QByteArray> extra = full;
        extra << ""
              << "extra two";
        // Fields past the last label are shown under their position, counted from zero, so the
        // 29th field is CAMPO_28. The rule comes after them, which is why the builder is asked for
        // an open report. An empty extra field keeps its line.
        QStringList extraReport = reportOf(extra, QStringLiteral("DESBLOQUEADO"), false);
        extraReport << QStringLiteral(" CAMPO_28 ......... ") << QStringLiteral(" CAMPO_29 ......... extra two")
                    << dashes(46);
        QTest::newRow("fields beyond the keys") << extra << extraReport;
    }
    void status()
    {
        QFETCH(QList<QByteArray>, fields);
        QFETCH(QStringList, report);
        const QByteArray answer = join(fields);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result = AnswerInterpreter(memo, dialogs, programFolder()).operationalStatus(answer);
        QCOMPARE(memo.lines, QStringList{QString::fromUtf8(answer)} + report);
        QVERIFY(dialogs.messages.isEmpty());
        // Holds for all rows, also for those whose report is cut short, because the match depends
        // on the code and not on the fields after it.
        QVERIFY(result.codeMatched);
        QVERIFY(memo.appendCount <= 1);
    }

    void statusOtherCode()
    {
        QList<QByteArray> fields = statusFields();
        // The new code begins with the same four digits, so a comparison by prefix would show up
        // here as extra lines.
        fields[1] = "10001";
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter(memo, dialogs, programFolder()).operationalStatus(join(fields));
        QCOMPARE(memo.lines.size(), 1);
    }

    void endToEndTest_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("9 fields") << 9;
        QTest::newRow("8 fields") << 8;
    }
    void endToEndTest()
    {
        QFETCH(int, count);
        const QByteArray returned = "<?xml version=\"1.0\"?>\n<CFe><infCFe><ide><cNF>123</cNF></ide></infCFe></CFe>\n";
        QList<QByteArray> fields{
            "123459",         "09000",  "Emitido com sucesso, validação concluída",       "", "", returned.toBase64(),
            "20260105101530", "000123", "CFe35260131415926000171590000000010000012345678"};
        // Without field 5 the timestamp moves into its place. It must not be decoded as the
        // document: five fields in front and three behind leave nothing between them, and the
        // document is empty.
        if (count == 8)
            fields.removeAt(5);
        const QByteArray answer = join(fields);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        QList<qsizetype> linesAtMessages;
        dialogs.onMessage = [&](const QString &) { linesAtMessages << memo.lines.size(); };
        const InterpretationResult result = AnswerInterpreter(memo, dialogs, programFolder()).endToEndTest(answer);

        QStringList expected{QString::fromUtf8(answer), QString(), kEndToEnd};
        // With 8 fields the rule follows the title directly. With 9 the line end that closes the
        // document does not produce an empty line before the rule.
        if (count == 9)
            expected << QStringLiteral("<?xml version=\"1.0\"?>")
                     << QStringLiteral("<CFe><infCFe><ide><cNF>123</cNF></ide></infCFe></CFe>");
        expected << dashes(54);
        QCOMPARE(memo.lines, expected);
        QCOMPARE(dialogs.messages,
                 (QStringList{QStringLiteral("Emitido com sucesso, validação concluída"),
                              QStringLiteral("CFe de retorno salvo na pasta Retornos com nome: Resp_CFeFimAFim.xml")}));
        QCOMPARE(linesAtMessages, (QList<qsizetype>{1, memo.lines.size()}));
        // The last line already ends in LF, so it becomes one CR LF and no second one is added.
        // Without a document an empty file is saved, and that still counts as a success with
        // message and buttons.
        QCOMPARE(
            readFile(returns(QStringLiteral("Resp_CFeFimAFim.xml"))),
            count == 9
                ? QByteArray("<?xml version=\"1.0\"?>\r\n<CFe><infCFe><ide><cNF>123</cNF></ide></infCFe></CFe>\r\n")
                : QByteArray());
        QVERIFY(result.resultButtonsEnabled);
    }

    void endToEndJoinsMiddleFields()
    {
        const QByteArray b64 = QByteArray("<CFe>dividido</CFe>").toBase64();
        // The document is split by a bar into fields 5 and 6, while the last three fields keep
        // their distance from the end. The first 8 characters decode to "<CFe>d" only, so reading
        // field 5 alone would cut the document short.
        const QByteArray answer = "1|09000|ok|||" + b64.left(8) + "|" + b64.mid(8) + "|ts|num|key";
        RecordingMemo memo;
        RecordingDialogs dialogs;
        AnswerInterpreter(memo, dialogs, programFolder()).endToEndTest(answer);
        QCOMPARE(memo.lines.at(3), QStringLiteral("<CFe>dividido</CFe>"));
    }

    void endToEndOtherCode()
    {
        writeFile(returns(QStringLiteral("Resp_CFeFimAFim.xml")), "earlier test");
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).endToEndTest("1|09001|Código de ativação inválido.||");
        QCOMPARE(memo.lines.size(), 1);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.resultButtonsEnabled);
        QCOMPARE(readFile(returns(QStringLiteral("Resp_CFeFimAFim.xml"))), QByteArray("earlier test"));
    }

    void logs_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("logLines");
        // The log lines contain bars themselves. These are hidden by the base64 and must come back
        // as text, not as field separators.
        const QByteArray log = "20260105101530|SAT|info|Ligado\r\n20260105101531|SAT|info|Conexão OK\r\n"
                               "20260105101532|SAT|erro|Falha\r\n";
        const QByteArray b64 = log.toBase64();
        const QStringList lines{QStringLiteral("20260105101530|SAT|info|Ligado"),
                                QStringLiteral("20260105101531|SAT|info|Conexão OK"),
                                QStringLiteral("20260105101532|SAT|erro|Falha")};
        QTest::newRow("three lines") << QByteArray("1|15000|Transferência completa|||" + b64) << lines;
        // The cut after 21 characters is not on a boundary of four, so the two pieces have to be
        // joined before decoding; decoded one by one they would not give the log back.
        QTest::newRow("split over fields 5 and 6")
            << QByteArray("1|15000|Transferência completa|||" + b64.left(21) + "|" + b64.mid(21)) << lines;
        QTest::newRow("split with line break")
            << QByteArray("1|15000|x|||" + b64.left(40) + "\r\n" + b64.mid(40)) << lines;
        // The answer has fields 0 to 4 only. The log is then empty, but its title, the blank line
        // and the rule are still expected.
        QTest::newRow("no field 5") << QByteArray("1|15000|Transferência completa||") << QStringList();
        QTest::newRow("LF log without final line end") << QByteArray("1|15000|x|||" + QByteArray("a\nb").toBase64())
                                                       << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    void logs()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, logLines);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result = AnswerInterpreter(memo, dialogs, programFolder()).logs(answer);
        QStringList expected{QString::fromUtf8(answer), QString(), kLog};
        expected << logLines << QString() << dashes(54);
        // Compares the end of the memo without the response text. In one row the answer contains a
        // line break and fills two lines of the memo, so counting from the top would be off by
        // one.
        QCOMPARE(memo.lines.mid(memo.lines.size() - expected.size() + 1), expected.mid(1));
        QCOMPARE(memo.appendCount, 1);
        QVERIFY(result.scrollToEnd);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!QDir(m_program.filePath(QStringLiteral("Retornos"))).exists());
    }

    void logsOtherCode()
    {
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result = AnswerInterpreter(memo, dialogs, programFolder()).logs("1|15001|x||");
        QCOMPARE(memo.lines.size(), 1);
        QVERIFY(!result.scrollToEnd);
    }

    // Every page with an empty or null answer shows one empty line and nothing else.
    void emptyAnswers_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("answer");
        // The numbers are the pages that interpret accepts as its first argument. The row names
        // are formatted with the page, so a failure shows which page it belongs to.
        for (int page : {4, 5, 7, 8, 9, 16}) {
            QTest::addRow("page %d, null", page) << page << QByteArray();
            QTest::addRow("page %d, empty", page) << page << QByteArray("");
            QTest::addRow("page %d, bars", page) << page << QByteArray("||||");
            QTest::addRow("page %d, line ends", page) << page << QByteArray("\r\n\r\n");
        }
    }
    void emptyAnswers()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, answer);
        RecordingMemo memo;
        RecordingDialogs dialogs;
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).interpret(page, answer, QStringLiteral("v.xml"));
        QCOMPARE(memo.appendCount, 0);
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!result.codeMatched);
        // The rows with bars or line ends are left out here, because their text is not empty and
        // shows as bars or as several empty lines.
        if (answer.isEmpty())
            QCOMPARE(memo.lines, QStringList{QString()});
    }

    // Answers made of separators, quotes, codes and broken bytes: nothing crashes, the response
    // text is always the first thing shown and the memo gets at most one further batch per
    // message box.
    void randomAnswers()
    {
        const QList<QByteArray> parts{"|",     "||",    "\r", "\n", "\r\n", "\"", "'",    "06000", "07000", "09000",
                                      "10000", "15000", "4",  "x",  "QUJD", "==", "\xC3", "\xFF",  " ",     "\x1A"};
        // A fixed seed gives the same 3000 answers on each run, so a failure can be repeated.
        quint32 seed = 12345;
        // A linear congruential generator: the unsigned product wraps at 32 bits by definition,
        // and the higher bits are used because the low ones repeat quickly. The result lies
        // between 0 and 32767.
        auto next = [&] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        for (int round = 0; round < 3000; ++round) {
            QByteArray answer = "123456|";
            // In about half of the rounds field 1 starts with a known code, taken from entries 7
            // to 11 of the list; otherwise it starts with any entry. With purely random parts few
            // answers would get past the check of the code. Changing the order of the list breaks
            // these indices.
            answer += parts[next() % 12 < 6 ? 7 + next() % 5 : next() % parts.size()];
            const int length = int(next() % 40);
            for (int i = 0; i < length; ++i)
                answer += parts[next() % parts.size()];
            const int page = QList<int>{4, 5, 7, 8, 9, 16}[next() % 6];
            RecordingMemo memo;
            RecordingDialogs dialogs;
            const InterpretationResult result =
                AnswerInterpreter(memo, dialogs, programFolder()).interpret(page, answer, QStringLiteral("r.xml"));
            QCOMPARE(memo.setCount, 1);
            // One batch may come without a message, as with a status report. A further batch needs
            // a message box, so the batches cannot exceed the messages by more than one.
            QVERIFY(memo.appendCount <= dialogs.messages.size() + 1);
            // Enabled buttons require a saved file name. The reverse is not demanded.
            QVERIFY(!result.resultButtonsEnabled || !result.savedFile.isEmpty());
        }
    }

    // The interpretation reads only the first fields it needs and decodes without copying the answer.
    void largeAnswers_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<char>("filler");
        QTest::newRow("no separators") << 8 << QByteArray() << 'x';
        // The filler is a valid base64 letter, so field 6 is a very long document, but the fields
        // after it are missing.
        QTest::newRow("sale with 64 MB field 6") << 8 << QByteArray("1|06000|0000|m|||") << 'Q';
        QTest::newRow("log of 64 MB") << 7 << QByteArray("1|15000|m|||") << 'Q';
        // The filler is the bar, so nearly each byte starts a new empty field. Building a list of
        // all fields would need far more memory than the answer itself.
        QTest::newRow("status with 64 M fields") << 5 << (join(statusFields()) + '|') << '|';
        QTest::newRow("log with 64 M fields") << 7 << QByteArray("1|15000|m|||") << '|';
        QTest::newRow("invalid UTF-8") << 9 << QByteArray("1|07000|0000|m\xC3|||") << '\xFF';
    }
    void largeAnswers()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, head);
        QFETCH(char, filler);
        QByteArray answer = head;
        // The head counts towards the size, so each answer is 64 * 1024 * 1024 = 67108864 bytes
        // long.
        answer.append(64 * 1024 * 1024 - head.size(), filler);
        SizeMemo memo;
        RecordingDialogs dialogs;
        QElapsedTimer timer;
        timer.start();
        const InterpretationResult result =
            AnswerInterpreter(memo, dialogs, programFolder()).interpret(page, answer, QStringLiteral("big.xml"));
        // The bound is wide enough for a slow machine. It is there to catch work that grows faster
        // than the length of the answer.
        QVERIFY2(timer.elapsed() < 20000, "took too long");
        // The total is in characters and the answer in bytes, and decoding may turn several bytes
        // into one character, so only half the length is demanded as proof that the text was not
        // cut.
        QVERIFY(memo.total >= answer.size() / 2);
        QVERIFY(memo.batches <= 1);
        // The extra values start at field 28, so a hundred of them end at CAMPO_127. Counted from
        // the end, the rule is last, the line with the number of values not shown comes before it
        // and CAMPO_127 is third.
        if (page == 5) {
            // 100 labelled extra values, then the count of the rest.
            QCOMPARE(memo.lastLines.at(memo.lastLines.size() - 3), QStringLiteral(" CAMPO_127 ........ "));
            QVERIFY(memo.lastLines.at(memo.lastLines.size() - 2).endsWith(QStringLiteral(" campos não mostrados)")));
        }
        if (page == 7)
            QVERIFY(result.scrollToEnd);
    }
};

// Starts the tests with a core application and no display, which is enough because the memo and
// the dialogs are doubles without windows. The moc file has to be included below since the class
// with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TstAnswerInterpreter)
#include "tst_answerinterpreter.moc"
