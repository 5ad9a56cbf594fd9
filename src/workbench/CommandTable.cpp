#include "workbench/CommandTable.h"

#include "base/AnsiCodec.h"
#include "base/ErrorReport.h"
#include "base/PageCatalogue.h"
#include "base/TextRules.h"
#include "base/UfTable.h"
#include "base/Utf8Text.h"

#include <QHash>

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex {

namespace {

// The arguments of one command after numeroSessao, as its description records them: the text each
// shows in the command text and the value the call passes.
class Arguments
{
public:
    // An integer, shown as `shown`.
    void integer(const char *name, qint32 value, const QString &shown)
    {
        m_shown << shown;
        m_arguments << CallArgument{QLatin1String(name), true, value, {}};
    }
    // A text, passed in the code page.
    void text(const char *name, const QString &value, const QString &shown)
    {
        bytes(name, AnsiCodec::encode(value), shown);
    }
    // An 8-bit text, passed as it is.
    void bytes(const char *name, const QByteArray &value, const QString &shown)
    {
        m_shown << shown;
        m_arguments << CallArgument{QLatin1String(name), false, 0, value};
    }
    // An access code: shown masked, passed as it is. A code with a character the code page
    // cannot hold is refused, never sent with a "?" in its place: the device would take a code
    // nobody typed.
    void code(const char *name, const QString &value)
    {
        const QList<char32_t> outside = AnsiCodec::unencodable(value);
        if (!outside.isEmpty() && !m_codeRefusal)
            m_codeRefusal = CommandTable::unencodableCodeMessage(QLatin1String(name), outside.first());
        text(name, value, maskText(value));
    }
    // An access-code edit, trimmed.
    void trimmedCode(const PageInputs &in, const QString &edit, const char *name = "codigoDeAtivacao")
    {
        code(name, trimText(in.text(edit)));
    }

    // No call is to be made: the operator is told why.
    void refuse(const QString &message) { m_refusal = message; }
    // A text that is to be an integer and is not.
    void notAnInteger(const QString &text) { m_notAnInteger = text; }

    const QStringList &shown() const { return m_shown; }
    const QList<CallArgument> &arguments() const { return m_arguments; }
    const std::optional<QString> &refusal() const { return m_codeRefusal ? m_codeRefusal : m_refusal; }
    const std::optional<QString> &codeRefusal() const { return m_codeRefusal; }
    const std::optional<QString> &notAnIntegerText() const { return m_notAnInteger; }

private:
    QStringList m_shown;
    QList<CallArgument> m_arguments;
    std::optional<QString> m_refusal;
    std::optional<QString> m_codeRefusal;
    std::optional<QString> m_notAnInteger;
};

// --- Binding an entry point to recorded arguments ----------------------------------------------------

// One argument's value in the form its parameter takes: integers as they are, texts as deep copies
// with their own NUL (an empty text is a pointer to an empty string, never null), so the call owns
// everything it passes and can run on any thread.
template <typename P>
struct Passed;

template <>
struct Passed<int>
{
    explicit Passed(const CallArgument &a) : value(a.integer) { Q_ASSERT(a.isInteger); }
    int get() const { return value; }
    qint32 value;
};

template <>
struct Passed<char *>
{
    explicit Passed(const CallArgument &a) : value(a.bytes.constData(), std::size_t(a.bytes.size()))
    {
        Q_ASSERT(!a.isInteger);
    }
    char *get() { return value.data(); }
    std::string value;
};

template <typename Fn, typename... P, std::size_t... I>
std::function<const char *()> bindAt(Fn fn, const QList<CallArgument> &args, std::index_sequence<I...>)
{
    return [fn, values = std::tuple<Passed<P>...>(Passed<P>(args[qsizetype(I)])...)]() mutable -> const char * {
        return std::apply([fn](Passed<P> &...v) { return fn(v.get()...); }, values);
    };
}

// The entry point called with the arguments in order, one per parameter; empty for an empty slot.
template <typename... P>
std::function<const char *()> bindArguments(char *(SAT_CALL *fn)(P...), const QList<CallArgument> &args)
{
    if (fn == nullptr)
        return {};
    Q_ASSERT(args.size() == qsizetype(sizeof...(P)));
    if (args.size() != qsizetype(sizeof...(P)))
        return {};
    return bindAt<decltype(fn), P...>(fn, args, std::index_sequence_for<P...>{});
}

template <auto Slot>
std::function<const char *()> bindSlot(const SatEntryPoints &entryPoints, const QList<CallArgument> &args)
{
    return bindArguments(entryPoints.*Slot, args);
}

// --- One description per function --------------------------------------------------------------------

// What a function's command is: its arguments after numeroSessao, read from the page's inputs,
// and the entry point they are passed to, in the same order.
struct CommandDescription
{
    void (*arguments)(Arguments &a, const PageInputs &in);
    std::function<const char *()> (*bind)(const SatEntryPoints &entryPoints, const QList<CallArgument> &args);
};

// The IBGE code of the UF table's item at that index; nothing when no item is selected.
std::optional<int> ufCodeAt(int index)
{
    if (index < 0 || std::size_t(index) >= kUfTable.size())
        return std::nullopt;
    return kUfTable[std::size_t(index)].ibgeCode;
}

// A document text as the command text shows it: decoded from UTF-8 as the answers are (a
// byte-order mark is U+FEFF, which draws nothing; an invalid sequence U+FFFD), trimmed. The bytes
// sent are the document's own.
QString shownDocument(const QByteArray &document)
{
    return trimText(Utf8Text::decode(document));
}

const QHash<QString, CommandDescription> &descriptions()
{
    static const QHash<QString, CommandDescription> table{
        {u"ConsultarSAT"_s, {[](Arguments &, const PageInputs &) {}, bindSlot<&SatEntryPoints::ConsultarSAT>}},
        {u"ConfigurarInterfaceDeRede"_s,
         {[](Arguments &a, const PageInputs &in) {
              // The code goes as typed, untrimmed. The document, built from the page, declares
              // encoding UTF-8 and so goes as UTF-8 bytes, not in the code page.
              a.code("codigoDeAtivacao", in.text(u"LblEdtCodRede"_s));
              a.bytes("dadosConfiguracao", in.networkConfigText.toUtf8(), in.networkConfigShown);
          },
          bindSlot<&SatEntryPoints::ConfigurarInterfaceDeRede>}},
        {u"AtivarSAT"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.integer("subComando", 1, u"1"_s);
              a.trimmedCode(in, u"EdtCodAtiv_2"_s);
              const QString cnpj = trimText(in.text(u"EdtCNPJContrib"_s));
              a.text("CNPJ", cnpj, cnpj);
              const std::optional<int> uf = ufCodeAt(in.ufIndex);
              a.integer("cUF", uf.value_or(0), uf ? QString::number(*uf) : QString());
              if (!uf)
                  a.refuse(CommandTable::noUfMessage());
          },
          bindSlot<&SatEntryPoints::AtivarSAT>}},
        {u"AssociarAssinatura"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtiv3"_s);
              const QString cnpjs = trimText(in.text(u"EdtCNPJSw"_s)) + trimText(in.text(u"EdtCNPJContrib2"_s));
              a.text("CNPJvalue", cnpjs, cnpjs);
              const QString signature = removeLineBreaks(in.text(u"MemoSign"_s));
              a.text("assinaturaCNPJs", signature, signature);
          },
          bindSlot<&SatEntryPoints::AssociarAssinatura>}},
        {u"TesteFimAFim"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtiv_4"_s);
              a.bytes("dadosVenda", in.documentText, shownDocument(in.documentText));
          },
          bindSlot<&SatEntryPoints::TesteFimAFim>}},
        {u"ConsultarStatusOperacional"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_5"_s); },
          bindSlot<&SatEntryPoints::ConsultarStatusOperacional>}},
        {u"TrocarCodigoDeAtivacao"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtual"_s);
              const int opcao = in.isChecked(u"CheckEmergencia"_s) ? 2 : 1;
              a.integer("opcao", opcao, QString::number(opcao));
              a.trimmedCode(in, u"EdtNovoCodigo"_s, "novoCodigo");
              a.trimmedCode(in, u"EdtNovoCodigo2"_s, "confNovoCodigo");
          },
          bindSlot<&SatEntryPoints::TrocarCodigoDeAtivacao>}},
        {u"ExtrairLogs"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_7"_s); },
          bindSlot<&SatEntryPoints::ExtrairLogs>}},
        {u"EnviarDadosVenda"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtiv_8"_s);
              a.bytes("dadosVenda", in.documentText, shownDocument(in.documentText));
          },
          bindSlot<&SatEntryPoints::EnviarDadosVenda>}},
        {u"CancelarUltimaVenda"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtiv_9"_s);
              a.bytes("chave", in.cancellationKey, AnsiCodec::decode(in.cancellationKey));
              a.bytes("dadosCancelamento", in.documentText, shownDocument(in.documentText));
          },
          bindSlot<&SatEntryPoints::CancelarUltimaVenda>}},
        {u"ConsultarNumeroSessao"_s,
         {[](Arguments &a, const PageInputs &in) {
              a.trimmedCode(in, u"EdtCodAtiv_10"_s);
              // Shown trimmed; the call converts the text as it stands.
              const QString sessao = in.text(u"EdtSessao"_s);
              const std::optional<qint32> value = toInteger(sessao);
              a.integer("cNumeroDeSessao", value.value_or(0), trimText(sessao));
              if (!value)
                  a.notAnInteger(sessao);
          },
          bindSlot<&SatEntryPoints::ConsultarNumeroSessao>}},
        {u"BloquearSAT"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_11"_s); },
          bindSlot<&SatEntryPoints::BloquearSAT>}},
        {u"DesbloquearSAT"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_12"_s); },
          bindSlot<&SatEntryPoints::DesbloquearSAT>}},
        {u"AtualizarSoftwareSAT"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_13"_s); },
          bindSlot<&SatEntryPoints::AtualizarSoftwareSAT>}},
        {u"ConsultarUltimaSessaoFiscal"_s,
         {[](Arguments &a, const PageInputs &in) { a.trimmedCode(in, u"EdtCodAtiv_16"_s); },
          bindSlot<&SatEntryPoints::ConsultarUltimaSessaoFiscal>}},
    };
    return table;
}

