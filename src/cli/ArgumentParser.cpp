/*
 * Walks the arguments once from left to right and sorts them into positionals, flags and values.
 * The first error ends the walk with a message in place of the result, so a caller never gets a
 * half-read command line. Option names are checked against the command's definitions, which also
 * decide whether a value must follow. The messages leave out what was typed as a value or as a
 * surplus argument.
 */
#include "cli/ArgumentParser.h"

#include <algorithm>

namespace kovrex::cli {

std::variant<ParsedArguments, QString> ArgumentParser::parse(const QStringList &arguments,
                                                             const QList<OptionDefinition> &options, int maxPositionals)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A lone "-" counts as a positional, and after "--" so does everything else, whatever it
        // begins with.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            // The argument itself is not repeated: it may be a code typed where it does not belong.
            if (parsed.positionals.size() >= maxPositionals)
                return QStringLiteral("argumento a mais (o %1º que não é opção); os códigos vêm de KOVREX_CODIGO ou "
                                      "--codigo-stdin")
                    .arg(parsed.positionals.size() + 1);
            parsed.positionals.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name;
        // Kept optional to tell "--ip=", which gives an empty value, from "--ip", which gives none
        // yet.
        std::optional<QString> inlineValue;
        if (argument == QLatin1String("-h")) {
            name = QStringLiteral("help");
        } else if (argument.startsWith(QLatin1String("--"))) {
            name = argument.mid(2);
            // Only the first "=" separates: "--ip=a=b" gives the name "ip" and the value "a=b".
            if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
                inlineValue = name.mid(equals + 1);
                name.truncate(equals);
            }
        } else {
            // Never what follows "=": it may be a code.
            return QStringLiteral("opção desconhecida: %1; os códigos vêm de KOVREX_CODIGO ou --codigo-stdin")
                .arg(argument.section(QLatin1Char('='), 0, 0));
        }
        const auto isOption = [&](const QString &n) {
            return std::any_of(options.begin(), options.end(), [&](const OptionDefinition &o) { return o.name == n; });
        };
        const auto definition =
            std::find_if(options.begin(), options.end(), [&](const OptionDefinition &o) { return o.name == name; });
        if (definition == options.end())
            return QStringLiteral("opção desconhecida: --%1; os códigos vêm de KOVREX_CODIGO ou --codigo-stdin")
                .arg(name);
        // Checked before anything is stored, so a second value never replaces the first.
        if (parsed.has(name))
            return QStringLiteral("a opção --%1 foi dada mais de uma vez").arg(name);
        if (definition->isFlag()) {
            if (inlineValue)
                return QStringLiteral("a opção --%1 não recebe valor").arg(name);
            parsed.flags.insert(name);
            continue;
        }
        if (!inlineValue) {
            // The next argument is another option of the command: this one's value was left out.
            const bool nextIsOption = i + 1 < arguments.size() && arguments[i + 1].startsWith(QLatin1String("--")) &&
                                      isOption(arguments[i + 1].mid(2).section(QLatin1Char('='), 0, 0));
            // Only a known "--" option counts as a value left out, so "--sessao -5" takes "-5",
            // while "--sessao --help" is refused if the command has "help". A value spelled like
            // an option can still be given with "=".
            if (i + 1 >= arguments.size() || nextIsOption)
                return QStringLiteral("--%1 precisa de um valor (%2)").arg(name, definition->valueName);
            // Moves past the value, so that the next round does not read it as an argument of its
            // own.
            inlineValue = arguments[++i];
        }
        parsed.values.insert(name, *inlineValue);
    }
    return parsed;
}

} // namespace kovrex::cli
