#include "SettableClock.h"
#include "workbench/SessionNumber.h"
#include "workbench/WorkbenchState.h"

#include <QTest>

using namespace kovrex;

class TstSessionNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromTimeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("r");
        QTest::addColumn<QString>("text");
        QTest::newRow("12:34:56.789") << QTime(12, 34, 56, 789) << 18197 << 20755 << QStringLiteral("020756");
        QTest::newRow("midnight") << QTime(0, 0, 0, 0) << 0 << 0 << QStringLiteral("000001");
        QTest::newRow("23:59:59.999") << QTime(23, 59, 59, 999) << 45290 << 197450 << QStringLiteral("197451");
    }
    void fromTimeOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(int, seed);
        QFETCH(int, r);
        QFETCH(QString, text);
        QCOMPARE(int(sessionSeed(time)), seed);
        QCOMPARE(int(boundedSessionDraw(advanceSessionGenerator(sessionSeed(time)), 999998)), r);
        QCOMPARE(sessionNumberAt(time), text);
        SettableClock clock(QDateTime(QDate(2023, 5, 17), time));
        QCOMPARE(geranumsessao(clock), text);
    }

    // The draw and its text, at the edges of the range. No time of day reaches r = 65535, so the
    // generator state that gives it is fed to the draw directly.
    void drawAndText_data()
    {
        QTest::addColumn<quint32>("state");
        QTest::addColumn<quint32>("r");
        QTest::addColumn<QString>("text");
        QTest::newRow("state 0") << quint32(0) << quint32(0) << QStringLiteral("000001");
        QTest::newRow("r = 65534") << quint32(281471244) << quint32(65534) << QStringLiteral("065535");
        QTest::newRow("r = 65535") << quint32(281471245) << quint32(65535) << QStringLiteral("065536");
        QTest::newRow("largest state") << quint32(0xFFFFFFFFu) << quint32(999997) << QStringLiteral("999998");
    }
    void drawAndText()
    {
        QFETCH(quint32, state);
        QFETCH(quint32, r);
        QFETCH(QString, text);
        QCOMPARE(boundedSessionDraw(state, 999998), r);
        QCOMPARE(sessionNumberText(r), text);
    }

    void generatorStep()
    {
        QCOMPARE(advanceSessionGenerator(0), 1u);
        QCOMPARE(advanceSessionGenerator(18197), quint32((quint64(18197) * 134775813u + 1u) % (quint64(1) << 32)));
        QCOMPARE(advanceSessionGenerator(0xFFFFFFFFu), quint32(0xFFFFFFFFu * 134775813u + 1u));
    }

    // Products and sums wrap at 16 bits: 999 ms alone contributes 999*34463 mod 65536.
    void seedWrapsOn16Bits()
    {
        QCOMPARE(int(sessionSeed(QTime(0, 0, 0, 999))), int((999 * 34463) % 65536));
        QCOMPARE(int(sessionSeed(QTime(0, 59, 0))), int((59 * 9999) % 65536));
        QCOMPARE(int(sessionSeed(QTime(23, 0, 0))), 23 * 999);
    }

    // Every possible seed gives six digits between 000001 and 999998.
    void everySeedGivesSixDigitsInRange()
    {
        for (quint32 seed = 0; seed <= 0xFFFF; ++seed) {
            const QString text = sessionNumberText(boundedSessionDraw(advanceSessionGenerator(seed), 999998));
            if (text.size() != 6 || text == QLatin1String("000000") || text > QLatin1String("999998"))
                QFAIL(qPrintable(QStringLiteral("seed %1 gives %2").arg(seed).arg(text)));
        }
    }

    void dateIsIgnoredAndSameMillisecondRepeats()
    {
        const QTime t(9, 8, 7, 654);
        SettableClock a(QDateTime(QDate(2001, 1, 1), t));
        SettableClock b(QDateTime(QDate(2038, 12, 31), t));
        QCOMPARE(geranumsessao(a), geranumsessao(b));
        QCOMPARE(geranumsessao(a), geranumsessao(a));
        b.setTime(t.addMSecs(1));
        QVERIFY(geranumsessao(a) != geranumsessao(b));
    }

    void stateStartsAtZerosAndKeepsTheLastDraw()
    {
        WorkbenchState state;
        QCOMPARE(state.sessionNumber(), QStringLiteral("000000"));
        SettableClock clock(QDateTime(QDate(2024, 2, 29), QTime(12, 34, 56, 789)));
        QCOMPARE(state.drawSessionNumber(clock), QStringLiteral("020756"));
        QCOMPARE(state.sessionNumber(), QStringLiteral("020756"));
    }
};

QTEST_APPLESS_MAIN(TstSessionNumber)
#include "tst_sessionnumber.moc"
