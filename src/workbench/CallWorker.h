#pragma once

#include "workbench/CallResult.h"
#include "workbench/PreparedCall.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <optional>

namespace kovrex {

// Runs every library call on one dedicated worker thread, the same thread for the whole life of
// the object (device libraries may keep per-thread state), so the window keeps turning while the
// device works. One call at a time: a submit while a call runs is refused.
//
// The workbench session owns one; use it from the thread that created it (the UI thread). The answer's bytes are copied
// on the worker thread as soon as the call returns.
class CallWorker : public QObject
{
    Q_OBJECT

public:
    explicit CallWorker(QObject *parent = nullptr);
    // Waits for a running call to return, then stops the thread.
    ~CallWorker() override;

    // Starts the call on the worker thread and returns its id (1, 2, ...). Returns 0 and does
    // nothing while another call is running or when `call` is empty.
    quint64 submit(const QString &functionName, std::function<const char *()> call);
    quint64 submit(const PreparedCall &call) { return submit(call.functionName, call.invoke); }

    // The milliseconds since the running call was submitted (0 when idle).
    qint64 runningElapsedMs() const { return m_busy ? m_sinceSubmit.elapsed() : 0; }

    // Blocks until the running call has returned (timeoutMs < 0: no limit), then emits its
    // callFinished() at once, so that the worker is idle afterwards. Returns false on timeout
    // (the call still runs). Returns true at once when idle.
    bool waitForIdle(int timeoutMs = -1);

Q_SIGNALS:
    // Emitted on the owner's thread with the copied answer.
    void callFinished(const kovrex::CallResult &result);

private:
    void runOnWorker(quint64 id, const QString &functionName, const std::function<const char *()> &call);
    void deliver();

    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread; the target of queued calls
    quint64 m_nextId = 1;
    bool m_busy = false;
    QElapsedTimer m_sinceSubmit;

    QMutex m_mutex; // guards m_done
    QWaitCondition m_doneChanged;
    std::optional<CallResult> m_done; // the finished call's result, until delivered
};

} // namespace kovrex
