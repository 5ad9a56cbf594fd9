/*
 * Carries a command from its raw arguments to an exit status. run() has parse() check them against
 * the command's own options plus the global ones, answers --help, and only then calls the
 * subclass's execute(). Global options given before the command's name must be set with
 * setLeadingGlobals() first, because parse() takes the later ones into the same m_globals. The
 * help text is built from the same option definitions that the parser receives.
 */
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

std::optional<ParsedArguments> Command::parse(const QStringList &arguments, const QList<OptionDefinition> &options,
                                              int maxPositionals, CliOutput &output)
{
    auto parsed = ArgumentParser::parse(arguments, options + GlobalOptions::definitions(), maxPositionals);
    std::optional<QString> error;
    if (const auto *refusal = std::get_if<QString>(&parsed))
        error = *refusal;
    else
        error = m_globals.take(std::get<ParsedArguments>(parsed));
    // Applied before the error is looked at, so that a usage error also follows --json and
    // --verbose. When the parser refuses the arguments, take() is not called and m_globals still
    // holds the leading options.
    output.setVerbose(m_globals.verbose);
    output.setJson(m_globals.json);
    if (error) {
        output.usage(*error);
        output.usage(u"veja \"kovrex-cli %1 --help\"."_s.arg(m_name));
        return std::nullopt;
    }
    return std::get<ParsedArguments>(std::move(parsed));
}

void Command::printHelp() const
{
    CliOutput output;
    output.printText(help());
    std::fflush(stdout);
}

int Command::run(const QStringList &arguments, CliOutput &output)
{
    // Help is answered only after the whole line was accepted: --help beside a refused argument
    // ends as BadUsage.
    const std::optional<ParsedArguments> args = parse(arguments, options(), maxPositionals(), output);
    if (!args)
        return ExitCode::BadUsage;
    if (args->flags.contains(u"help"_s)) {
        output.printText(help());
        return ExitCode::Success;
    }
    return execute(*args, output);
}

QString Command::usageLine() const
{
    return u"kovrex-cli %1 [opções]"_s.arg(m_name);
}

QString Command::optionList(const QList<OptionDefinition> &options)
{
    // Two columns within 80: the option and its value, then its text wrapped below itself.
    constexpr qsizetype kLeft = 28;
    constexpr qsizetype kWidth = 80;
    QString text;
    for (const OptionDefinition &option : options) {
        QString left = option.name == u"help"_s ? u"-h, --help"_s : u"--"_s + option.name;
        if (!option.isFlag())
            left += u' ' + option.valueName;
        QString lineText = u"  "_s + left;
        // An option that reaches the text column gets a line of its own. With 27 characters one
        // blank still separates it from its text; with 28 there would be none.
        if (lineText.size() >= kLeft) {
            text += lineText + u'\n';
            lineText.clear();
        }
        lineText = lineText.leftJustified(kLeft);
        qsizetype used = kLeft;
        for (const QString &word : option.help.split(u' ', Qt::SkipEmptyParts)) {
            // The first word of a line is placed whatever its length, so an overlong word cannot
            // cause endless empty lines. Otherwise the blank counts too: at 70 columns used, a
            // word of 9 fills the line to 80 and one of 10 moves down.
            if (used > kLeft && used + 1 + word.size() > kWidth) {
                text += lineText + u'\n';
                lineText = QString(kLeft, u' ');
                used = kLeft;
            }
            if (used > kLeft) {
                lineText += u' ';
                ++used;
            }
            lineText += word;
            used += word.size();
        }
        text += lineText + u'\n';
    }
    return text;
}

QString Command::help() const
{
    QString text = u"Uso: "_s + usageLine() + u"\n\n"_s + m_summary + u"\n\nOpções:\n"_s + optionList(options()) +
                   u"\nOpções globais (antes ou depois do comando):\n"_s + optionList(GlobalOptions::definitions());
    const QString details = helpDetails();
    if (!details.isEmpty())
        text += u'\n' + details;
    return CliOutput::wrapped(text);
}

} // namespace kovrex::cli
