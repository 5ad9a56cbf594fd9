#include "cli/Command.h"

#include "cli/ArgumentParser.h"
#include "cli/CliOutput.h"
#include "cli/ExitCode.h"

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

Command::Command(QString name, QString summary) : m_name(std::move(name)), m_summary(std::move(summary)) {}

OptionDefinition Command::helpOption()
{
    return {u"help"_s, {}, u"mostra esta ajuda"_s};
}

OptionDefinition Command::verboseOption()
{
    return {u"verbose"_s, {}, u"mostra também as versões, os arquivos gravados e o estado dos botões"_s};
}

std::optional<ParsedArguments> Command::parse(const QStringList &arguments, const QList<OptionDefinition> &options,
                                              int maxPositionals, CliOutput &output) const
{
    auto parsed = ArgumentParser::parse(arguments, options, maxPositionals);
    if (const auto *error = std::get_if<QString>(&parsed)) {
        output.usage(*error);
        output.usage(u"veja \"kovrex-cli %1 --help\"."_s.arg(m_name));
        return std::nullopt;
    }
    return std::get<ParsedArguments>(std::move(parsed));
}

void Command::printHelp() const
{
    const QByteArray text = help().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

int Command::run(const QStringList &arguments, CliOutput &output)
{
    const std::optional<ParsedArguments> args = parse(arguments, options(), maxPositionals(), output);
    if (!args)
        return ExitCode::BadUsage;
    if (args->flags.contains(u"help"_s)) {
        printHelp();
        return ExitCode::Success;
    }
    output.setVerbose(args->flags.contains(u"verbose"_s));
    return execute(*args, output);
}

QString Command::usageLine() const
{
    return u"kovrex-cli %1 [opções]"_s.arg(m_name);
}

QString Command::optionList(const QList<OptionDefinition> &options)
{
    QString text;
    for (const OptionDefinition &option : options) {
        QString left = option.name == u"help"_s ? u"-h, --help"_s : u"--"_s + option.name;
        if (!option.isFlag())
            left += u' ' + option.valueName;
        text += u"  "_s + left.leftJustified(26) + u' ' + option.help + u'\n';
    }
    return text;
}

QString Command::help() const
{
    QString text = u"Uso: "_s + usageLine() + u"\n\n"_s + m_summary + u"\n\nOpções:\n"_s + optionList(options());
    const QString details = helpDetails();
    if (!details.isEmpty())
        text += u'\n' + details;
    return text;
}

} // namespace kovrex::cli
