#include "DiskConditions.h"
#include "TempFiles.h"
#include "documents/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace kovrex;
using namespace Qt::StringLiterals;

// A saved file is written whole or not at all: whatever stops the write (a full disk, a folder
// that cannot be written), the earlier file of that name stays as it was, no temporary file is
// left behind, and the writer says so.
class TstDocumentFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(u"Retornos"_s); }
    QString target() const { return m_dir.filePath(u"Retornos/Resp_venda.xml"_s); }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void init() { QDir(folder()).removeRecursively(); }

    void writesWhole()
    {
        test::writeFixture(target(), "earlier");
        const QByteArray bytes(100000, 'a');
        QVERIFY(!DocumentFile::write(target(), bytes));
        QCOMPARE(readFile(target()), bytes);
        QCOMPARE(entries(), QStringList{u"Resp_venda.xml"_s});
    }

    // The file system stops taking bytes at `room`: a document smaller than the program's write
    // buffer (only the final flush sees the failure), one that is cut in the middle, and one that
    // is written straight through.
    void fullDisk_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("no room, small document") << 0 << 3000 << true;
        QTest::newRow("half of it fits") << 8192 << 16383 << true;
        QTest::newRow("larger than the buffer") << 8192 << 40000 << true;
        QTest::newRow("no earlier file") << 8192 << 16383 << false;
    }
    void fullDisk()
    {
        QFETCH(int, room);
        QFETCH(int, size);
        QFETCH(bool, earlier);
        if (earlier)
            test::writeFixture(target(), "earlier sale\r\n");
        else
            QVERIFY(QDir().mkpath(folder()));
        std::optional<OsError> error;
        {
            test::FileSizeLimit limit(static_cast<unsigned long>(room));
            if (!limit.active())
                QSKIP("the file-size limit cannot be set");
            error = DocumentFile::write(target(), QByteArray(size, 'x'));
        }
        QVERIFY(error.has_value());
        QCOMPARE(error->code(), EFBIG);
        QVERIFY(!error->message().isEmpty());
        if (earlier) {
            QCOMPARE(readFile(target()), QByteArray("earlier sale\r\n"));
            QCOMPARE(entries(), QStringList{u"Resp_venda.xml"_s});
        } else {
            QVERIFY(entries().isEmpty());
        }
    }

    // A real file system with no space left.
    void smallFullDisk()
    {
        QVERIFY(QDir().mkpath(folder()));
        test::ScopedMount disk;
        if (!disk.smallDisk(folder(), 64 * 1024))
            QSKIP("no right to mount a small file system here");
        test::writeFixture(target(), "earlier sale\r\n");
        test::fillDisk(m_dir.filePath(u"Retornos/filler"_s));
        const std::optional<OsError> error = DocumentFile::write(target(), QByteArray(5000, 'x'));
        QVERIFY(error.has_value());
        QCOMPARE(error->code(), ENOSPC);
        QCOMPARE(error->message(), u"Não há espaço suficiente no disco."_s);
        QCOMPARE(readFile(target()), QByteArray("earlier sale\r\n"));
        QCOMPARE(entries(), (QStringList{u"filler"_s, u"Resp_venda.xml"_s}));
        QFile::remove(m_dir.filePath(u"Retornos/filler"_s));
        QVERIFY(!DocumentFile::write(target(), QByteArray(5000, 'x')));
        QCOMPARE(readFile(target()), QByteArray(5000, 'x'));
    }

    void readOnlyFolder()
    {
        test::writeFixture(target(), "earlier sale\r\n");
        test::ReadOnlyFolder readOnly(folder());
        if (!readOnly.active())
            QSKIP("the folder cannot be made read-only here");
        const std::optional<OsError> error = DocumentFile::write(target(), "new");
        QVERIFY(error.has_value());
        QVERIFY2(error->code() == EACCES || error->code() == EROFS, qPrintable(error->message()));
        QCOMPARE(readFile(target()), QByteArray("earlier sale\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstDocumentFile)
#include "tst_documentfile.moc"
