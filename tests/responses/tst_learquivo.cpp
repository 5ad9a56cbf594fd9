/*
 * Checks LeArquivo, which returns the bytes of a file and reports a failure through the dialogs it
 * is given. A good read must return the content unchanged and show nothing; a failed one must
 * return an empty array and show one message, whose text depends on the cause. Since an empty file
 * also gives an empty array, the tests look at the messages to tell the two apart.
 */
#include "RecordingDialogs.h"
#include "TempFiles.h"
#include "base/DocumentLimits.h"
#include "responses/LeArquivo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovrex;

class TstLeArquivo : public QObject
{
    Q_OBJECT

private:
    // One folder serves all tests; they use different file names, and the rows of readsBytes()
    // overwrite doc.xml.
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        return test::writeFixture(m_dir.filePath(name), content);
    }

private Q_SLOTS:
    // The file's bytes, unchanged: its line ends, a Ctrl-Z, a NUL, a byte-order mark.
    void readsBytes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("three CR LF lines") << QByteArray("a\r\nbb\r\nccc\r\n");
        QTest::newRow("no final line end") << QByteArray("a\r\nbb\r\nccc");
        QTest::newRow("LF only") << QByteArray("a\nb\n");
        QTest::newRow("lone CR") << QByteArray("a\rb\r\nc\r");
        QTest::newRow("empty line") << QByteArray("a\n\nb");
        QTest::newRow("only a line end") << QByteArray("\r\n");
        // The literal is split after \x1A because a hexadecimal escape takes every hexadecimal
        // digit that follows, and "c" is one.
        QTest::newRow("Ctrl-Z inside") << QByteArray("a\nb\x1A"
                                                     "c\nd");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("BOM and c-cedilla")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA7</a>");
        // The length is given because the array would otherwise end at the NUL: a, 00, FF and b
        // make 4 bytes. The split keeps "b" out of the \xFF escape.
        QTest::newRow("NUL and high bytes") << QByteArray("a\0\xFF"
                                                          "b",
                                                          4);
    }
    void readsBytes()
    {
        QFETCH(QByteArray, content);
        RecordingDialogs dialogs;
        const QString path = writeFile(QStringLiteral("doc.xml"), content);
        QCOMPARE(LeArquivo(path, dialogs), content);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A document above the limit is refused with its size and the limit, never read; one at the
    // limit is read whole.
    void sizeLimit()
    {
        const QString path = m_dir.filePath(QStringLiteral("grande.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte above the limit: 16 x 1024 x 1024 + 1 = 16,777,217, the number the message must
        // show with dots between the thousands.
        QVERIFY(file.resize(kovrex::kMaxDocumentBytes + 1)); // sparse: no disk used
        file.close();
        RecordingDialogs dialogs;
        bool tooLarge = false;
        QVERIFY(LeArquivo(path, dialogs, &tooLarge).isEmpty());
        QVERIFY(tooLarge);
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("O arquivo ") + path +
                                               QStringLiteral(" tem 16.777.217 bytes, acima do limite de 16.777.216 "
                                                              "bytes (16 MiB) de um documento.")});

        // One byte less puts the file exactly at the limit, which still counts as allowed.
        QVERIFY(QFile::resize(path, kovrex::kMaxDocumentBytes));
        dialogs.messages.clear();
        QCOMPARE(LeArquivo(path, dialogs, &tooLarge).size(), kovrex::kMaxDocumentBytes);
        // The flag was still true from the refused read, so this also shows that LeArquivo sets it
        // back to false.
        QVERIFY(!tooLarge);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void missingFile()
    {
        RecordingDialogs dialogs;
        const QString path = m_dir.filePath(QStringLiteral("nada.xml"));
        QVERIFY(LeArquivo(path, dialogs).isEmpty());
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Arquivo: ") + path + QStringLiteral(" não foi encontrado!")});
    }

    // A folder exists as a path but gets the same message as a missing file, not the one for a
    // failed access.
    void folderIsNotAFile()
    {
        RecordingDialogs dialogs;
        QVERIFY(LeArquivo(m_dir.path(), dialogs).isEmpty());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().endsWith(QStringLiteral(" não foi encontrado!")));
    }

    void readFailure()
    {
#ifdef Q_OS_LINUX
        // Exists as a file, opens, and fails on the first read.
        const QString path = QStringLiteral("/proc/self/mem");
        RecordingDialogs dialogs;
        QVERIFY(LeArquivo(path, dialogs).isEmpty());
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Erro ao tentar acessar o arquivo: ") + path});
#else
        QSKIP("needs a file that fails on read");
#endif
    }

    void unreadableFile()
    {
        const QString path = writeFile(QStringLiteral("locked.xml"), "x");
        // Without any permission the file still exists, so the access error is expected and not
        // the "not found" message.
        QFile::setPermissions(path, QFileDevice::Permissions());
        QFile probe(path);
        // An account such as root opens the file in spite of its permissions; the failure can't be
        // produced there, so the test is skipped.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        RecordingDialogs dialogs;
        QVERIFY(LeArquivo(path, dialogs).isEmpty());
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Erro ao tentar acessar o arquivo: ") + path});
    }
};

QTEST_GUILESS_MAIN(TstLeArquivo)
#include "tst_learquivo.moc"
