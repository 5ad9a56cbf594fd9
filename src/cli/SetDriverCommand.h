#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

// "kovrex-cli SetDriver COMANDO VALOR": the library's SetDriver, which no page of the window
// calls. With the bundled emulator it changes the device's settings (latency, the tax authority
// out of reach, the cancellation deadline, a device stuck "em processamento"…).
class SetDriverCommand final : public Command
{
public:
    SetDriverCommand();

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 2; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;
};

} // namespace kovrex::cli
