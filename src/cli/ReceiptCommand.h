#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

// "kovrex-cli extrato ARQUIVO": the receipt ("extrato do CF-e-SAT") of a saved sale or
// cancellation, drawn as text (the default), PNG or PDF. Needs no device library.
class ReceiptCommand final : public Command
{
public:
    ReceiptCommand();

    // Whether a command line asks for a receipt painted with Qt Gui (PNG, PDF or a raster image).
    static bool paints(int argc, char *argv[]);

    bool needsLibrary() const override { return false; }

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 1; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;
};

} // namespace kovrex::cli
