#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

// "kovrex-cli extrato ARQUIVO": the receipt ("extrato do CF-e-SAT") of a saved sale or
// cancellation, drawn as text (the default). Needs no device library.
class ReceiptCommand final : public Command
{
public:
    ReceiptCommand();

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 1; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;
};

} // namespace kovrex::cli
