#pragma once

#include "cli/OptionDefinition.h"
#include "cli/ParsedArguments.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace kovrex::cli {

// Reads the arguments of one command against its options.
//
// "--name VALOR" and "--name=VALOR" give an option its value, taken whole as given, even when it
// begins with "-" or is empty ("--sessao -5", "--ip="); a flag takes no value. "-h" stands for
// "--help". After "--" every argument is taken as it stands. An option given twice, an unknown
// option, a value missing at the end, a value given to a flag, or more arguments than
// `maxPositionals` are usage errors: the result is then the message that says which.
class ArgumentParser
{
public:
    static std::variant<ParsedArguments, QString> parse(const QStringList &arguments,
                                                        const QList<OptionDefinition> &options, int maxPositionals);
};

} // namespace kovrex::cli
