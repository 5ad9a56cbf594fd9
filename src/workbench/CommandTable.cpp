#include "workbench/CommandTable.h"

#include "base/ErrorReport.h"
#include "base/UfTable.h"
#include "base/AnsiCodec.h"
#include "base/PageCatalogue.h"
#include "base/TextRules.h"

#include <string>
#include <utility>

namespace kovrex {

namespace {

// The command of one page for one session number: the argument texts after the session number as
// shown, and the call's arguments, numeroSessao first.
struct Command
{
    QStringList shown;
    QList<CallArgument> arguments;
    bool noUf = false;                   // page 2 without a selected UF
    std::optional<QString> notAnInteger; // page 10: EdtSessao text that does not convert
};

CallArgument intArg(const char *name, qint32 value)
{
    return CallArgument{QLatin1String(name), true, value, {}};
}

CallArgument textArg(const char *name, const QString &text)
{
    return CallArgument{QLatin1String(name), false, 0, AnsiCodec::encode(text)};
}

CallArgument bytesArg(const char *name, const QByteArray &bytes)
{
    return CallArgument{QLatin1String(name), false, 0, bytes};
}

// An access-code edit: trimmed, shown masked, passed as typed (trimmed).
void addTrimmedCode(Command &c, const PageInputs &in, const QString &edit, const char *argName = "codigoDeAtivacao")
{
    const QString code = trimText(in.text(edit));
    c.shown << maskText(code);
    c.arguments << textArg(argName, code);
}

// The IBGE code of the UF table's item at that index; empty when nothing is selected.
std::optional<int> ufCodeAt(int index)
{
    if (index < 0 || std::size_t(index) >= kUfTable.size())
        return std::nullopt;
    return kUfTable[std::size_t(index)].ibgeCode;
}

Command buildCommand(int page, const PageInputs &in, const QString &session)
{
    Command c;
    c.arguments << intArg("numeroSessao", toInteger(session).value_or(0));
    switch (page) {
    case 0:
        break;
    case 1: {
        // The activation code goes as typed, untrimmed; the document comes from the network page.
        // The document declares encoding UTF-8, so it goes as UTF-8 bytes, not in the code page.
        const QString code = in.text(QStringLiteral("LblEdtCodRede"));
        c.shown << maskText(code) << in.networkConfigShown;
        c.arguments << textArg("codigoDeAtivacao", code)
                    << bytesArg("dadosConfiguracao", in.networkConfigText.toUtf8());
        break;
    }
    case 2: {
        const QString code = trimText(in.text(QStringLiteral("EdtCodAtiv_2")));
        const QString cnpj = trimText(in.text(QStringLiteral("EdtCNPJContrib")));
        const std::optional<int> uf = ufCodeAt(in.ufIndex);
        c.shown << QStringLiteral("1") << maskText(code) << cnpj << (uf ? QString::number(*uf) : QString());
        c.arguments << intArg("subComando", 1) << textArg("codigoDeAtivacao", code) << textArg("CNPJ", cnpj)
                    << intArg("cUF", uf.value_or(0));
        c.noUf = !uf.has_value();
        break;
    }
    case 3: {
        const QString code = trimText(in.text(QStringLiteral("EdtCodAtiv3")));
        const QString cnpjs =
            trimText(in.text(QStringLiteral("EdtCNPJSw"))) + trimText(in.text(QStringLiteral("EdtCNPJContrib2")));
        const QString signature = removeLineBreaks(in.text(QStringLiteral("MemoSign")));
        c.shown << maskText(code) << cnpjs << signature;
        c.arguments << textArg("codigoDeAtivacao", code) << textArg("CNPJvalue", cnpjs)
                    << textArg("assinaturaCNPJs", signature);
        break;
    }
    case 4:
    case 8:
        addTrimmedCode(c, in, QStringLiteral("EdtCodAtiv_%1").arg(page));
        c.shown << trimText(AnsiCodec::decode(in.documentText));
        c.arguments << bytesArg("dadosVenda", in.documentText);
        break;
    case 9:
        addTrimmedCode(c, in, QStringLiteral("EdtCodAtiv_9"));
        c.shown << AnsiCodec::decode(in.cancellationKey) << trimText(AnsiCodec::decode(in.documentText));
        c.arguments << bytesArg("chave", in.cancellationKey) << bytesArg("dadosCancelamento", in.documentText);
        break;
    case 5:
    case 7:
    case 11:
    case 12:
    case 13:
    case 16:
        addTrimmedCode(c, in, QStringLiteral("EdtCodAtiv_%1").arg(page));
        break;
    case 6: {
        addTrimmedCode(c, in, QStringLiteral("EdtCodAtual"));
        const int opcao = in.isChecked(QStringLiteral("CheckEmergencia")) ? 2 : 1;
        c.shown << QString::number(opcao);
        c.arguments << intArg("opcao", opcao);
        addTrimmedCode(c, in, QStringLiteral("EdtNovoCodigo"), "novoCodigo");
        addTrimmedCode(c, in, QStringLiteral("EdtNovoCodigo2"), "confNovoCodigo");
        break;
    }
    case 10: {
        addTrimmedCode(c, in, QStringLiteral("EdtCodAtiv_10"));
        // Shown trimmed; the call converts the text as it stands.
        const QString sessao = in.text(QStringLiteral("EdtSessao"));
        c.shown << trimText(sessao);
        const std::optional<qint32> value = toInteger(sessao);
        if (!value)
            c.notAnInteger = sessao;
        c.arguments << intArg("cNumeroDeSessao", value.value_or(0));
        break;
    }
    default:
        break;
    }
    return c;
}

// Argument values in the form the entry points take. Text arguments are held as std::string
// (deep copies with their own NUL), so the call owns everything it passes.
using TextArg = std::string;

qint32 intOf(const CallArgument &a)
{
    return a.integer;
}

TextArg textOf(const CallArgument &a)
{
    return TextArg(a.bytes.constData(), std::size_t(a.bytes.size()));
}

char *pass(TextArg &s)
{
    return s.data();
}

qint32 pass(qint32 &v)
{
    return v;
}

template <typename Fn, typename... Args> std::function<const char *()> bindCall(Fn fn, Args... args)
{
    return [fn, ... values = std::move(args)]() mutable -> const char * { return fn(pass(values)...); };
}

// The entry point of page N bound to the arguments; empty when the slot is empty.
std::function<const char *()> bindPage(int page, const QList<CallArgument> &a, const SatEntryPoints &ep)
{
    const auto bound = [](auto fn, auto make) -> std::function<const char *()> {
        if (fn == nullptr)
            return {};
        return make(fn);
    };
    switch (page) {
    case 0:
        return bound(ep.ConsultarSAT, [&](auto fn) { return bindCall(fn, intOf(a[0])); });
    case 1:
        return bound(ep.ConfigurarInterfaceDeRede,
                     [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), textOf(a[2])); });
    case 2:
        return bound(ep.AtivarSAT, [&](auto fn) {
            return bindCall(fn, intOf(a[0]), intOf(a[1]), textOf(a[2]), textOf(a[3]), intOf(a[4]));
        });
    case 3:
        return bound(ep.AssociarAssinatura,
                     [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), textOf(a[2]), textOf(a[3])); });
    case 4:
        return bound(ep.TesteFimAFim, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), textOf(a[2])); });
    case 5:
        return bound(ep.ConsultarStatusOperacional, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    case 6:
        return bound(ep.TrocarCodigoDeAtivacao, [&](auto fn) {
            return bindCall(fn, intOf(a[0]), textOf(a[1]), intOf(a[2]), textOf(a[3]), textOf(a[4]));
        });
    case 7:
        return bound(ep.ExtrairLogs, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    case 8:
        return bound(ep.EnviarDadosVenda,
                     [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), textOf(a[2])); });
    case 9:
        return bound(ep.CancelarUltimaVenda,
                     [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), textOf(a[2]), textOf(a[3])); });
    case 10:
        return bound(ep.ConsultarNumeroSessao,
                     [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1]), intOf(a[2])); });
    case 11:
        return bound(ep.BloquearSAT, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    case 12:
        return bound(ep.DesbloquearSAT, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    case 13:
        return bound(ep.AtualizarSoftwareSAT, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    case 16:
        return bound(ep.ConsultarUltimaSessaoFiscal, [&](auto fn) { return bindCall(fn, intOf(a[0]), textOf(a[1])); });
    default:
        return {};
    }
}

} // namespace

