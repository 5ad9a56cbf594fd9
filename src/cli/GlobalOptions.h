#pragma once

#include "cli/OptionDefinition.h"
#include "cli/ParsedArguments.h"

#include <QList>
#include <QString>

#include <optional>

namespace kovrex::cli {

// The options every command takes, before or after its name: "--verbose", "--json",
// "--somente-resposta" and "--pasta-trabalho PASTA".
struct GlobalOptions
{
    bool verbose = false;
    bool json = false;
    bool responseOnly = false;
    std::optional<QString> workFolder; // --pasta-trabalho, else KOVREX_PASTA_TRABALHO

    static QList<OptionDefinition> definitions();
    static bool isGlobal(const QString &name);

    // Adds the global options among `arguments`; the refusal when one was already given.
    std::optional<QString> take(const ParsedArguments &arguments);
    // The work folder asked for: the option, else the variable (an empty variable counts as unset).
    std::optional<QString> chosenWorkFolder() const;
};

} // namespace kovrex::cli
