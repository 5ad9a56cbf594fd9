#include "cli/Commands.h"

#include "cli/AnalyseCommand.h"
#include "cli/CancellationCommand.h"
#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/FunctionCommand.h"
#include "cli/FunctionDescription.h"
#include "cli/ValidateCommand.h"
#include "cli/VerifyCommand.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

Commands::Commands()
{
    for (const FunctionDescription &function : FunctionDescription::all())
        m_functions.push_back(std::make_unique<FunctionCommand>(function));
    m_others.push_back(std::make_unique<AnalyseCommand>());
    m_others.push_back(std::make_unique<ValidateCommand>());
    m_others.push_back(std::make_unique<CancellationCommand>(CancellationCommand::Kind::FromEmittedSale));
    m_others.push_back(std::make_unique<CancellationCommand>(CancellationCommand::Kind::FromSavedAnswer));
    m_others.push_back(std::make_unique<VerifyCommand>());
}

Commands::~Commands() = default;

Command *Commands::find(const QString &name) const
{
    for (const auto &command : m_others) {
        if (command->name() == name)
            return command.get();
    }
    for (const auto &command : m_functions) {
        if (command->name().compare(name, Qt::CaseInsensitive) == 0)
            return command.get();
    }
    return nullptr;
}

QString Commands::help() const
{
    QString text = u"Uso: kovrex-cli FUNÇÃO [opções]\n"
                   u"     kovrex-cli analisar FUNÇÃO [--mostrar] [opções]\n"
                   u"     kovrex-cli validar --tipo venda|venda-emitida|cancelamento [--layout 0.07|0.08] ARQUIVO\n"
                   u"     kovrex-cli gerar-cancelamento ARQUIVO\n"
                   u"     kovrex-cli gerar-xml-cancelamento ARQUIVO\n"
                   u"     kovrex-cli conferir ARQUIVO [--venda ARQUIVO] [--ac ARQUIVO.pem]…\n"
                   u"\n"
                   u"Chama as funções da biblioteca do equipamento SAT da pasta do programa como a bancada Kovrex:\n"
                   u"cada FUNÇÃO preenche a página da função com as opções e aperta \"Mostrar\" e \"Executar\".\n"
                   u"\n"
                   u"Funções:\n"_s;
    for (const auto &command : m_functions)
        text += u"  "_s + command->name().leftJustified(30) + u' ' + command->summary() + u'\n';
    text += u"\nOutros comandos:\n"_s;
    for (const auto &command : m_others)
        text += u"  "_s + command->name().leftJustified(30) + u' ' + command->summary() + u'\n';
    text += u"\n"
            u"Os códigos de ativação e a senha do proxy vêm de KOVREX_CODIGO, KOVREX_NOVO_CODIGO,\n"
            u"KOVREX_NOVO_CODIGO2 e KOVREX_PROXY_SENHA (ou, com --codigo-stdin, o código da primeira linha\n"
            u"da entrada padrão), nunca da linha de comando.\n"
            u"\n"
            u"Saída padrão: as linhas do memo de comando, uma linha vazia e as do memo de resposta, como a\n"
            u"bancada as mostra. Erro padrão: \"mensagem: \" e o texto de cada mensagem, \"erro: \" e o de cada\n"
            u"relatório de erro, \"kovrex-cli: \" para erros de uso; com --verbose, linhas \"info: \".\n"
            u"\n"
            u"Código de saída: 0 sucesso, 1 o equipamento respondeu outro código (ou a análise ou validação\n"
            u"acusou falhas), 2 uso ou entrada inválidos, 3 biblioteca recusada, que não carrega ou sem a função.\n"
            u"\n"
            u"\"kovrex-cli COMANDO --help\" mostra as opções de cada comando; veja também kovrex-cli(1).\n"_s;
    return text;
}

int Commands::run(const QStringList &arguments, CliOutput &output) const
{
    if (arguments.isEmpty()) {
        output.usage(u"falta a FUNÇÃO; veja \"kovrex-cli --help\"."_s);
        return ExitCode::BadUsage;
    }
    const QString &first = arguments.first();
    if (first == u"--help"_s || first == u"-h"_s) {
        const QByteArray bytes = help().toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        return ExitCode::Success;
    }
    Command *command = find(first);
    if (!command) {
        output.usage(u"comando desconhecido: %1; veja \"kovrex-cli --help\"."_s.arg(first));
        return ExitCode::BadUsage;
    }
    return command->run(arguments.mid(1), output);
}

} // namespace kovrex::cli
