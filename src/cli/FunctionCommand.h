#pragma once

#include "cli/Command.h"
#include "cli/FunctionDescription.h"

namespace kovrex::cli {

// "kovrex-cli FUNÇÃO [opções]": the function's page filled from the options and the environment,
// then its "Executar", exactly as an operator would do it in the window right after start-up.
class FunctionCommand final : public Command
{
public:
    explicit FunctionCommand(const FunctionDescription &function);

    // The options of the function's page (its inputs), without the common ones.
    static QList<OptionDefinition> pageOptions(const FunctionDescription &function);
    // The variables of the function's page, as --help lists them.
    static QString variableList(const FunctionDescription &function);

protected:
    QList<OptionDefinition> options() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;

private:
    const FunctionDescription &m_function;
};

} // namespace kovrex::cli
