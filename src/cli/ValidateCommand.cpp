#include "cli/ValidateCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/WorkbenchDriver.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

ValidateCommand::ValidateCommand()
    : Command(u"validar"_s, u"Faz o \"Validar xml\" de um documento contra o XSD do layout."_s)
{
}

QList<OptionDefinition> ValidateCommand::options() const
{
    return {{u"tipo"_s, u"TIPO"_s,
             u"venda (como EnviarDadosVenda), venda-emitida (CancelarUltimaVenda com o CFe emitido) ou "
             u"cancelamento (CancelarUltimaVenda com o XML de cancelamento)"_s},
            {u"layout"_s, u"LAYOUT"_s, u"0.07 ou 0.08 (padrão: 0.08)"_s},
            verboseOption(),
            helpOption()};
}

QString ValidateCommand::usageLine() const
{
    return u"kovrex-cli validar --tipo venda|venda-emitida|cancelamento [--layout 0.07|0.08] ARQUIVO"_s;
}

QString ValidateCommand::helpDetails() const
{
    return u"Os XSD são os da pasta Schemas da pasta do programa.\n"
           u"Saída padrão: as linhas do memo de comando. Código de saída: 0 quando a validação dá certo,\n"
           u"1 quando acusa falhas, 2 para uso inválido ou ARQUIVO inexistente, 3 se a biblioteca é recusada.\n"_s;
}

int ValidateCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    static const QHash<QString, WorkbenchDriver::Validation> kinds{
        {u"venda"_s, WorkbenchDriver::Validation::Sale},
        {u"venda-emitida"_s, WorkbenchDriver::Validation::EmittedSale},
        {u"cancelamento"_s, WorkbenchDriver::Validation::Cancellation},
    };
    const std::optional<QString> tipo = arguments.value(u"tipo"_s);
    if (!tipo || !kinds.contains(*tipo)) {
        output.usage(u"--tipo deve ser venda, venda-emitida ou cancelamento."_s);
        return ExitCode::BadUsage;
    }
    const QString layout = arguments.value(u"layout"_s).value_or(u"0.08"_s);
    if (layout != u"0.07"_s && layout != u"0.08"_s) {
        output.usage(u"--layout deve ser 0.07 ou 0.08."_s);
        return ExitCode::BadUsage;
    }
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli validar --help\"."_s);
        return ExitCode::BadUsage;
    }
    WorkbenchDriver driver(output);
    if (const std::optional<int> failed = driver.start())
        return *failed;
    return driver.validate(kinds.value(*tipo), layout == u"0.08"_s, arguments.positionals.first());
}

} // namespace kovrex::cli
