/*
 * Owns the command objects and leads a program run from its arguments to the exit status. run()
 * wraps dispatch(), which reads the global options standing before the command's name, answers the
 * program's own --help and --version, and otherwise looks the command up with find(). The command
 * then receives those leading options and the remaining arguments, and parses them itself. The
 * commands live in two lists, because they are matched by different rules and shown under separate
 * headings in the help.
 */
#include "cli/Commands.h"

#include "cli/AnalyseCommand.h"
#include "cli/CancellationCommand.h"
#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/FunctionCommand.h"
#include "cli/FunctionDescription.h"
#include "cli/ReceiptCommand.h"
#include "cli/SetDriverCommand.h"
#include "cli/ValidateCommand.h"
#include "cli/VerifyCommand.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

Commands::Commands()
{
    // One command per entry of the description table, so a function added there is found and
    // listed without a change here. The other commands are registered by hand below, and the help
    // shows both lists in this order.
    for (const FunctionDescription &function : FunctionDescription::all())
        m_functions.push_back(std::make_unique<FunctionCommand>(function));
    m_others.push_back(std::make_unique<AnalyseCommand>());
    m_others.push_back(std::make_unique<ValidateCommand>());
    m_others.push_back(std::make_unique<CancellationCommand>(CancellationCommand::Kind::FromEmittedSale));
    m_others.push_back(std::make_unique<CancellationCommand>(CancellationCommand::Kind::FromSavedAnswer));
    m_others.push_back(std::make_unique<SetDriverCommand>());
    m_others.push_back(std::make_unique<ReceiptCommand>());
    m_others.push_back(std::make_unique<VerifyCommand>());
}

// Defaulted here and not in the header, where Command is only declared: destroying the unique_ptr
// elements needs the complete type.
Commands::~Commands() = default;

Command *Commands::find(const QString &name) const
{
    // These names must match exactly and are tried first, so an exact match here wins over a
    // function whose name differs only in letter case. The pointer returned stays owned by this
    // object.
    for (const auto &command : m_others) {
        if (command->name() == name)
            return command.get();
    }
    for (const auto &command : m_functions) {
        // "ativarsat" finds AtivarSAT. The caller gets the command with its own spelling, not the
        // one typed.
        if (command->name().compare(name, Qt::CaseInsensitive) == 0)
            return command.get();
    }
    return nullptr;
}

QString Commands::help() const
{
    // The synopsis, the global options and the exit codes are written by hand: a new command shows
    // up in the lists below by itself, but its usage line must be added here, and the exit codes
    // must follow ExitCode.
    QString text = u"Uso: kovrex-cli [opções globais] FUNÇÃO [opções]\n"
                   u"     kovrex-cli analisar FUNÇÃO [--mostrar] [opções]\n"
                   u"     kovrex-cli validar --tipo venda|venda-emitida|cancelamento\n"
                   u"                        [--layout 0.07|0.08] ARQUIVO...\n"
                   u"     kovrex-cli gerar-cancelamento ARQUIVO\n"
                   u"     kovrex-cli gerar-xml-cancelamento ARQUIVO\n"
                   u"     kovrex-cli SetDriver COMANDO VALOR\n"
                   u"     kovrex-cli extrato ARQUIVO [--venda ARQUIVO] [--resumido] [--largura 80|58]\n"
                   u"                        [--texto | --png SAÍDA | --pdf SAÍDA | --escpos DESTINO]\n"
                   u"     kovrex-cli conferir ARQUIVO [--venda ARQUIVO] [--ac ARQUIVO.pem]...\n"
                   u"     kovrex-cli --version | --help\n"
                   u"\n"
                   u"Chama as funções da biblioteca do equipamento SAT da pasta do programa como a bancada "
                   u"Kovrex: cada FUNÇÃO preenche a página da função com as opções e aperta \"Mostrar\" e "
                   u"\"Executar\".\n"
                   u"\n"
                   u"Funções:\n"_s;
    // Two blanks, 28 for the name and two more put the summary after 32 characters, level with the
    // global options written out below. A name longer than 28 is not cut; it pushes its summary to
    // the right.
    for (const auto &command : m_functions)
        text += u"  "_s + command->name().leftJustified(28) + u"  "_s + command->summary() + u'\n';
    text += u"\nOutros comandos (validar, gerar-*, extrato e conferir não precisam da biblioteca):\n"_s;
    for (const auto &command : m_others)
        text += u"  "_s + command->name().leftJustified(28) + u"  "_s + command->summary() + u'\n';
    text += u"\nOpções globais (antes ou depois do comando):\n"_s;
    text += u"  --json                        um objeto JSON na saída padrão em lugar dos memos\n"
            u"  --somente-resposta            só o memo de resposta na saída padrão\n"
            u"  --pasta-trabalho PASTA        onde ficam Retornos, Temp e Para_Cancelar (padrão: a pasta do "
            u"programa; também KOVREX_PASTA_TRABALHO)\n"
            u"  --verbose                     também versões, estado dos botões e avisos\n"
            u"  --opção=VALOR                 o mesmo que --opção VALOR; depois de --, nada é opção\n"
            u"\n"
            u"Os códigos de ativação e a senha do proxy vêm de KOVREX_CODIGO, KOVREX_NOVO_CODIGO, "
            u"KOVREX_NOVO_CODIGO2 e KOVREX_PROXY_SENHA (ou, com --codigo-stdin, o código da primeira linha da "
            u"entrada padrão), nunca da linha de comando.\n"
            u"\n"
            u"Saída padrão: as linhas do memo de comando, uma linha vazia e as do memo de resposta, como a "
            u"bancada as mostra. Erro padrão: \"mensagem: \" e o texto de cada mensagem, \"erro: \" e o de "
            u"cada relatório de erro, \"arquivo: \" e o caminho de cada arquivo gravado, \"kovrex-cli: \" "
            u"para erros de uso; com --verbose, linhas \"info: \".\n"
            u"\n"
            u"Código de saída:\n"
            u"  0  sucesso\n"
            u"  1  o equipamento respondeu outro código; a análise ou a validação acusou falhas\n"
            u"  2  uso ou entrada inválidos, arquivo ilegível, resposta que não poderia ser salva: nada foi "
            u"chamado\n"
            u"  3  biblioteca recusada, que não carrega ou sem a função\n"
            u"  4  o equipamento respondeu com sucesso, mas o documento não pôde ser salvo\n"
            u"  5  o equipamento está em processamento (xx098); veja --esperar\n"
            u"  6  erro de escrita na saída padrão (a chamada, se houve, foi feita: veja o erro padrão)\n"
            u"\n"
            u"\"kovrex-cli COMANDO --help\" mostra as opções de cada comando; veja também kovrex-cli(1).\n"_s;
    return CliOutput::wrapped(text);
}

