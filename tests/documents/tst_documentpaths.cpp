/*
 * Checks the paths built from the text of a file edit. A table of edit texts covers the step that
 * reduces the text to a bare file name. Two further tests check the full paths that combine a
 * program folder, a subfolder, a prefix and that name. The tests share no state.
 */
#include "documents/DocumentPaths.h"

#include <QDir>
#include <QTest>

using namespace kovrex;

class TstDocumentPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNameOfEdit_data()
    {
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain name") << QStringLiteral("venda.xml") << QStringLiteral("venda.xml");
        QTest::newRow("absolute path") << QStringLiteral("/home/op/vendas/venda.xml") << QStringLiteral("venda.xml");
        // Only the blanks and the tab at the ends go; the blank inside the name stays.
        QTest::newRow("blanks around") << QStringLiteral("  /tmp/a b.xml \t") << QStringLiteral("a b.xml");
        // Nothing follows the last separator, so the name is empty; the folder's name "tmp" does
        // not take its place.
        QTest::newRow("trailing separator") << QStringLiteral("/tmp/") << QString();
        QTest::newRow("empty") << QString() << QString();
#ifdef Q_OS_WIN
        QTest::newRow("backslash") << QStringLiteral("C:\\v\\venda.xml") << QStringLiteral("venda.xml");
        // A drive's colon ends the folder part even with no separator after it.
        QTest::newRow("drive only") << QStringLiteral("C:venda.xml") << QStringLiteral("venda.xml");
#else
        // Outside Windows only the slash separates, so everything after /tmp/ is one name, colon
        // and backslashes included.
        QTest::newRow("backslash is a name character")
            << QStringLiteral("/tmp/C:\\v\\venda.xml") << QStringLiteral("C:\\v\\venda.xml");
#endif
    }
    void fileNameOfEdit()
    {
        QFETCH(QString, editText);
        QFETCH(QString, expected);
        QCOMPARE(DocumentPaths::fileNameOfEdit(editText), expected);
    }

    void pathsBelowProgramFolder()
    {
        const QString program = QStringLiteral("/opt/kovrex/");
        const QString edit = QStringLiteral(" /home/op/venda.xml ");
        QCOMPARE(DocumentPaths::generatedCancellation(program, edit),
                 QStringLiteral("/opt/kovrex/Temp/Canc_venda.xml"));
        QCOMPARE(DocumentPaths::cancellationToSend(program, edit),
                 QStringLiteral("/opt/kovrex/Para_Cancelar/C_venda.xml"));
        QCOMPARE(DocumentPaths::savedSale(program, edit), QStringLiteral("/opt/kovrex/Retornos/Resp_venda.xml"));
        // The program folder comes without its final slash here, and the result must still have
        // exactly one.
        QCOMPARE(DocumentPaths::savedCancellation(QStringLiteral("/opt/kovrex"), edit),
                 QStringLiteral("/opt/kovrex/Retornos/RespCanc_venda.xml"));
        QCOMPARE(DocumentPaths::savedEndToEndTest(program), QStringLiteral("/opt/kovrex/Retornos/Resp_CFeFimAFim.xml"));
    }

    void nameCannotLeaveTheFolder()
    {
        // The edit's folder part is dropped, so "../" in it never reaches the generated path.
        const QString path =
            DocumentPaths::generatedCancellation(QStringLiteral("/opt/kovrex/"), QStringLiteral("../../etc/passwd"));
        QCOMPARE(path, QStringLiteral("/opt/kovrex/Temp/Canc_passwd"));
        // Here the name itself is "..", and the prefix turns it into the ordinary name "Resp_..",
        // which no longer means the parent folder.
        QCOMPARE(DocumentPaths::savedSale(QStringLiteral("/opt/kovrex/"), QStringLiteral("/x/..")),
                 QStringLiteral("/opt/kovrex/Retornos/Resp_.."));
    }
};

QTEST_GUILESS_MAIN(TstDocumentPaths)
#include "tst_documentpaths.moc"
