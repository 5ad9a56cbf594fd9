/*
 * Checks how GetEXEVersionData turns the version record embedded in a library or program into a
 * TEXEVersionData, and which OsError it raises when it cannot. Intact files are compared field by
 * field or as whole records, for ELF and PE input. Damaged input is made in memory by patching or
 * cutting a good file or block: blocks go straight to versioninfo::parseBlock, files are written
 * to a temporary folder and read by path. errorCodeOf reduces such a call to one number, so a test
 * can accept several outcomes. The slots share no state apart from the fixtures on disk.
 */
#include "app/SatLibrary.h"
#include "app/VersionInfoReader.h"
#include "base/OsError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace kovrex;

namespace {

// An unreadable file gives an empty array, not an error, so callers check the size before they
// patch or cut the bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes v low byte first, the order used by the version block and the ELF headers patched below:
// 0x0190 becomes 90 01. Both at and at + 1 must lie inside the array.
void put16(QByteArray &b, qsizetype at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// Runs the reader and reports the OS error code it raised, or 0.
int errorCodeOf(const std::function<void()> &f)
{
    // Only OsError is caught. An exception of another type escapes and fails the test, so the
    // reader has to report damaged input through OsError.
    try {
        f();
    } catch (const OsError &e) {
        return e.code();
    }
    return 0;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row.
class TstVersionInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryFieldOfAnElfLibrary();
    void readsOnlyTheFieldsTheFileCarries();
    void leavesFieldsAsPassedWhenMissing();
    void readingTwiceGivesTheSameRecord();
    void stringTableUnderAnotherLanguageGivesEmptyFields();
    void peFiles_data();
    void peFiles();
    void peStringTableUnderAnotherLanguage();
    void fileErrors_data();
    void fileErrors();
    void corruptBlocks_data();
    void corruptBlocks();
    void corruptElfHeaders_data();
    void corruptElfHeaders();
    void truncatedPeFileNeverReadsOutside();
    void builtProgramAndLibrary_data();
    void builtProgramAndLibrary();
};

void TstVersionInfo::readsEveryFieldOfAnElfLibrary()
{
    const TEXEVersionData d = GetEXEVersionData(QStringLiteral(FX_FULL));
    QCOMPARE(d.CompanyName, QStringLiteral("Zorlen Rozivovoziz"));
    QCOMPARE(d.FileDescription, QStringLiteral("Biblioteca de teste com acentuação"));
    QCOMPARE(d.FileVersion, QStringLiteral("3.4.5.6"));
    QCOMPARE(d.InternalName, QStringLiteral("sat"));
    QCOMPARE(d.LegalCopyright, QStringLiteral("Zorlen Rozivovoziz Ltda."));
    QCOMPARE(d.LegalTrademarks, QStringLiteral("ZORLEN®"));
    QCOMPARE(d.OriginalFileName, QStringLiteral("sat.dll"));
    QCOMPARE(d.ProductName, QStringLiteral("SAT ZORLEN"));
    QCOMPARE(d.ProductVersion, QStringLiteral("3.4"));
    QCOMPARE(d.Comments, QStringLiteral("Comentário \"entre aspas\" \\ barra"));
    QCOMPARE(d.PrivateBuild, QStringLiteral("pb"));
    QCOMPARE(d.SpecialBuild, QStringLiteral("sb"));
}

void TstVersionInfo::readsOnlyTheFieldsTheFileCarries()
{
    const TEXEVersionData d = GetEXEVersionData(QStringLiteral(FX_TWOFIELDS));
    // Comparing with a record that has just these two fields set also proves that the reader
    // leaves the other ten empty.
    TEXEVersionData expected;
    expected.FileVersion = QStringLiteral("3.2.0.1");
    expected.LegalCopyright = QStringLiteral("Zorlen Rozivovoziz Ltda.");
    QCOMPARE(d, expected);
}

void TstVersionInfo::leavesFieldsAsPassedWhenMissing()
{
    // The second argument is the record to start from. Fields found in the file replace its
    // values, the rest survive: Comments stays "antes" while FileVersion becomes 3.2.0.1.
    TEXEVersionData initial;
    initial.Comments = QStringLiteral("antes");
    initial.FileVersion = QStringLiteral("antes");
    const TEXEVersionData d = GetEXEVersionData(QStringLiteral(FX_TWOFIELDS), initial);
    QCOMPARE(d.Comments, QStringLiteral("antes"));
    QCOMPARE(d.FileVersion, QStringLiteral("3.2.0.1"));
}

void TstVersionInfo::readingTwiceGivesTheSameRecord()
{
    QCOMPARE(GetEXEVersionData(QStringLiteral(FX_FULL)), GetEXEVersionData(QStringLiteral(FX_FULL)));
}

void TstVersionInfo::stringTableUnderAnotherLanguageGivesEmptyFields()
{
    // A string table under another language is not an error: the call returns an empty record.
    // Compare the "record without translation" row of fileErrors_data, where an OsError is
    // expected.
    QCOMPARE(GetEXEVersionData(QStringLiteral(FX_OTHERLANG)), TEXEVersionData{});
}

void TstVersionInfo::peFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("copyright");
    QTest::addColumn<QString>("company");
    QTest::newRow("every field") << "full.dll"
                                 << "3.4.5.6"
                                 << "Zorlen Rozivovoziz Ltda."
                                 << "Zorlen Rozivovoziz";
    QTest::newRow("two fields") << "twofields.dll"
                                << "3.2.0.1"
                                << "Zorlen Rozivovoziz Ltda."
                                << "";
    QTest::newRow("accepted maker") << "accepted.dll"
                                    << "3.1.0.0"
                                    << "Zorlen Rozivovoziz Ltda."
                                    << "Zorlen";
}

void TstVersionInfo::peFiles()
{
    if (!PE_AVAILABLE)
        QSKIP("MinGW cross tools (g++-mingw-w64-x86-64, binutils-mingw-w64-x86-64) are not installed");
    QFETCH(QString, file);
    QFETCH(QString, fileVersion);
    QFETCH(QString, copyright);
    QFETCH(QString, company);
    // The macro and "/" are joined as adjacent literals before QStringLiteral wraps them, so
    // PE_FIXTURE_DIR must expand to a string literal.
    const TEXEVersionData d = GetEXEVersionData(QStringLiteral(PE_FIXTURE_DIR "/") + file);
    QCOMPARE(d.FileVersion, fileVersion);
    QCOMPARE(d.LegalCopyright, copyright);
    QCOMPARE(d.CompanyName, company);
    if (file == QLatin1String("full.dll")) {
        QCOMPARE(d.FileDescription, QStringLiteral("Biblioteca de teste com acentuação"));
        QCOMPARE(d.Comments, QStringLiteral("Comentário \"entre aspas\" \\ barra"));
        // The whole record has to equal the one from FX_FULL, which covers the fields not named
        // here, such as PrivateBuild, through the values readsEveryFieldOfAnElfLibrary checks.
        QCOMPARE(d, GetEXEVersionData(QStringLiteral(FX_FULL)));
    }
    if (file == QLatin1String("twofields.dll")) {
        TEXEVersionData expected;
        expected.FileVersion = fileVersion;
        expected.LegalCopyright = copyright;
        QCOMPARE(d, expected);
    }
}

void TstVersionInfo::peStringTableUnderAnotherLanguage()
{
    if (!PE_AVAILABLE)
        QSKIP("MinGW cross tools are not installed");
    QCOMPARE(GetEXEVersionData(QStringLiteral(PE_FIXTURE_DIR "/otherlang.dll")), TEXEVersionData{});
}

void TstVersionInfo::fileErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    // The column type is int, so each code streamed into it must be an int as well; Qt Test checks
    // the type when the row is filled.
    QTest::newRow("missing file") << QStringLiteral(FIXTURE_DIR "/nao-existe.so") << ENOENT;
    QTest::newRow("a folder") << QStringLiteral(FIXTURE_DIR) << EISDIR;
    QTest::newRow("library without a record") << QStringLiteral(FX_NOBLOCK) << OsError::kResourceTypeNotFound;
    QTest::newRow("record without translation") << QStringLiteral(FX_NOTRANSLATION) << OsError::kResourceTypeNotFound;
    // A file that is no library at all is expected to give the same code as a library without a
    // record.
    QTest::newRow("text file") << QStringLiteral(FIXTURE_DIR "/../../CTestTestfile.cmake")
                               << OsError::kResourceTypeNotFound;
}

