#pragma once

#include "cli/Command.h"

#include <QStringList>

namespace kovrex::cli {

// "kovrex-cli conferir ARQUIVO [--venda ARQUIVO] [--ac ARQUIVO.pem]…": checks, offline, that an
// emitted sale or cancellation is what the device signed, one line per check. It loads no device
// library. --ac may be given several times.
class VerifyCommand final : public Command
{
public:
    VerifyCommand();

    int run(const QStringList &arguments, CliOutput &output) override;
    bool needsLibrary() const override { return false; }

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 1; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;

private:
    QStringList m_authorities;
};

} // namespace kovrex::cli
