/*
 * Runs a DocumentTextLoader against real files and checks what it leaves in a DocumentState: the
 * document text and the cancellation key. Each test builds its own state, a RecordingDialogs that
 * collects the messages, and a loader bound to both, then calls a load method and compares the
 * state, the messages and, in several tests, the returned Outcome. The fields are often filled
 * with a marker such as "previous" first, so that a field left alone can be told from one that was
 * emptied. The two temporary folders are shared by the whole run, and init() clears the Temp
 * folder between tests.
 */
#include "RecordingDialogs.h"
#include "ReferenceFiles.h"
#include "TempFiles.h"
#include "documents/SampleSale.h"
#include "responses/DocumentTextLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovrex;

namespace {

// The CR LF line ends belong to the constant, so comparing it with documentText also shows that no
// line end was translated. The value of chCanc is "CFe" and 44 digits, 47 characters in all.
const QByteArray kCancellation = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<CFeCanc><infCFe chCanc=\"CFe35260131415926000171590000000010000012345678\">"
                                 "<ide><CNPJ>16716114000172</CNPJ></ide></infCFe></CFeCanc>\r\n";

} // namespace

class TstDocumentTextLoader : public QObject
{
    Q_OBJECT

private:
    // Both folders live as long as the test object, so a file written by one test is still there
    // for the next ones.
    QTemporaryDir m_program;
    QTemporaryDir m_files;

    // QTemporaryDir::path() has no slash at its end; the loader is given the folder with one.
    QString programFolder() const { return m_program.path() + QLatin1Char('/'); }

    QString write(const QString &path, const QByteArray &content) { return test::writeFixture(path, content); }
    QString file(const QString &name, const QByteArray &content) { return write(m_files.filePath(name), content); }

private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row. Without it, the
    // Temp/Canc_venda.xml of an earlier test could be found where a test needs it absent.
    void init() { QDir(m_program.filePath(QStringLiteral("Temp"))).removeRecursively(); }

    void endToEndTest()
    {
        DocumentState state;
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());

        const QString sale = file(QStringLiteral("fimafim.xml"), "<CFe>\r\n<infCFe/>\r\n</CFe>");
        QCOMPARE(loader.loadEndToEndTest(sale), DocumentTextLoader::Outcome::Continue);
        QCOMPARE(state.documentText, QByteArray("<CFe>\r\n<infCFe/>\r\n</CFe>"));
        QVERIFY(dialogs.messages.isEmpty());