void TstVersionInfo::fileErrors()
{
    QFETCH(QString, file);
    QFETCH(int, code);
    try {
        GetEXEVersionData(file);
        // Reached only when the call returns normally. QFAIL then ends the row, so a missing
        // exception cannot pass unnoticed.
        QFAIL("no error raised");
    } catch (const OsError &e) {
        QCOMPARE(e.code(), code);
        QVERIFY(!e.message().isEmpty());
        // The exact text is fixed for this code alone; for ENOENT and EISDIR it is enough that the
        // message is not empty.
        if (code == OsError::kResourceTypeNotFound)
            QCOMPARE(e.message(),
                     QStringLiteral("Não foi possível encontrar o tipo de recurso especificado no arquivo de imagem."));
    }
}

void TstVersionInfo::corruptBlocks_data()
{
    const QByteArray good = fileBytes(QStringLiteral(BLOCK_DIR "/full.bin"));
    // Guards the patches below, which write at offsets up to 38 and, through firstChild, further
    // in.
    QVERIFY(good.size() > 100);
    QTest::addColumn<QByteArray>("block");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("five bytes") << good.left(5);
    QTest::newRow("truncated to half") << good.left(good.size() / 2);
    QTest::newRow("truncated by one") << good.left(good.size() - 1);
    // Each row starts again from good, so it carries a single fault. The copy shares its data
    // until the first write detaches it, which leaves good untouched.
    QByteArray b = good;
    // The first two bytes hold the block's own length. A 1000-byte block would claim 1400 here.
    put16(b, 0, quint16(good.size() + 400));
    QTest::newRow("length past the end") << b;
    b = good;
    put16(b, 0, 0);
    QTest::newRow("zero length (a loop)") << b;
    b = good;
    // A header is three 16-bit words, six bytes, so a length of 4 cannot even cover the header
    // itself.
    put16(b, 0, 4);
    QTest::newRow("length shorter than a header") << b;
    b = good;
    // The first child (StringFileInfo) starts after the 52-byte fixed part.
    const qsizetype firstChild = good.indexOf(QByteArray("S\0t\0r\0i\0n\0g\0F", 13)) - 6;
    // The search text is "StringF" in UTF-16, given with its length of 13 because it contains
    // NULs. The key follows a six-byte header, hence the - 6. The root key ends at 38, padding
    // leads to 40 and the fixed part to 92, so a match at 98 gives 92. No match gives -7, which
    // this check stops.
    QVERIFY(firstChild > 0);
    // A walk that advances by the child's length would stay on this child for ever; the reader has
    // to raise an error instead.
    put16(b, firstChild, 0);
    QTest::newRow("child of zero length") << b;
    b = good;
    // The child starts well inside the block, so a length equal to the whole block must run past
    // its parent's end.
    put16(b, firstChild, quint16(good.size()));
    QTest::newRow("child longer than its parent") << b;
    b = good;
    put16(b, firstChild, 3);
    QTest::newRow("child shorter than a header") << b;
    b = good;
    // Offsets 6 to 36 are 16 code units: the 15 characters of VS_VERSION_INFO and its NUL. With
    // all of them set to 'A' the terminator is gone.
    for (qsizetype i = 6; i < 38; i += 2)
        put16(b, i, 'A');
    QTest::newRow("root key without its NUL") << b;
    b = good;
    b[6] = 'X';
    QTest::newRow("root key not VS_VERSION_INFO") << b;
    b = good;
    // Offset 2 holds the value length. A block's own length is also 16 bits wide, so a value of
    // 65535 bytes can never fit behind a header and key.
    put16(b, 2, 0xFFFF);
    QTest::newRow("binary value past the end") << b;
    b = good;
    // Offset 38 is where the root key ends. The two extra bytes push everything behind them along
    // by two while the stored lengths stay as they were.
    b.insert(38, QByteArray(2, '\xCC'));
    QTest::newRow("bad padding") << b;
}

