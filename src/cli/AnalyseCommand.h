#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

struct FunctionDescription;

// "kovrex-cli analisar FUNÇÃO [--mostrar] [opções]": the page's "Analisar" on the inputs given,
// as the window has them right after start-up (the document text still empty); with --mostrar
// the page's "Mostrar" first, as an operator would press it. The function's options are those of
// "kovrex-cli FUNÇÃO".
class AnalyseCommand final : public Command
{
public:
    AnalyseCommand();

    int run(const QStringList &arguments, CliOutput &output) override;

protected:
    QList<OptionDefinition> options() const override;
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;

private:
    static OptionDefinition showOption();
    int analyse(const FunctionDescription &function, const QStringList &arguments, CliOutput &output);
};

} // namespace kovrex::cli
