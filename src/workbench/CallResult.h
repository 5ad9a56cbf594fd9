#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace kovrex {

// The outcome of one library call made by the CallWorker.
struct CallResult
{
    quint64 id = 0; // the number submit() returned
    QString functionName;
    QByteArray answer;    // the answer's bytes up to its NUL, copied on the worker thread
    bool wasNull = false; // the library returned a null pointer (answer is then empty)
    qint64 elapsedMs = 0; // time spent inside the call
    QString error;        // not empty when the call threw instead of returning
};

} // namespace kovrex

Q_DECLARE_METATYPE(kovrex::CallResult)
