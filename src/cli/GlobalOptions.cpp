/*
 * Gathers the options common to all commands into one object, over as many take() calls as the
 * caller makes. The fields keep what earlier calls found, which is how a repetition is noticed.
 * chosenWorkFolder() consults the environment only when no folder was taken.
 */
#include "cli/GlobalOptions.h"

using namespace Qt::StringLiterals;

namespace kovrex::cli {

QList<OptionDefinition> GlobalOptions::definitions()
{
    return {
        {u"json"_s, {}, u"um objeto JSON na saída padrão em lugar dos memos"_s},
        {u"somente-resposta"_s, {}, u"só o memo de resposta na saída padrão"_s},
        {u"pasta-trabalho"_s, u"PASTA"_s, u"onde ficam Retornos, Temp e Para_Cancelar (padrão: a pasta do programa)"_s},
        {u"verbose"_s, {}, u"mostra também as versões, o estado dos botões e as variáveis ignoradas"_s},
    };
}

bool GlobalOptions::isGlobal(const QString &name)
{
    for (const OptionDefinition &definition : definitions()) {
        if (definition.name == name)
            return true;
    }
    return false;
}

// std::nullopt means success. On a refusal, the options taken before it in this call stay set.
std::optional<QString> GlobalOptions::take(const ParsedArguments &arguments)
{
    const auto twice = [](const QString &name) { return u"a opção --%1 foi dada mais de uma vez"_s.arg(name); };
    // False only when an earlier call already set the field: two calls that both carry "json" give
    // true, then the refusal.
    const auto flag = [&](const QString &name, bool &value) -> bool {
        if (!arguments.flags.contains(name))
            return true;
        if (value)
            return false;
        value = true;
        return true;
    };
    if (!flag(u"verbose"_s, verbose))
        return twice(u"verbose"_s);
    if (!flag(u"json"_s, json))
        return twice(u"json"_s);
    if (!flag(u"somente-resposta"_s, responseOnly))
        return twice(u"somente-resposta"_s);
    // Tests whether a folder was given, not its text, so an empty one also counts as given.
    if (const std::optional<QString> folder = arguments.value(u"pasta-trabalho"_s)) {
        if (workFolder)
            return twice(u"pasta-trabalho"_s);
        workFolder = *folder;
    }
    return std::nullopt;
}

std::optional<QString> GlobalOptions::chosenWorkFolder() const
{
    if (workFolder)
        return workFolder;
    const QString variable = qEnvironmentVariable("KOVREX_PASTA_TRABALHO");
    if (variable.isEmpty())
        return std::nullopt;
    return variable;
}

} // namespace kovrex::cli
