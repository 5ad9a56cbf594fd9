// The command line's reading of a function's arguments and environment: the option parser, then
// the page's entries from the options and the secret variables, with their limits. The selector
// picks the function; the first fields are the arguments, the last four the values of the secret
// variables (a field starting with a byte 01 leaves its variable unset). Nothing is called and no
// file is read: an option that names a signature file is left out.

#include "FuzzInput.h"

#include "cli/ArgumentParser.h"
#include "cli/FunctionCommand.h"
#include "cli/FunctionDescription.h"
#include "cli/PageEntryReader.h"
#include "cli/Secrets.h"

#include <QStringList>

using namespace kovrex;
using namespace kovrex::cli;
using fuzz::text;

namespace {

const char *const kVariables[] = {"KOVREX_CODIGO", "KOVREX_NOVO_CODIGO", "KOVREX_NOVO_CODIGO2", "KOVREX_PROXY_SENHA"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    const QList<FunctionDescription> &functions = FunctionDescription::all();
    const FunctionDescription &function = functions[input.selector() % functions.size()];
    const QList<QByteArray> fields = input.fields(4);

    QStringList arguments;
    for (qsizetype i = 0; i + 4 < fields.size(); ++i)
        arguments << text(fields[i]);
    for (int v = 0; v < 4; ++v) {
        const QByteArray &value = fields[fields.size() - 4 + v];
        if (value.startsWith('\x01'))
            qunsetenv(kVariables[v]);
        else
            qputenv(kVariables[v], value);
    }

    auto parsed = ArgumentParser::parse(arguments, FunctionCommand::pageOptions(function), (input.selector() >> 5) & 3);
    auto *args = std::get_if<ParsedArguments>(&parsed);
    if (!args)
        return 0;
    for (const PageOption &option : function.options) {
        if (option.kind == PageOptionKind::SignatureFile)
            args->values.remove(option.definition.name);
    }
    Secrets secrets(false, nullptr);
    static_cast<void>(PageEntryReader::read(function, *args, secrets));
    return 0;
}
