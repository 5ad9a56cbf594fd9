#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace kovrex {

// One argument of a library call, as it is passed.
struct CallArgument
{
    QString name; // the parameter's name ("numeroSessao", "codigoDeAtivacao", ...)
    bool isInteger = false;
    qint32 integer = 0; // when isInteger
    QByteArray bytes;   // otherwise: the 8-bit text, without its terminating NUL
};

// A library call ready to run: the bound entry point and copies of its arguments.
struct PreparedCall
{
    QString functionName;
    QList<CallArgument> arguments; // in call order, numeroSessao first
    // Calls the entry point with NUL-terminated copies of the text arguments (an empty text is a
    // pointer to an empty string, never null). Safe to run on any thread; returns the library's
    // answer pointer as it came (may be null), to be copied at once.
    std::function<const char *()> invoke;
};

} // namespace kovrex
