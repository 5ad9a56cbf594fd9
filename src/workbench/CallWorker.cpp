#include "workbench/CallWorker.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <exception>

namespace kovrex {

CallWorker::CallWorker(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<kovrex::CallResult>();
    m_thread.setObjectName(QStringLiteral("kovrex-library-calls"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

CallWorker::~CallWorker()
{
    {
        QMutexLocker lock(&m_mutex);
        while (m_busy && !m_done)
            m_doneChanged.wait(&m_mutex);
    }
    m_thread.quit();
    m_thread.wait();
}

quint64 CallWorker::submit(const QString &functionName, std::function<const char *()> call)
{
    if (m_busy || !call)
        return 0;
    const quint64 id = m_nextId++;
    m_busy = true;
    m_sinceSubmit.start();
    QMetaObject::invokeMethod(
        m_context, [this, id, functionName, call = std::move(call)]() { runOnWorker(id, functionName, call); },
        Qt::QueuedConnection);
    return id;
}

void CallWorker::runOnWorker(quint64 id, const QString &functionName, const std::function<const char *()> &call)
{
    CallResult result;
    result.id = id;
    result.functionName = functionName;
    QElapsedTimer timer;
    timer.start();
    try {
        const char *answer = call();
        // The answer belongs to the library and stays valid only until its next call: copy it now.
        result.wasNull = answer == nullptr;
        if (answer != nullptr)
            result.answer = QByteArray(answer);
    } catch (const std::exception &e) {
        result.wasNull = true;
        result.error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.wasNull = true;
        result.error = QStringLiteral("exceção desconhecida");
    }
    result.elapsedMs = timer.elapsed();
    {
        QMutexLocker lock(&m_mutex);
        m_done = std::move(result);
        m_doneChanged.wakeAll();
    }
    QMetaObject::invokeMethod(this, &CallWorker::deliver, Qt::QueuedConnection);
}

void CallWorker::deliver()
{
    std::optional<CallResult> result;
    {
        QMutexLocker lock(&m_mutex);
        result.swap(m_done);
    }
    if (!result)
        return; // already delivered by waitForIdle()
    m_busy = false;
    Q_EMIT callFinished(*result);
}

bool CallWorker::waitForIdle(int timeoutMs)
{
    if (!m_busy)
        return true;
    {
        QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
        QMutexLocker lock(&m_mutex);
        while (!m_done) {
            if (!m_doneChanged.wait(&m_mutex, deadline))
                break;
        }
        if (!m_done)
            return false;
    }
    deliver();
    return true;
}

} // namespace kovrex
