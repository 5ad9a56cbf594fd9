/*
 * Runs one library function as the workbench page would, driven by its FunctionDescription. The
 * description supplies the page's options and its environment variables for both parsing and help.
 * execute() checks the numeric options, gathers the page entries and secrets, and then leads a
 * WorkbenchDriver through start, the optional session number, opening the page and the call
 * itself. Each step can end the run early with its own exit status.
 */
#include "cli/FunctionCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/InputLimits.h"
#include "cli/PageEntryReader.h"
#include "cli/Secrets.h"
#include "cli/WorkbenchDriver.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

OptionDefinition codeFromStdinOption()
{
    return {u"codigo-stdin"_s, {}, u"lê KOVREX_CODIGO da primeira linha da entrada padrão"_s};
}

bool takesCode(const FunctionDescription &function)
{
    // Decides whether --codigo-stdin is offered. For a function without the activation code
    // variable the option is missing from the list handed to the parser, not merely from the help.
    for (const SecretInput &secret : function.secrets) {
        if (secret.variable == Secrets::codeVariable())
            return true;
    }
    return false;
}

// "(até N caracteres)" for a control with a length limit.
QString limitNote(const QString &control)
{
    // A limit of zero or less means no note. The note begins with a blank so that it can be
    // appended directly to a help text.
    const int limit = InputLimits::maxLength(control);
    return limit > 0 ? u" (até %1 caracteres)"_s.arg(limit) : QString();
}

} // namespace

FunctionCommand::FunctionCommand(const FunctionDescription &function)
    : Command(function.function, function.summary), m_function(function)
{
}

QList<OptionDefinition> FunctionCommand::pageOptions(const FunctionDescription &function)
{
    QList<OptionDefinition> options;
    for (const PageOption &option : function.options) {
        // A copy, so that the note added to the help leaves the shared description as it was.
        OptionDefinition definition = option.definition;
        if (option.kind == PageOptionKind::Text)
            definition.help += limitNote(option.control);
        options.append(definition);
    }
    if (takesCode(function))
        options.append(codeFromStdinOption());
    return options;
}

QList<OptionDefinition> FunctionCommand::options() const
{
    // These two are added here and not in pageOptions(), since they fill no control of the page:
    // execute() reads them itself.
    return pageOptions(m_function)
           << OptionDefinition{u"numero-sessao"_s, u"N"_s,
                               u"usa este número de sessão (1 a 999999) em vez de sorteá-lo"_s}
           << OptionDefinition{u"esperar"_s, u"SEGUNDOS"_s,
                               u"repete a chamada, uma vez por segundo, enquanto o SAT responder \"em processamento\" "
                               u"(xx098), por até SEGUNDOS"_s}
           << helpOption();
}

QString FunctionCommand::variableList(const FunctionDescription &function)
{
    if (function.secrets.isEmpty())
        return {};
    QString text = u"Variáveis de ambiente (os códigos nunca vão na linha de comando):\n"_s;
    // A name of up to 25 characters keeps at least two blanks before its text, which is what
    // wrapped() goes by to indent further lines.
    for (const SecretInput &secret : function.secrets)
        text += u"  "_s + secret.variable.leftJustified(26) + u' ' + secret.help + limitNote(secret.control) + u'\n';
    return text;
}

QString FunctionCommand::helpDetails() const
{
    // arg() applies to the literal only, so a "%1" inside the variable list would stay as it is.
    return variableList(m_function) +
           u"\nPreenche a página %1 da bancada como logo após a abertura do programa e aperta \"Mostrar\" e "
           u"\"Executar\". Um campo ou botão que a página mostraria desabilitado não é preenchido nem apertado; "
           u"uma variável de ambiente para um campo desabilitado é ignorada (com --verbose, uma linha "
           u"\"info:\" o diz). Um ARQUIVO é um arquivo legível, relativo à pasta atual; \"-\" é a entrada "
           u"padrão.\n"
           u"Saída padrão: as linhas do memo de comando, uma linha vazia e as linhas do memo de resposta "
           u"(com --somente-resposta, só estas; com --json, um objeto JSON).\n"
           u"Erro padrão: cada mensagem em uma linha \"mensagem: \", cada relatório de erro em \"erro: \", "
           u"cada arquivo gravado em \"arquivo: \".\n"
           u"Código de saída: 0 se a resposta traz o código de sucesso da função, 1 se traz outro, 2 para uso "
           u"ou entrada inválidos (nada é chamado), 3 se a biblioteca é recusada, não carrega ou não tem a "
           u"função, 4 se o documento emitido não pôde ser salvo, 5 se o equipamento está em processamento, "
           u"6 se a saída padrão não pôde ser escrita.\n"_s.arg(m_function.function);
}

int FunctionCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    QString sessionNumber;
    if (const std::optional<QString> given = arguments.value(u"numero-sessao"_s)) {
        bool ok = false;
        const int number = given->toInt(&ok);
        // toInt() tolerates blanks around a number, so " 42" is refused by the comparison with its
        // trimmed form.
        if (!ok || number < 1 || number > 999999 || given->trimmed() != *given) {
            output.usage(u"--numero-sessao deve ser um número de 1 a 999999."_s);
            return ExitCode::BadUsage;
        }
        // Padded to six digits: 42 becomes "000042". A valid number therefore never leaves the
        // string empty, and empty can mean "not given" below.
        sessionNumber = QString::number(number).rightJustified(6, u'0');
    }
    int waitSeconds = 0;
    if (const std::optional<QString> given = arguments.value(u"esperar"_s)) {
        bool ok = false;
        waitSeconds = given->toInt(&ok);
        // Both ends are allowed. 0 is also the value when the option is absent, so "--esperar 0"
        // equals leaving it out.
        if (!ok || waitSeconds < 0 || waitSeconds > 3600) {
            output.usage(u"--esperar deve ser um número de segundos de 0 a 3600."_s);
            return ExitCode::BadUsage;
        }
    }
    Secrets secrets(arguments.flags.contains(u"codigo-stdin"_s));
    // All input is read and checked before the driver exists, so a refused entry ends as BadUsage
    // with no start-up begun and no function called.
    const auto entries = PageEntryReader::read(m_function, arguments, secrets);
    if (const auto *refusal = std::get_if<QString>(&entries)) {
        output.usage(*refusal);
        return ExitCode::BadUsage;
    }
    WorkbenchDriver driver(output, globals());
    // A value here is the exit status to end with, and an empty optional means go on; openPage()
    // follows the same convention.
    if (const std::optional<int> failed = driver.start(m_function.function))
        return *failed;
    // Placed after start() and before the page opens. Without the option the driver is left to its
    // own number.
    if (!sessionNumber.isEmpty())
        driver.chooseSessionNumber(sessionNumber);
    const PageEntries &page = std::get<PageEntries>(entries);
    if (const std::optional<int> refused = driver.openPage(m_function.function, page))
        return *refused;
    // The entries also say whether a cancellation is to be generated. From here the driver alone
    // decides the exit status, including the repeats within waitSeconds.
    return driver.execute(m_function, page.generateCancellation, waitSeconds);
}

} // namespace kovrex::cli