bool CommandTable::hasCommand(int page)
{
    const PageDescription *description = PageCatalogue::page(page);
    return description && description->callsLibrary;
}

QString CommandTable::functionName(int page)
{
    const PageDescription *description = PageCatalogue::page(page);
    return description ? description->function : QString();
}

QString CommandTable::commandText(int page, const PageInputs &inputs, const QString &sessionNumber)
{
    if (!hasCommand(page))
        return {};
    const Command c = buildCommand(page, inputs, sessionNumber);
    QString text = functionName(page) + QLatin1Char('(') + sessionNumber;
    for (const QString &part : c.shown)
        text += QLatin1Char(',') + part;
    return text + QLatin1Char(')');
}

std::optional<QString> CommandTable::show(int page, const PageInputs &inputs, WorkbenchState &state, const Clock &clock)
{
    if (!hasCommand(page))
        return std::nullopt;
    const QString session = state.drawSessionNumber(clock);
    const QString text = commandText(page, inputs, session);
    state.setCommandText(text);
    return text;
}

ExecutePlan CommandTable::execute(int page, const PageInputs &inputs, WorkbenchState &state, const Clock &clock,
                                  const SatEntryPoints &entryPoints)
{
    ExecutePlan plan;
    const std::optional<QString> shown = show(page, inputs, state, clock);
    if (!shown)
        return plan;
    plan.commandText = *shown;

    const QString function = functionName(page);
    const Command c = buildCommand(page, inputs, state.sessionNumber());
    std::function<const char *()> invoke = bindPage(page, c.arguments, entryPoints);
    if (!invoke) {
        plan.kind = ExecutePlan::Kind::Refused;
        plan.message = unboundMessage(function);
        return plan;
    }
    if (c.noUf) {
        plan.kind = ExecutePlan::Kind::Refused;
        plan.message = noUfMessage();
        return plan;
    }
    if (c.notAnInteger) {
        plan.kind = ExecutePlan::Kind::ConversionError;
        plan.message = ErrorReport::conversionError(*c.notAnInteger);
        return plan;
    }
    plan.kind = ExecutePlan::Kind::Call;
    plan.call.functionName = function;
    plan.call.arguments = c.arguments;
    plan.call.invoke = std::move(invoke);
    return plan;
}

QString CommandTable::unboundMessage(const QString &functionName)
{
    return QStringLiteral("A função %1 não está disponível na DLL carregada. Nenhuma chamada foi feita.")
        .arg(functionName);
}

QString CommandTable::noUfMessage()
{
    return QStringLiteral("Nenhuma UF selecionada: a lista de UF está vazia porque a DLL não foi carregada. "
                          "AtivarSAT não foi chamada.");
}

} // namespace kovrex
