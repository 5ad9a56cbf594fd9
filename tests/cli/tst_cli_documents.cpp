// The documents kovrex-cli sends: the file's bytes reach the device library unchanged, and the
// command memo it prints shows the document line for line, as the file has its lines.

#include "CliTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;

class TstCliDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sentAsTheFileHasIt_data();
    void sentAsTheFileHasIt();

private:
    std::unique_ptr<CliFolder> m_folder;
};

void TstCliDocuments::initTestCase()
{
    m_folder = std::make_unique<CliFolder>(QStringLiteral(KOVREX_FIXTURE));
    QVERIFY(m_folder->isReady());
}

void TstCliDocuments::sentAsTheFileHasIt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("shown"); // the document's lines in the printed command memo

    QTest::newRow("CR LF") << QByteArray("<CFe>\r\n<a>x</a>\r\n</CFe>\r\n")
                           << QStringList{u"<CFe>"_s, u"<a>x</a>"_s, u"</CFe>)"_s};
    QTest::newRow("LF, no final line end")
        << QByteArray("<CFe>\n<a>x</a>\n</CFe>") << QStringList{u"<CFe>"_s, u"<a>x</a>"_s, u"</CFe>)"_s};
    QTest::newRow("a line break inside a value") << QByteArray("<CFe><obs>um\r\ndois\rtres</obs></CFe>")
                                                 << QStringList{u"<CFe><obs>um"_s, u"dois"_s, u"tres</obs></CFe>)"_s};
}

void TstCliDocuments::sentAsTheFileHasIt()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, shown);
    QFile file(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();

    const CliRun run = m_folder->run({u"EnviarDadosVenda"_s, u"--cfe"_s, u"venda.xml"_s},
                                     {{u"KOVREX_CODIGO"_s, u"123456789"_s}}, "000000|06010|0000|Rejeitado|||");
    QCOMPARE(run.calls.size(), 1);
    QVERIFY2(run.calls.first().endsWith("|s:" + content.toHex().toUpper()), run.calls.first().constData());

    // The command memo first: the call's head and the document's lines, then the response memo.
    QStringList lines = run.outLines();
    QVERIFY2(lines.value(0).startsWith(u"EnviarDadosVenda("_s) && lines.value(0).contains(u",*********,"_s),
             run.out.constData());
    lines.first() = lines.first().section(u","_s, 2);
    QCOMPARE(lines.mid(0, shown.size()), shown);
    // No line end of the document's own in the output (whose lines end in CR LF on Windows).
    QByteArray out = run.out;
#if defined(Q_OS_WIN)
    out.replace("\r\n", "\n");
#endif
    QVERIFY(!out.contains('\r'));
}

QTEST_GUILESS_MAIN(TstCliDocuments)
#include "tst_cli_documents.moc"
