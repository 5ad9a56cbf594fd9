/*
 * Tests that CallWorker runs one library call at a time on its own thread and reports each result
 * through callFinished. Most tests create a worker and a signal spy, submit a function, and let
 * the spy's wait() turn the event loop until the CallResult arrives; others use waitForIdle() or
 * the destructor instead. submit() returns an id above zero, or 0 when it refuses the call. The
 * recording library is shared by the tests and reset before each one.
 */
#include "RecordingLibrary.h"

#include "SettableClock.h"
#include "workbench/CallWorker.h"
#include "workbench/CommandTable.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <stdexcept>

using namespace kovrex;

class TstCallWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs no test function once initTestCase fails, so the others may use the entry
    // points without checking them.
    void initTestCase() { QVERIFY2(m_recorder.isLoaded(), qPrintable(m_recorder.errorString())); }
    void init() { m_recorder.reset(); }

    // Every call runs on the same worker thread, never on the UI thread.
    void sameWorkerThreadForEveryCall()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        QList<QThread *> threads;
        for (int i = 0; i < 3; ++i) {
            const quint64 id = worker.submit(QStringLiteral("f"), [&threads]() -> const char * {
                threads << QThread::currentThread();
                return "ok";
            });
            QVERIFY(id > 0);
            // Waiting inside the loop is needed: a worker that is still busy would refuse the next
            // submit. It also means threads is read here only after the worker has appended to it.
            QVERIFY(finished.wait(5000));
        }
        QCOMPARE(threads.size(), 3);
        QVERIFY(threads.at(0) != QThread::currentThread());
        QCOMPARE(threads.at(0)->objectName(), QStringLiteral("kovrex-library-calls"));
        QCOMPARE(threads.at(1), threads.at(0));
        QCOMPARE(threads.at(2), threads.at(0));
    }

    // A library that counts calls per thread sees one thread: its count goes 1, 2, 3. The answer
    // bytes arrive unchanged on the UI thread.
    void libraryKeepsPerThreadState()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        // The recorder replaces {thread} with its per-thread count. The byte FF is never valid in
        // UTF-8, so a detour through QString would change the answer and fail the comparison.
        m_recorder.setAnswer("calls on this thread: {thread}|\xC3\xA7\xFF");
        WorkbenchState state;
        SettableClock clock;
        for (int i = 1; i <= 3; ++i) {
            const ExecutePlan plan = CommandTable::execute(0, PageInputs(), state, clock, m_recorder.entryPoints());
            QVERIFY(worker.submit(plan.call) > 0);
            QVERIFY(finished.wait(5000));
            // takeFirst() empties the spy again, so each round reads its own result.
            const CallResult result = finished.takeFirst().at(0).value<CallResult>();
            QCOMPARE(result.functionName, QStringLiteral("ConsultarSAT"));
            QCOMPARE(result.answer, "calls on this thread: " + QByteArray::number(i) + "|\xC3\xA7\xFF");
            QVERIFY(!result.wasNull);
            QVERIFY(result.error.isEmpty());
        }
    }

    void nullAnswer()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        m_recorder.setNullAnswer();
        // The lambda holds its own copy of the entry-point table, as it runs later on another
        // thread.
        worker.submit(QStringLiteral("ConsultarSAT"),
                      [ep = m_recorder.entryPoints()]() -> const char * { return ep.ConsultarSAT(1); });
        QVERIFY(finished.wait(5000));
        const CallResult result = finished.at(0).at(0).value<CallResult>();
        // answer is empty for a null pointer and for an empty string alike; only wasNull tells
        // them apart.
        QVERIFY(result.wasNull);
        QVERIFY(result.answer.isEmpty());
    }

    // While a slow call runs the UI thread's event loop keeps turning, the worker is busy and a
    // second call is refused.
    void slowCallKeepsEventLoopTurning()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        m_recorder.setDelay(600);
        const SatEntryPoints ep = m_recorder.entryPoints();
        const quint64 id = worker.submit(QStringLiteral("BloquearSAT"), [ep]() -> const char * {
            // A writable array inside the lambda, so it lives on the worker's stack until the
            // library call has returned.
            char code[] = "x";
            return ep.BloquearSAT(7, code);
        });
        QVERIFY(id > 0);
        QCOMPARE(finished.size(), 0);

        // Atomic because the lambda, if it were wrongly accepted, would write it from the worker
        // thread.
        std::atomic<bool> secondRan = false;
        QCOMPARE(worker.submit(QStringLiteral("ConsultarSAT"),
                               [&secondRan]() -> const char * {
                                   secondRan = true;
                                   return "";
                               }),
                 quint64(0));

        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(20);
        QVERIFY(finished.wait(10000));
        timer.stop();
        // A 600 ms call leaves room for about 30 ticks of 20 ms. Asking for 5 tolerates a loaded
        // machine, while a blocked event loop would still fail.
        QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("only %1 timer ticks during the call").arg(ticks)));
        // The running time reads 0 again as soon as the result has been delivered.
        QCOMPARE(worker.runningElapsedMs(), 0);
        const CallResult result = finished.at(0).at(0).value<CallResult>();
        QCOMPARE(result.id, id);
        // The bound lies 100 ms below the configured delay to allow for timer inaccuracy.
        QVERIFY(result.elapsedMs >= 500);
        QCOMPARE(m_recorder.count(), 1);
        QVERIFY(!secondRan);

        // Free again: the next call is accepted.
        m_recorder.setDelay(0);
        // Ids grow, so a late result cannot be mistaken for that of an earlier call.
        QVERIFY(worker.submit(QStringLiteral("f"), [] { return "again"; }) > id);
        QVERIFY(finished.wait(5000));
    }

    // Closing the window: waitForIdle blocks until the answer is there and delivers it at once,
    // exactly once.
    void waitForIdleDeliversOnce()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        // With nothing running, even a limit of 0 succeeds at once.
        QVERIFY(worker.waitForIdle(0));
        worker.submit(QStringLiteral("slow"), [] {
            QThread::msleep(200);
            return "done";
        });
        QVERIFY(worker.waitForIdle());
        // No event loop has run since submit(), so the signal must have come from within
        // waitForIdle() itself.
        QCOMPARE(finished.size(), 1);
        QVERIFY(worker.waitForIdle(0));
        QCOMPARE(finished.at(0).at(0).value<CallResult>().answer, QByteArray("done"));
        // Gives a second, queued delivery of the same result the chance to show up before the
        // count is checked again.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
    }

    void waitForIdleTimesOut()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        worker.submit(QStringLiteral("slow"), [] {
            QThread::msleep(400);
            return "late";
        });
        // The call takes 400 ms, so a limit of 30 ms runs out first; a limit of 0 then merely asks
        // whether the worker is idle.
        QVERIFY(!worker.waitForIdle(30));
        QVERIFY(!worker.waitForIdle(0));
        QCOMPARE(finished.size(), 0);
        // A timed-out wait does not lose the result: it still arrives through the event loop.
        QVERIFY(finished.wait(5000));
    }

    void throwingCallIsReported()
    {
        CallWorker worker;
        QSignalSpy finished(&worker, &CallWorker::callFinished);
        // The return type is spelled out because a lambda that only throws would otherwise be
        // deduced as returning void. The exception must be caught on the worker thread, since one
        // leaving a thread ends the process.
        worker.submit(QStringLiteral("f"), []() -> const char * { throw std::runtime_error("boom"); });
        QVERIFY(finished.wait(5000));
        const CallResult result = finished.at(0).at(0).value<CallResult>();
        QCOMPARE(result.error, QStringLiteral("boom"));
        QVERIFY(result.wasNull);
        // A failed call must also free the worker, or later submits would be refused.
        QVERIFY(worker.waitForIdle(0));
    }

    void emptyCallRefused()
    {
        CallWorker worker;
        // An empty function is turned down before it reaches the thread, so the worker stays idle.
        QCOMPARE(worker.submit(QStringLiteral("f"), {}), quint64(0));
        QVERIFY(worker.waitForIdle(0));
        PreparedCall unbound;
        QCOMPARE(worker.submit(unbound), quint64(0));
    }

    // Destroying the worker while a call runs waits for it instead of leaving it behind.
    void destructorWaitsForRunningCall()
    {
        // Declared outside the inner block so that it outlives the worker and the lambda's
        // reference stays valid.
        std::atomic<bool> returned = false;
        {
            CallWorker worker;
            worker.submit(QStringLiteral("slow"), [&returned] {
                QThread::msleep(150);
                returned = true;
                return "x";
            });
        }
        // Nothing waited explicitly, so only the destructor at the end of the block can have let
        // the call finish.
        QVERIFY(returned);
    }

private:
    kovrex::test::RecordingLibrary m_recorder{QStringLiteral(KOVREX_RECORDER_PATH)};
};

// No widgets are needed, but the core application this macro creates is: results reach the test
// through its event loop.
QTEST_GUILESS_MAIN(TstCallWorker)
#include "tst_callworker.moc"