void TstVersionInfo::corruptBlocks()
{
    QFETCH(QByteArray, block);
    const int code = errorCodeOf([&] { versioninfo::parseBlock(block); });
    // Code 0 is not accepted: each damaged block must raise an error, though either of the two
    // codes will do.
    QVERIFY2(code == OsError::kInvalidData || code == OsError::kResourceTypeNotFound,
             qPrintable(QString::number(code)));
}

void TstVersionInfo::corruptElfHeaders_data()
{
#if defined(Q_OS_WIN)
    // Skipping in the data slot skips corruptElfHeaders as a whole.
    QSKIP("the fixture libraries are PE files here (truncatedPeFileNeverReadsOutside covers those)");
#endif
    const QByteArray good = fileBytes(QStringLiteral(FX_FULL));
    QVERIFY(good.size() > 0x40);
    QTest::addColumn<QByteArray>("file");
    auto patch64 = [&](qsizetype at, quint64 v) {
        QByteArray b = good;
        std::memcpy(b.data() + at, &v, sizeof v);
        return b;
    };
    auto patch16 = [&](qsizetype at, quint16 v) {
        QByteArray b = good;
        put16(b, at, v);
        return b;
    };
    // Offset 0x28 of a 64-bit ELF header holds the file offset of the section table.
    QTest::newRow("section table past the end") << patch64(0x28, quint64(good.size()) + 1000);
    // Ten bytes remain after this offset, too few for one 64-byte section entry.
    QTest::newRow("section table at the last bytes") << patch64(0x28, quint64(good.size()) - 10);
    // The offset is 2^64 - 9, so adding a size wraps round: plus 64 it becomes 55, which would
    // pass a plain comparison with the file size.
    QTest::newRow("huge section table offset") << patch64(0x28, ~quint64(0) - 8);
    QTest::newRow("string table index out of range") << patch16(0x3E, 0xFFFF);
    QTest::newRow("tiny section entries") << patch16(0x3A, 4);
    // The 64-byte header stays intact, but its section table offset now points beyond the end of
    // the file.
    QTest::newRow("only the ELF header") << good.left(0x40);
    QTest::newRow("truncated before the sections") << good.left(good.size() / 3);
    // Every section's offset and size pointing past the end of the file.
    QByteArray b = good;
    quint64 shoff = 0;
    std::memcpy(&shoff, good.constData() + 0x28, 8);
    // The count is put together from two bytes, low byte first. The quint8 casts keep a byte of
    // 0x80 or more from being sign-extended where char is signed.
    const quint16 shnum = quint16(quint8(good[0x3C]) | (quint8(good[0x3D]) << 8));
    for (quint16 i = 0; i < shnum; ++i) {
        const quint64 big = quint64(good.size()) + 4096;
        // Entries are 64 bytes long with the section's file offset at 0x18, so entry 2 is patched
        // at shoff + 152.
        std::memcpy(b.data() + shoff + quint64(i) * 64 + 0x18, &big, 8);
    }
    QTest::newRow("sections past the end") << b;
}

