#pragma once

#include "cli/Command.h"

namespace kovrex::cli {

// The two cancellation documents a sale gives:
//   "kovrex-cli gerar-cancelamento ARQUIVO": CancelarUltimaVenda's "Gerar CFeCanc." on an emitted
//     sale (CheckCFe ticked), written to Temp/Canc_ + its name;
//   "kovrex-cli gerar-xml-cancelamento ARQUIVO": EnviarDadosVenda's "Gerar XML para Cancelamento"
//     on the answer of the sale sent from ARQUIVO, saved in Retornos/Resp_ + its name, written to
//     Para_Cancelar/C_ + its name.
class CancellationCommand final : public Command
{
public:
    enum class Kind { FromEmittedSale, FromSavedAnswer };

    explicit CancellationCommand(Kind kind);

protected:
    QList<OptionDefinition> options() const override;
    int maxPositionals() const override { return 1; }
    bool needsLibrary() const override { return false; }
    QString usageLine() const override;
    QString helpDetails() const override;
    int execute(const ParsedArguments &arguments, CliOutput &output) override;

private:
    Kind m_kind;
};

} // namespace kovrex::cli