QString Commands::version()
{
    // The three literals are joined at compile time, so the macro must expand to a string literal,
    // not to a number or a variable.
    return u"kovrex-cli " KOVREX_CLI_VERSION u"\n"_s;
}

int Commands::run(const QStringList &arguments, CliOutput &output) const
{
    // Each return of dispatch(), early usage errors included, passes through finish(). Without it
    // the JSON report would not be printed, and a failed write would leave the status at 0 instead
    // of 6.
    return output.finish(dispatch(arguments, output));
}

int Commands::dispatch(const QStringList &arguments, CliOutput &output) const
{
    // The global options before the command's name.
    GlobalOptions globals;
    qsizetype at = 0;
    ParsedArguments leading;
    for (; at < arguments.size(); ++at) {
        const QString &argument = arguments[at];
        // The first argument that is no global option ends the loop, and `at` stays on it. That
        // may be the command's name, -h, a bare "--" or an unknown option; the code after the loop
        // tells them apart.
        if (!argument.startsWith(u"--"_s) || argument == u"--"_s)
            break;
        // Only the part before the first "=" is the name: "--pasta-trabalho=a=b" gives
        // "pasta-trabalho" here and "a=b" as the value below.
        const QString name = argument.mid(2).section(u'=', 0, 0);
        if (name == u"help"_s || name == u"version"_s)
            break;
        if (!GlobalOptions::isGlobal(name))
            break;
        if (name == u"pasta-trabalho"_s) {
            QString value = argument.section(u'=', 1);
            if (!argument.contains(u'=')) {
                // A following argument that begins with "--" is taken for the next option, not for
                // the folder. A folder with such a name can still be given in the "=" form.
                if (at + 1 >= arguments.size() || arguments[at + 1].startsWith(u"--"_s)) {
                    output.usage(u"a opção --pasta-trabalho precisa de um valor (PASTA)"_s);
                    return ExitCode::BadUsage;
                }
                // Steps over the value as well, so that the loop does not read the folder as the
                // command's name.
                value = arguments[++at];
            }
            if (leading.values.contains(name)) {
                output.usage(u"a opção --pasta-trabalho foi dada mais de uma vez"_s);
                return ExitCode::BadUsage;
            }
            leading.values.insert(name, value);
        } else if (argument.contains(u'=')) {
            output.usage(u"a opção --%1 não recebe valor"_s.arg(name));
            return ExitCode::BadUsage;
        } else {
            leading.flags.insert(name);
        }
    }
    if (const std::optional<QString> twice = globals.take(leading)) {
        output.usage(*twice);
        return ExitCode::BadUsage;
    }
    // From here on the output follows the leading options, so the usage errors below already
    // respect --json. The command's parse() sets both again, with the options that follow its
    // name.
    output.setVerbose(globals.verbose);
    output.setJson(globals.json);
    // Reached with no arguments at all or with global options alone, such as "--json".
    if (at >= arguments.size()) {
        output.usage(u"falta a FUNÇÃO; veja \"kovrex-cli --help\"."_s);
        return ExitCode::BadUsage;
    }
    const QString &first = arguments[at];
    if (first == u"--help"_s || first == u"-h"_s) {
        output.printText(help());
        return ExitCode::Success;
    }
    if (first == u"--version"_s) {
        output.printText(version());
        return ExitCode::Success;
    }
    Command *command = find(first);
    if (!command) {
        // What follows "=" may be a code typed where it does not belong: never repeated.
        if (first.startsWith(u'-'))
            output.usage(u"opção desconhecida: %1; os códigos vêm de KOVREX_CODIGO ou --codigo-stdin; veja "
                         u"\"kovrex-cli --help\"."_s.arg(first.section(u'=', 0, 0)));
        else
            output.usage(u"comando desconhecido: %1; veja \"kovrex-cli --help\"."_s.arg(first));
        return ExitCode::BadUsage;
    }
    // Entered before the command runs, so the JSON report names it even when its arguments are
    // refused. It is the registered name: "ativarsat" is reported as AtivarSAT.
    output.report().insert(u"comando"_s, command->name());
    // Must come before run(), whose parse() builds on these options. It also replaces the globals
    // left in the object by an earlier run.
    command->setLeadingGlobals(globals);
    return command->run(arguments.mid(at + 1), output);
}

} // namespace kovrex::cli
