/*
 * Runs a page's analysis from the command line. Unlike a command with fixed options, it must know
 * the function before it can parse, because the function decides which options are accepted. So
 * run finds the name first, moving global options behind it, and analyse then parses the rest,
 * reads the page's entries and hands them to a WorkbenchDriver. The driver has to be started and
 * the page opened before the analysis, and a failure at either step ends the command with that
 * step's exit code.
 */
#include "cli/AnalyseCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/FunctionCommand.h"
#include "cli/FunctionDescription.h"
#include "cli/PageEntryReader.h"
#include "cli/Secrets.h"
#include "cli/WorkbenchDriver.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

AnalyseCommand::AnalyseCommand()
    : Command(u"analisar"_s, u"Faz o \"Analisar\" da página de uma função nas entradas dadas."_s)
{
}

OptionDefinition AnalyseCommand::showOption()
{
    return {u"mostrar"_s, {}, u"faz o \"Mostrar\" da página antes, como o operador o faria"_s};
}

QList<OptionDefinition> AnalyseCommand::options() const
{
    return {showOption(), helpOption()};
}

QString AnalyseCommand::usageLine() const
{
    return u"kovrex-cli analisar FUNÇÃO [--mostrar] [opções de FUNÇÃO]"_s;
}

QString AnalyseCommand::helpDetails() const
{
    return u"As opções e variáveis de ambiente de FUNÇÃO são as de \"kovrex-cli FUNÇÃO --help\".\n"
           u"A análise vê a página como logo após a abertura do programa: o documento ainda vazio\n"
           u"(a página CancelarUltimaVenda acusa \"Arquivo CFeCanc inválido.\" sem --mostrar).\n"
           u"Saída padrão: as linhas do memo de comando. Código de saída: 0 com \"Análise OK.\", 1 quando\n"
           u"alguma regra falha, 2 para uso ou entrada inválidos, 3 se a biblioteca é recusada.\n"_s;
}

int AnalyseCommand::run(const QStringList &arguments, CliOutput &output)
{
    // Global options may come before the function's name.
    qsizetype at = 0;
    while (at < arguments.size() && arguments[at].startsWith(u"--"_s) && arguments[at] != u"--"_s &&
           GlobalOptions::isGlobal(arguments[at].mid(2).section(u'=', 0, 0))) {
        // The value is a separate argument here and is skipped too; "--pasta-trabalho=DIR" is a
        // single argument. Without a value `at` ends one past the size, which the >= below allows
        // for.
        if (arguments[at] == u"--pasta-trabalho"_s)
            ++at;
        ++at;
    }
    // With no function name in place, the whole list goes to the base class unchanged, so a
    // request for the command's own help is not taken for a function.
    if (at >= arguments.size() || arguments[at].startsWith(u'-'))
        return Command::run(arguments, output);
    if (at > 0) {
        // The name goes first and the global options follow it: "--pasta-trabalho DIR FUNÇÃO
        // --mostrar" becomes "FUNÇÃO --pasta-trabalho DIR --mostrar". The second call then finds
        // the name at 0 and does not reorder again.
        QStringList reordered = arguments;
        const QStringList leading = reordered.mid(0, at);
        reordered.remove(0, at);
        return run(reordered.mid(0, 1) + leading + reordered.mid(1), output);
    }
    const FunctionDescription *function = FunctionDescription::find(arguments.first());
    if (!function) {
        output.usage(u"função desconhecida: %1; veja \"kovrex-cli --help\"."_s.arg(arguments.first()));
        return ExitCode::BadUsage;
    }
    return analyse(*function, arguments.mid(1), output);
}

// Calls that name a function go from run to analyse, so this only has to report that the name is
// absent.
int AnalyseCommand::execute(const ParsedArguments &, CliOutput &output)
{
    output.usage(u"falta a FUNÇÃO; veja \"kovrex-cli analisar --help\"."_s);
    return ExitCode::BadUsage;
}

int AnalyseCommand::analyse(const FunctionDescription &function, const QStringList &arguments, CliOutput &output)
{
    const QList<OptionDefinition> options = FunctionCommand::pageOptions(function) << showOption() << helpOption();
    const std::optional<ParsedArguments> args = parse(arguments, options, 0, output);
    if (!args)
        return ExitCode::BadUsage;
    if (args->flags.contains(u"help"_s)) {
        output.printText(help());
        return ExitCode::Success;
    }
    Secrets secrets(args->flags.contains(u"codigo-stdin"_s));
    const auto entries = PageEntryReader::read(function, *args, secrets, PageEntryReader::Purpose::Analysis);
    // The result holds either a refusal or the entries; the refusal must be ruled out before
    // std::get below, which would throw on it.
    if (const auto *refusal = std::get_if<QString>(&entries)) {
        output.usage(*refusal);
        return ExitCode::BadUsage;
    }
    // The driver is created only after the options and entries are accepted, so bad usage ends
    // without starting anything.
    WorkbenchDriver driver(output, globals());
    if (const std::optional<int> failed = driver.start(function.function))
        return *failed;
    if (const std::optional<int> refused = driver.openPage(function.function, std::get<PageEntries>(entries)))
        return *refused;
    return driver.analyse(args->flags.contains(u"mostrar"_s));
}

} // namespace kovrex::cli