void TstVersionInfo::corruptElfHeaders()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libsat.so"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    // Closing flushes the buffered bytes, so the reader, which opens the path itself, sees the
    // complete file.
    f.close();
    const int code = errorCodeOf([&] { GetEXEVersionData(path); });
    QVERIFY2(code == OsError::kInvalidData || code == OsError::kResourceTypeNotFound,
             qPrintable(QString::number(code)));
}

void TstVersionInfo::builtProgramAndLibrary_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fileVersion");
    QTest::addColumn<QString>("productName");
#if defined(Q_OS_WIN)
    QTest::newRow("the program") << QStringLiteral("kovrex.exe") << "3.0.0.2"
                                 << "Kovrex";
#else
    QTest::newRow("the program") << QStringLiteral("kovrex") << "3.0.0.2"
                                 << "Kovrex";
#endif
    // The two rows expect different versions and product names, so a record attached to the wrong
    // file shows up.
    QTest::newRow("the emulator") << SatLibrary::fileName() << "3.1.0.0"
                                  << "Kovrex SAT";
}

void TstVersionInfo::builtProgramAndLibrary()
{
    // The records the build gave the program and the emulator in the program folder (resources of
    // the PE files on Windows, the ELF section here), each naming its own file.
    QFETCH(QString, file);
    QFETCH(QString, fileVersion);
    QFETCH(QString, productName);
    const QString path = QDir(qEnvironmentVariable("KOVREX_PROGRAM_DIR")).filePath(file);
    // With the variable empty, QDir stands for the current folder, and a file of that name there
    // would be tested by mistake; hence both conditions.
    if (qEnvironmentVariableIsEmpty("KOVREX_PROGRAM_DIR") || !QFileInfo::exists(path))
        QSKIP("the program folder is not built (KOVREX_PROGRAM_DIR)");
    const TEXEVersionData d = GetEXEVersionData(path);
    QCOMPARE(d.FileVersion, fileVersion);
    QCOMPARE(d.ProductName, productName);
    QCOMPARE(d.OriginalFileName, file);
    QCOMPARE(d.LegalCopyright, QStringLiteral("Zorlen Rozivovoziz Ltda."));
}

void TstVersionInfo::truncatedPeFileNeverReadsOutside()
{
    if (!PE_AVAILABLE)
        QSKIP("MinGW cross tools are not installed");
    const QByteArray good = fileBytes(QStringLiteral(PE_FIXTURE_DIR "/full.dll"));
    // An empty array would make the loop below run no cut at all and the test pass without testing
    // anything.
    QVERIFY(good.size() > 1024);
    QTemporaryDir dir;
    // Every cut of the file gives a record or an error, never a crash.
    for (qsizetype cut = 0; cut < good.size(); cut += std::max<qsizetype>(1, good.size() / 257)) {
        // The step is 1/257 of the size, at least 1: a 10000-byte file is cut at 0, 38, 76 and so
        // on, 264 cuts in all. The uncut file is not among them.
        const QString path = dir.filePath(QStringLiteral("cut.dll"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(good.left(cut));
        f.close();
        const int code = errorCodeOf([&] { GetEXEVersionData(path); });
        // Unlike in corruptElfHeaders, 0 is accepted, since a cut behind the record can leave it
        // readable.
        QVERIFY(code == 0 || code == OsError::kInvalidData || code == OsError::kResourceTypeNotFound);
    }
}

// Runs the tests with a QCoreApplication and no GUI. The class is defined in this source file, so
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TstVersionInfo)
#include "tst_versioninfo.moc"
