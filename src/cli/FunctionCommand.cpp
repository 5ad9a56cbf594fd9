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
    for (const SecretInput &secret : function.secrets) {
        if (secret.variable == Secrets::codeVariable())
            return true;
    }
    return false;
}

// "(até N caracteres)" for a control with a length limit.
QString limitNote(const QString &control)
{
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
    return pageOptions(m_function) << verboseOption() << helpOption();
}

QString FunctionCommand::variableList(const FunctionDescription &function)
{
    if (function.secrets.isEmpty())
        return {};
    QString text = u"Variáveis de ambiente (os códigos nunca vão na linha de comando):\n"_s;
    for (const SecretInput &secret : function.secrets)
        text += u"  "_s + secret.variable.leftJustified(26) + u' ' + secret.help + limitNote(secret.control) + u'\n';
    return text;
}

QString FunctionCommand::helpDetails() const
{
    return variableList(m_function) +
           u"\nPreenche a página %1 da bancada como logo após a abertura do programa\n"
           u"e aperta \"Mostrar\" e \"Executar\". Um campo ou botão que a página mostraria desabilitado\n"
           u"não é preenchido nem apertado.\n"
           u"Saída padrão: as linhas do memo de comando, uma linha vazia e as linhas do memo de resposta.\n"
           u"Erro padrão: cada mensagem em uma linha \"mensagem: \", cada relatório de erro em \"erro: \".\n"
           u"Código de saída: 0 se a resposta traz o código de sucesso da função, 1 se traz outro,\n"
           u"2 para uso ou entrada inválidos ou um campo desabilitado (nada é chamado), 3 se a biblioteca é\n"
           u"recusada, não carrega ou não tem a função.\n"_s.arg(m_function.function);
}

int FunctionCommand::execute(const ParsedArguments &arguments, CliOutput &output)
{
    Secrets secrets(arguments.flags.contains(u"codigo-stdin"_s));
    const auto entries = PageEntryReader::read(m_function, arguments, secrets);
    if (const auto *refusal = std::get_if<QString>(&entries)) {
        output.usage(*refusal);
        return ExitCode::BadUsage;
    }
    WorkbenchDriver driver(output);
    if (const std::optional<int> failed = driver.start(m_function.function))
        return *failed;
    const PageEntries &page = std::get<PageEntries>(entries);
    if (const std::optional<int> refused = driver.openPage(m_function.function, page))
        return *refused;
    return driver.execute(m_function, page.generateCancellation);
}

} // namespace kovrex::cli
