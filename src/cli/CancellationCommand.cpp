/*
 * Writes one of two cancellation documents from a single file argument, without the device
 * library. The kind given to the constructor settles the command's name, its texts, how the
 * argument is checked and which driver call does the work. execute checks the argument first, then
 * starts the driver, and returns the exit code of the generating call.
 */
#include "cli/CancellationCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/InputFiles.h"
#include "cli/WorkbenchDriver.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

// The name chosen here is what the usage line, the error text and the report show later through
// name().
CancellationCommand::CancellationCommand(Kind kind)
    : Command(kind == Kind::FromEmittedSale ? u"gerar-cancelamento"_s : u"gerar-xml-cancelamento"_s,
              kind == Kind::FromEmittedSale
                  ? u"Faz o \"Gerar CFeCanc.\" de CancelarUltimaVenda com um CFe emitido."_s
                  : u"Faz o \"Gerar XML para Cancelamento\" de EnviarDadosVenda com a resposta salva de uma venda."_s),
      m_kind(kind)
{
}

QList<OptionDefinition> CancellationCommand::options() const
{
    return {helpOption()};
}

QString CancellationCommand::usageLine() const
{
    return u"kovrex-cli %1 ARQUIVO"_s.arg(name());
}

QString CancellationCommand::helpDetails() const
{
    if (m_kind == Kind::FromEmittedSale)
        return u"ARQUIVO é o CFe emitido (por exemplo Retornos/Resp_venda.xml); o CFeCanc é gravado em\n"
               u"Temp/Canc_ + nome do arquivo, na pasta de trabalho (a do programa, ou --pasta-trabalho).\n"
               u"Código de saída: 0 com o arquivo gravado, 1 se não pôde ser gravado, 2 para uso inválido ou\n"
               u"ARQUIVO inexistente, sem biblioteca do equipamento.\n"_s;
    return u"ARQUIVO é o CFe enviado com \"kovrex-cli EnviarDadosVenda --cfe ARQUIVO\": a resposta salva\n"
           u"Retornos/Resp_ + nome do arquivo é lida e o XML gravado em Para_Cancelar/C_ + nome do arquivo,\n"
           u"na pasta de trabalho (a do programa, ou --pasta-trabalho).\n"
           u"Código de saída: 0 com o arquivo gravado, 1 se não pôde ser gravado, 2 para uso inválido ou\n"
           u"sem resposta salva, sem biblioteca do equipamento.\n"_s;
}

int CancellationCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    // The parser limits only how many arguments there may be, so a missing file has to be caught
    // here.
    if (arguments.positionals.isEmpty()) {
        output.usage(u"falta o ARQUIVO; veja \"kovrex-cli %1 --help\"."_s.arg(name()));
        return ExitCode::BadUsage;
    }
    // The sale sent is named as it was then, and need not exist now; the emitted sale must.
    QString file = arguments.positionals.first();
    if (m_kind == Kind::FromEmittedSale) {
        // An emitted sale is read directly, so it must be an existing regular file, and the
        // resolved path replaces the one typed. For a saved answer the argument serves to find the
        // answer by name, so it is passed on as typed.
        const InputFiles::Resolved resolved = InputFiles::regularFile(file, QString());
        if (!resolved.refusal.isEmpty()) {
            output.usage(resolved.refusal);
            return ExitCode::BadUsage;
        }
        file = resolved.path;
    }
    WorkbenchDriver driver(output, globals());
    // No function is named, and needsLibrary() is false for both kinds, so the driver is told to
    // start without the library.
    if (const std::optional<int> failed = driver.start(QString(), needsLibrary()))
        return *failed;
    // Entered only after a successful start; a refusal before this leaves the report without the
    // command's name.
    output.report().insert(u"comando"_s, name());
    return m_kind == Kind::FromEmittedSale ? driver.generateCancellation(file) : driver.generateToCancel(file);
}

} // namespace kovrex::cli
