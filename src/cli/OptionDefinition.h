#pragma once

#include <QString>

namespace kovrex::cli {

// One option of a command: "--name VALOR" when valueName is not empty, else a flag "--name".
struct OptionDefinition
{
    QString name;      // without the leading "--": "tipo-inter"
    QString valueName; // "TEXTO", "ARQUIVO"; empty for a flag
    QString help;      // one line of the command's --help

    bool isFlag() const { return valueName.isEmpty(); }
};

} // namespace kovrex::cli
