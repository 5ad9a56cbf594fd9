#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

// "kovrex-cli validar --tipo venda|venda-emitida|cancelamento [--layout 0.07|0.08] ARQUIVO...":
// "Validar xml" of a page: "venda" as EnviarDadosVenda checks a sale to send, "venda-emitida" as
// CancelarUltimaVenda with CheckCFe ticked checks an emitted sale, "cancelamento" as
// CancelarUltimaVenda unticked checks a cancellation document; the layout as rgLayout (the
// document's own unless told). Each file has its own verdict.
class ValidateCommand final : public Command
{
public:
    ValidateCommand();

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 100000; }
    bool needsLibrary() const override { return false; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;

private:
    // The layout a document declares (versaoDadosEnt, else versao, of infCFe); 0.08 otherwise.
    static QString documentLayout(const QString &file);
};

} // namespace kovrex::cli
