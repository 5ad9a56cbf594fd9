#pragma once

#include "cli/PageOption.h"

#include <QList>
#include <QString>

namespace kovrex::cli {

// A callable function of the library as kovrex-cli offers it: its page's inputs as options and
// environment variables.
struct FunctionDescription
{
    QString function; // the library function, which is also the command's name
    QString summary;  // one line of Portuguese for --help
    QList<PageOption> options;
    QList<SecretInput> secrets;

    // The sixteen callable functions, in the order of the left column of the window.
    static const QList<FunctionDescription> &all();
    // The function of that name, letter case ignored; nullptr when there is none.
    static const FunctionDescription *find(const QString &name);
};

} // namespace kovrex::cli
