/*
 * Passes one setting and its value to the driver's setDriver() and returns what that gives as the
 * exit code. The command itself knows no setting names: those in the help text are information for
 * the user, and no list is checked here.
 */
#include "cli/SetDriverCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/WorkbenchDriver.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

SetDriverCommand::SetDriverCommand()
    : Command(u"SetDriver"_s, u"Muda uma configuração da biblioteca (as do emulador, em testes)."_s)
{
}

QList<OptionDefinition> SetDriverCommand::options() const
{
    return {helpOption()};
}

QString SetDriverCommand::usageLine() const
{
    return u"kovrex-cli SetDriver COMANDO VALOR"_s;
}

QString SetDriverCommand::helpDetails() const
{
    return u"Configurações do emulador que acompanha o Kovrex (veja kovrex-cli(1)):\n"
           u"  Latencia, Latencia.<Função>   milissegundos de cada chamada\n"
           u"  PrazoCancelamento             minutos em que a última venda pode ser cancelada\n"
           u"  AjusteRelogio                 segundos somados ao relógio do equipamento\n"
           u"  FalhaSEFAZ                    1: a SEFAZ fora de alcance\n"
           u"  EmProcessamento               1: toda função responde xx098 até voltar a 0\n"
           u"  EstadoOperacao, Ambiente, NumeroSerie, CNPJContribuinte, ...\n"
           u"  Consultar                     mostra todas as configurações\n"
           u"Código de saída: 0 quando a resposta começa por \"0|\", 1 com outra resposta, 3 se a\n"
           u"biblioteca é recusada ou não tem SetDriver.\n"_s;
}

int SetDriverCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    // Both arguments are indexed below, so fewer than two must stop here. It also spares starting
    // the driver for a call that cannot be made.
    if (arguments.positionals.size() < 2) {
        output.usage(u"SetDriver precisa de COMANDO e VALOR; veja \"kovrex-cli SetDriver --help\"."_s);
        return ExitCode::BadUsage;
    }
    WorkbenchDriver driver(output, globals());
    // start() returns an exit code only when it fails. That code is passed on unchanged, so the
    // shell sees the driver's own reason.
    if (const std::optional<int> failed = driver.start())
        return *failed;
    // The order matters: the setting's name first, then its value, both as typed.
    return driver.setDriver(arguments.positionals[0], arguments.positionals[1]);
}

} // namespace kovrex::cli
