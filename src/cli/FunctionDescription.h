#pragma once

#include "cli/PageOption.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovrex::cli {

// A callable function of the library as kovrex-cli offers it: its page's inputs as options and
// environment variables.
struct FunctionDescription
{
    QString function; // the library function, which is also the command's name
    QString summary;  // one line of Portuguese for --help
    QList<PageOption> options;
    QList<SecretInput> secrets;
    // The result codes of a successful call (piece 1 of the answer). ConsultarNumeroSessao has
    // none of its own: it answers with the stored answer of the session asked for.
    QStringList successCodes = {};

    // Whether the answer tells of success: piece 1 is one of successCodes; for
    // ConsultarNumeroSessao, piece 1 is not one of its own error codes ("11" and three digits).
    bool succeeded(QByteArrayView answer) const;

    // The sixteen callable functions, in the order of the left column of the window.
    static const QList<FunctionDescription> &all();
    // The function of that name, letter case ignored; nullptr when there is none.
    static const FunctionDescription *find(const QString &name);
};

} // namespace kovrex::cli