        // No file named: the sample sale, also after a file was loaded, with its notice.
        for (const QString &edit : {QString(), m_files.filePath(QStringLiteral("none.xml")), m_files.path()}) {
            // The marker is set again in each round, for an empty name, a missing file and a
            // folder, so the sample can't be left over from the round before.
            state.documentText = "previous";
            QCOMPARE(loader.loadEndToEndTest(edit), DocumentTextLoader::Outcome::Continue);
            QCOMPARE(state.documentText, SampleSale::build());
        }
        // Three rounds give exactly three notices, and the file loaded before them gave none.
        QCOMPARE(dialogs.messages, QStringList(3, QStringLiteral("Usando XML FimAFim Padrão")));
    }

    // Unlike the end-to-end test, a sale has no sample to fall back on: a missing file empties the
    // text without a message, and loading a sale never touches the cancellation key.
    void sale()
    {
        DocumentState state;
        state.cancellationKey = "kept";
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());

        // C3 A7 is the UTF-8 form of "ç"; it must arrive as these two bytes, and the line end
        // after the root element must stay.
        const QString sale = file(QStringLiteral("venda.xml"), "<CFe>\xC3\xA7</CFe>\n");
        loader.loadSale(sale);
        QCOMPARE(state.documentText, QByteArray("<CFe>\xC3\xA7</CFe>\n"));
        loader.loadSale(m_files.filePath(QStringLiteral("missing.xml")));
        QCOMPARE(state.documentText, QByteArray());
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(state.cancellationKey, QByteArray("kept"));
#ifdef Q_OS_LINUX
        state.documentText = "previous";
        // This path exists but can't be read from its start, so it takes the error path: the text
        // is emptied as for a missing file, but here a message is shown.
        loader.loadSale(QStringLiteral("/proc/self/mem"));
        QCOMPARE(state.documentText, QByteArray());
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Erro ao tentar acessar o arquivo: /proc/self/mem")});
#endif
    }

    void cancellationFromChosenDocument()
    {
        DocumentState state;
        state.cancellationKey = "previous key";
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());

        const QString canc = file(QStringLiteral("canc.xml"), kCancellation);
        QCOMPARE(loader.loadCancellation(canc, false), DocumentTextLoader::Outcome::Continue);
        // With false as second argument the named file is itself the cancellation, and its chCanc
        // replaces the key held before.
        QCOMPARE(state.cancellationKey, QByteArray("CFe35260131415926000171590000000010000012345678"));
        QCOMPARE(state.documentText, kCancellation);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Each row has a different reason to leave the key alone: no attribute, another root element,
    // XML that is never closed, no bytes at all.
    void cancellationKeyKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no chCanc") << QByteArray("<CFeCanc><infCFe><ide/></infCFe></CFeCanc>");
        QTest::newRow("not a cancellation") << QByteArray("<CFe><infCFe chCanc=\"X\"/></CFe>");
        QTest::newRow("does not parse") << QByteArray("<CFeCanc><infCFe chCanc=\"X\">");
        QTest::newRow("empty file") << QByteArray();
    }
    void cancellationKeyKept()
    {
        QFETCH(QByteArray, content);
        DocumentState state;
        state.cancellationKey = "CFe-previous";
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());
        loader.loadCancellation(file(QStringLiteral("other.xml"), content), false);
        QCOMPARE(state.cancellationKey, QByteArray("CFe-previous"));
        // The document is read and sent all the same.
        QCOMPARE(state.documentText.isEmpty(), content.isEmpty());
    }

    // The key is kept in Windows-1252, not in the file's UTF-8: "ç" goes from C3 A7 to E7 and "€"
    // from E2 82 AC to 80, so six bytes become three.
    void cancellationKeyInCodePage()
    {
        DocumentState state;
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());
        loader.loadCancellation(
            file(QStringLiteral("acc.xml"), "<CFeCanc><infCFe chCanc=\"a\xC3\xA7\xE2\x82\xAC\"/></CFeCanc>"), false);
        QCOMPARE(state.cancellationKey, QByteArray("a\xE7\x80"));
    }

    void cancellationNoFile()
    {
        DocumentState state;
        state.documentText = "previous";
        state.cancellationKey = "key";
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());
        // A path that doesn't exist gives Continue with an empty text for both values of the flag;
        // Stop, as in cancellationGenerated(), is seen for a sale that exists.
        for (bool checked : {false, true}) {
            QCOMPARE(loader.loadCancellation(m_files.filePath(QStringLiteral("gone.xml")), checked),
                     DocumentTextLoader::Outcome::Continue);
            QCOMPARE(state.documentText, QByteArray());
            QCOMPARE(state.cancellationKey, QByteArray("key"));
        }
        QVERIFY(dialogs.messages.isEmpty());
    }

    void cancellationGenerated()
    {
        DocumentState state;
        state.cancellationKey = "key of the generation";
        RecordingDialogs dialogs;
        DocumentTextLoader loader(state, dialogs, programFolder());
        // The sale may be in any folder; the generated document is Temp/Canc_ + its name.
        const QString sale = write(m_files.filePath(QStringLiteral("vendas/dia/venda.xml")), "<CFe/>");

        state.documentText = "previous";
        // The sale exists, but init() has removed Temp, so there is no generated document: the
        // outcome is Stop and the old text is gone.
        QCOMPARE(loader.loadCancellation(sale, true), DocumentTextLoader::Outcome::Stop);
        QCOMPARE(state.documentText, QByteArray());
        // The loader doesn't show this text itself, as the empty message list at the end proves,
        // so it is compared on its own.
        QCOMPARE(DocumentTextLoader::notGeneratedMessage(), QStringLiteral("Arquivo de CFeCanc ainda não foi gerado"));

        write(m_program.filePath(QStringLiteral("Temp/Canc_venda.xml")), kCancellation);
        QCOMPARE(loader.loadCancellation(sale, true), DocumentTextLoader::Outcome::Continue);
        QCOMPARE(state.documentText, kCancellation);
        // The generated document has a chCanc too, but with true as second argument the key isn't
        // read from it.
        QCOMPARE(state.cancellationKey, QByteArray("key of the generation"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void referenceCancellation()
    {
        KOVREX_REQUIRE_REFERENCE(kovrex::test::referencePath(QStringLiteral("sale-inputs/cancelamento-entrada.xml")));
        const QString path = kovrex::test::referencePath(QStringLiteral("sale-inputs/cancelamento-entrada.xml"));
        DocumentState state;
        RecordingDialogs dialogs;
        // The loader is a temporary; its results stay in state, which outlives it.
        DocumentTextLoader(state, dialogs, programFolder()).loadCancellation(path, false);
        QVERIFY(state.cancellationKey.startsWith("CFe"));
        // "CFe" and 44 digits.
        QCOMPARE(state.cancellationKey.size(), 47);
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The file's bytes, a byte-order mark where it was.
        QCOMPARE(state.documentText, raw.readAll());
    }
};

// The loader needs no window system, so a core application is enough. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstDocumentTextLoader)
#include "tst_documenttextloader.moc"