// The description of page N's function; nullptr for a page without a command.
const CommandDescription *descriptionOf(int page)
{
    const PageDescription *description = PageCatalogue::page(page);
    if (!description || !description->callsLibrary)
        return nullptr;
    const auto it = descriptions().constFind(description->function);
    return it == descriptions().constEnd() ? nullptr : &*it;
}

// The arguments of page N's command, numeroSessao first.
Arguments argumentsOf(const CommandDescription &command, const PageInputs &inputs, const QString &sessionNumber)
{
    Arguments a;
    a.integer("numeroSessao", toInteger(sessionNumber).value_or(0), sessionNumber);
    command.arguments(a, inputs);
    return a;
}

} // namespace

bool CommandTable::hasCommand(int page)
{
    return descriptionOf(page) != nullptr;
}

QString CommandTable::functionName(int page)
{
    const PageDescription *description = PageCatalogue::page(page);
    return description ? description->function : QString();
}

QString CommandTable::commandText(int page, const PageInputs &inputs, const QString &sessionNumber)
{
    const CommandDescription *command = descriptionOf(page);
    if (!command)
        return {};
    return functionName(page) + u'(' + argumentsOf(*command, inputs, sessionNumber).shown().join(u',') + u')';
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
    const CommandDescription &command = *descriptionOf(page);
    const Arguments a = argumentsOf(command, inputs, state.sessionNumber());
    std::function<const char *()> invoke = command.bind(entryPoints, a.arguments());
    if (!invoke) {
        plan.kind = ExecutePlan::Kind::Refused;
        plan.message = unboundMessage(function);
        return plan;
    }
    if (a.refusal()) {
        plan.kind = ExecutePlan::Kind::Refused;
        plan.message = *a.refusal();
        return plan;
    }
    if (a.notAnIntegerText()) {
        plan.kind = ExecutePlan::Kind::ConversionError;
        plan.message = ErrorReport::conversionError(*a.notAnIntegerText());
        return plan;
    }
    plan.kind = ExecutePlan::Kind::Call;
    plan.call.functionName = function;
    plan.call.arguments = a.arguments();
    plan.call.invoke = std::move(invoke);
    return plan;
}

QString CommandTable::unencodableCodeMessage(const QString &argument, char32_t codePoint)
{
    return QStringLiteral("O argumento %1 tem o caractere %2, que o equipamento SAT não recebe (fora do "
                          "Windows-1252). Nenhuma chamada foi feita.")
        .arg(argument, AnsiCodec::characterName(codePoint));
}

std::optional<QString> CommandTable::codeRefusal(int page, const PageInputs &inputs)
{
    const CommandDescription *command = descriptionOf(page);
    if (!command)
        return std::nullopt;
    return argumentsOf(*command, inputs, QStringLiteral("000000")).codeRefusal();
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
