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
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            if (parsed.positionals.size() >= maxPositionals)
                return QStringLiteral("argumento a mais: %1").arg(argument);
            parsed.positionals.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name;
        std::optional<QString> inlineValue;
        if (argument == QLatin1String("-h")) {
            name = QStringLiteral("help");
        } else if (argument.startsWith(QLatin1String("--"))) {
            name = argument.mid(2);
            if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
                inlineValue = name.mid(equals + 1);
                name.truncate(equals);
            }
        } else {
            return QStringLiteral("opção desconhecida: %1").arg(argument);
        }
        const auto definition =
            std::find_if(options.begin(), options.end(), [&](const OptionDefinition &o) { return o.name == name; });
        if (definition == options.end())
            return QStringLiteral("opção desconhecida: --%1").arg(name);
        if (parsed.has(name))
            return QStringLiteral("a opção --%1 foi dada mais de uma vez").arg(name);
        if (definition->isFlag()) {
            if (inlineValue)
                return QStringLiteral("a opção --%1 não recebe valor").arg(name);
            parsed.flags.insert(name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("a opção --%1 precisa de um valor (%2)").arg(name, definition->valueName);
            inlineValue = arguments[++i];
        }
        parsed.values.insert(name, *inlineValue);
    }
    return parsed;
}

} // namespace kovrex::cli
