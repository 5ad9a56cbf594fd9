#include "cli/WorkbenchDriver.h"

#include "app/Startup.h"
#include "base/PageCatalogue.h"
#include "base/UfTable.h"
#include "base/Utf8Text.h"
#include "cli/CliOutput.h"
#include "cli/CliStartupHost.h"
#include "cli/ExitCode.h"
#include "cli/FunctionDescription.h"
#include "session/WorkbenchSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

const PageDescription *pageOfFunction(const QString &function)
{
    for (const PageDescription &page : PageCatalogue::pages()) {
        if (page.function == function)
            return &page;
    }
    return nullptr;
}

const InputDescription *inputOf(const PageDescription &page, const QString &control)
{
    for (const InputDescription &input : page.inputs) {
        if (input.objectName == control)
            return &input;
    }
    return nullptr;
}

// Whether the library gave the function's entry point.
bool isBound(const SatEntryPoints &e, const QString &function)
{
    const QHash<QString, bool> bound{
        {u"ComunicarCertificadoICPBRASIL"_s, e.ComunicarCertificadoICPBRASIL != nullptr},
        {u"EnviarDadosVenda"_s, e.EnviarDadosVenda != nullptr},
        {u"CancelarUltimaVenda"_s, e.CancelarUltimaVenda != nullptr},
        {u"ConsultarSAT"_s, e.ConsultarSAT != nullptr},
        {u"TesteFimAFim"_s, e.TesteFimAFim != nullptr},
        {u"ConsultarStatusOperacional"_s, e.ConsultarStatusOperacional != nullptr},
        {u"ConsultarNumeroSessao"_s, e.ConsultarNumeroSessao != nullptr},
        {u"AssociarAssinatura"_s, e.AssociarAssinatura != nullptr},
        {u"AtualizarSoftwareSAT"_s, e.AtualizarSoftwareSAT != nullptr},
        {u"ExtrairLogs"_s, e.ExtrairLogs != nullptr},
        {u"BloquearSAT"_s, e.BloquearSAT != nullptr},
        {u"DesbloquearSAT"_s, e.DesbloquearSAT != nullptr},
        {u"TrocarCodigoDeAtivacao"_s, e.TrocarCodigoDeAtivacao != nullptr},
        {u"ConfigurarInterfaceDeRede"_s, e.ConfigurarInterfaceDeRede != nullptr},
        {u"AtivarSAT"_s, e.AtivarSAT != nullptr},
        {u"SetDriver"_s, e.SetDriver != nullptr},
        {u"ConsultarUltimaSessaoFiscal"_s, e.ConsultarUltimaSessaoFiscal != nullptr},
    };
    return bound.value(function);
}

// A caption as a message names it: without the colon that ends a label.
QString caption(QString text)
{
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text;
}

} // namespace

WorkbenchDriver::WorkbenchDriver(CliOutput &output) : m_output(output) {}

WorkbenchDriver::~WorkbenchDriver() = default;

// --- Start-up and the page ------------------------------------------------------------------------

std::optional<int> WorkbenchDriver::start(const QString &function)
{
    CliStartupHost host(m_output);
    const QString programFolder = QCoreApplication::applicationDirPath();
    FormCreate(QCoreApplication::applicationFilePath(), programFolder, m_library, host);
    if (!host.isStarted())
        return ExitCode::LibraryError;
    m_session = std::make_unique<WorkbenchSession>(programFolder, *this, m_clock);
    m_session->setEntryPoints(m_library.entryPoints());
    if (function.isEmpty())
        return std::nullopt;
    const PageDescription *page = pageOfFunction(function);
    if (page && host.isDisabled(page->leftButton)) {
        // Start-up left the page's button disabled: the window offers no way to its page.
        m_output.usage(
            u"o botão %1 fica desabilitado com esta DLL; %2 não foi chamada."_s.arg(page->leftButton, function));
        return ExitCode::LibraryError;
    }
    return std::nullopt;
}

void WorkbenchDriver::enterPage(const PageDescription &page)
{
    m_page = &page;
    m_inputs = PageInputs();
    m_enabled.clear();
    m_labels.clear();
    for (const InputDescription &input : page.inputs) {
        m_enabled.insert(input.objectName, input.enabled);
        m_labels.insert(input.objectName, input.label);
        switch (input.kind) {
        case InputKind::Edit:
        case InputKind::PasswordEdit:
        case InputKind::CnpjEdit:
        case InputKind::PathEdit:
        case InputKind::TextMemo: m_inputs.texts.insert(input.objectName, QString()); break;
        case InputKind::EditCombo:
            m_inputs.texts.insert(input.objectName, input.items.value(input.selected));
            m_inputs.items.insert(input.objectName, input.selected);
            break;
        case InputKind::ListCombo:
            // The UF list, which start-up fills and sets to its first choice.
            m_inputs.ufIndex = kDefaultUfIndex;
            m_inputs.items.insert(input.objectName, kDefaultUfIndex);
            m_inputs.texts.insert(input.objectName,
                                  QString::fromLatin1(kUfTable[std::size_t(kDefaultUfIndex)].abbreviation));
            break;
        case InputKind::CheckBox: m_inputs.checks.insert(input.objectName, false); break;
        case InputKind::RadioGroup:
        case InputKind::Note: break;
        }
    }
    for (const ButtonDescription &button : page.buttons)
        m_enabled.insert(button.objectName, button.enabled);
    // Entering a page disables its "Executar" until its "Mostrar".
    m_enabled.insert(page.showButton(), true);
    m_enabled.insert(page.analyseButton(), true);
    m_enabled.insert(page.executeButton(), false);
    m_session->enterPage(page.index);
}

std::optional<int> WorkbenchDriver::openPage(const QString &function, const PageEntries &entries)
{
    const PageDescription *page = pageOfFunction(function);
    if (!page)
        return ExitCode::BadUsage;
    enterPage(*page);
    for (auto it = entries.checks.begin(); it != entries.checks.end(); ++it)
        tick(it.key(), it.value());
    if (entries.ufIndex) {
        m_inputs.ufIndex = *entries.ufIndex;
        m_inputs.items.insert(u"cboUF"_s, *entries.ufIndex);
        m_inputs.texts.insert(u"cboUF"_s, QString::fromLatin1(kUfTable[std::size_t(*entries.ufIndex)].abbreviation));
    }
    for (const PageEntries::Text &text : entries.texts) {
        const InputDescription *input = inputOf(*page, text.control);
        const bool ok = input && input->kind == InputKind::PathEdit ? pick(text.control, text.value, text.what)
                                                                    : type(text.control, text.value, text.what);
        if (!ok)
            return ExitCode::BadUsage;
    }
    return std::nullopt;
}

bool WorkbenchDriver::type(const QString &control, const QString &value, const QString &what)
{
    const QString before = m_inputs.text(control);
    if (value == before)
        return true;
    if (!m_enabled.value(control, true)) {
        m_output.usage(u"%1: o campo \"%2\" da página %3 está desabilitado; nada foi chamado."_s.arg(
            what, caption(m_labels.value(control)), m_page->function));
        return false;
    }
    m_inputs.texts.insert(control, value);
    if (const InputDescription *input = inputOf(*m_page, control); input && input->kind == InputKind::EditCombo)
        m_inputs.items.insert(control, input->items.indexOf(value));
    changed(control);
    return true;
}

bool WorkbenchDriver::pick(const QString &control, const QString &path, const QString &what)
{
    if (path.isEmpty())
        return type(control, path, what);
    // The file picker gives the file's whole path; the edit first sees no file, then the new one.
    const QString picked = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return type(control, QString(), what) && type(control, picked, what);
}

void WorkbenchDriver::tick(const QString &control, bool checked)
{
    if (m_inputs.isChecked(control) == checked)
        return;
    m_inputs.checks.insert(control, checked);
    changed(control);
}

void WorkbenchDriver::changed(const QString &control)
{
    if (WorkbenchSession::followsInput(*m_page, control))
        m_session->inputChanged(m_page->index, control, m_inputs);
}

const ButtonDescription *WorkbenchDriver::enabledButton(ButtonAction action)
{
    for (const ButtonDescription &button : m_page->buttons) {
        if (button.action != action || button.place == ButtonPlace::ResponseStrip)
            continue;
        if (m_enabled.value(button.objectName, button.enabled))
            return &button;
        m_output.usage(u"o botão \"%1\" da página %2 está desabilitado para esse arquivo; nada foi feito."_s.arg(
            button.caption, m_page->function));
        return nullptr;
    }
    return nullptr;
}

// --- The buttons ------------------------------------------------------------------------------------

int WorkbenchDriver::execute(const FunctionDescription &function, bool generateCancellationFirst)
{
    if (generateCancellationFirst) {
        if (!enabledButton(ButtonAction::GenerateCancellation))
            return ExitCode::BadUsage;
        m_errors = 0;
        m_session->gerarCFeCanc(m_page->index, m_inputs);
        if (m_errors > 0) {
            printMemos();
            return ExitCode::Failed;
        }
    }
    // "Executar" is enabled by the page's "Mostrar" only, as the operator finds it.
    m_session->mostrar(m_page->index, m_inputs);
    if (!m_enabled.value(m_page->executeButton())) {
        m_output.usage(
            u"o botão \"Executar\" da página %1 continua desabilitado após \"Mostrar\"; nada foi chamado."_s.arg(
                m_page->function));
        printMemos();
        return ExitCode::BadUsage;
    }
    m_errors = 0;
    const bool called = m_session->executar(m_page->index, m_inputs);
    if (called)
        m_session->waitForIdle();
    printMemos();
    if (!called)
        return isBound(m_library.entryPoints(), function.function) ? ExitCode::BadUsage : ExitCode::LibraryError;
    if (m_callFailed || !m_answered)
        return ExitCode::Failed;
    return function.succeeded(m_session->state().rawResponse()) ? ExitCode::Success : ExitCode::Failed;
}

int WorkbenchDriver::analyse(bool show)
{
    if (!m_page->hasAnalisar) {
        m_output.usage(u"a página %1 não tem \"Analisar\"."_s.arg(m_page->function));
        return ExitCode::BadUsage;
    }
    if (show)
        m_session->mostrar(m_page->index, m_inputs);
    m_flagged = false;
    m_errors = 0;
    m_session->analisar(m_page->index, m_inputs);
    m_output.printLines(m_commandMemo);
    return m_flagged || m_errors > 0 ? ExitCode::Failed : ExitCode::Success;
}

int WorkbenchDriver::validate(Validation kind, bool layout08, const QString &file)
{
    const QString function = kind == Validation::Sale ? u"EnviarDadosVenda"_s : u"CancelarUltimaVenda"_s;
    const PageDescription *page = pageOfFunction(function);
    enterPage(*page);
    if (kind == Validation::EmittedSale)
        tick(u"CheckCFe"_s, true);
    if (!pick(page->documentEdit, file, u"ARQUIVO"_s))
        return ExitCode::BadUsage;
    if (!enabledButton(ButtonAction::ValidateXml))
        return ExitCode::BadUsage;
    m_flagged = false;
    m_errors = 0;
    m_session->validarXml(page->index, m_inputs, layout08 ? 1 : 0);
    m_output.printLines(m_commandMemo);
    return m_flagged || m_errors > 0 ? ExitCode::Failed : ExitCode::Success;
}

int WorkbenchDriver::generateCancellation(const QString &emittedSale)
{
    enterPage(*pageOfFunction(u"CancelarUltimaVenda"_s));
    tick(u"CheckCFe"_s, true);
    if (!pick(m_page->documentEdit, emittedSale, u"ARQUIVO"_s) || !enabledButton(ButtonAction::GenerateCancellation))
        return ExitCode::BadUsage;
    m_errors = 0;
    m_written.clear();
    m_session->gerarCFeCanc(m_page->index, m_inputs);
    return m_errors == 0 && !m_written.isEmpty() ? ExitCode::Success : ExitCode::Failed;
}

int WorkbenchDriver::generateToCancel(const QString &sentSale)
{
    // The button waits in the window for this run's sale; here the sale's answer was saved by an
    // earlier run, and the button does with it what it does in the window.
    enterPage(*pageOfFunction(u"EnviarDadosVenda"_s));
    if (!pick(m_page->documentEdit, sentSale, u"ARQUIVO"_s))
        return ExitCode::BadUsage;
    m_errors = 0;
    m_written.clear();
    m_session->gerarXmlParaCancelamento(m_page->index, m_inputs);
    return m_errors == 0 && !m_written.isEmpty() ? ExitCode::Success : ExitCode::Failed;
}

void WorkbenchDriver::printMemos()
{
    m_output.printLines(m_commandMemo);
    if (m_responseMemo) {
        m_output.printLines({QString()});
        m_output.printMemoUtf8(*m_responseMemo);
    }
}

// --- What the session shows -------------------------------------------------------------------------

void WorkbenchDriver::message(const QString &text)
{
    m_output.message(text);
}

void WorkbenchDriver::error(const QString &text)
{
    ++m_errors;
    if (m_delivering)
        m_callFailed = true;
    m_output.error(text);
}

void WorkbenchDriver::setCommandLines(int, const QList<CommandLine> &lines)
{
    m_commandMemo = QStringList{QString()};
    addCommandLines(0, lines);
}

void WorkbenchDriver::addCommandLines(int, const QList<CommandLine> &lines)
{
    for (const CommandLine &line : lines) {
        if (line.colour != LineColour::WindowText)
            m_flagged = true;
        // A line goes below a line with text, or into the empty last line; its own line breaks
        // begin further lines.
        if (!m_commandMemo.last().isEmpty())
            m_commandMemo.append(QString());
        const QStringList parts = CliOutput::memoLines(line.text);
        m_commandMemo.last() += parts.first();
        m_commandMemo.append(parts.mid(1));
    }
}

kovrex::ResponseMemo &WorkbenchDriver::responseMemo(int)
{
    return *this;
}

void WorkbenchDriver::setText(const QString &text)
{
    m_responseMemo = text.toUtf8();
}

void WorkbenchDriver::setResponseText(const QByteArray &utf8)
{
    // Invalid sequences as the window shows them, U+FFFD.
    m_responseMemo = QByteArrayView(utf8).isValidUtf8() ? utf8 : Utf8Text::decode(utf8).toUtf8();
}

void WorkbenchDriver::appendLines(const QString &lines)
{
    appendUtf8Lines(lines.toUtf8());
}

void WorkbenchDriver::appendUtf8Lines(const QByteArray &lines)
{
    // A line break, then the lines; their own line ends (CR LF, LF, CR) are the memo's.
    if (!m_responseMemo)
        m_responseMemo.emplace();
    m_responseMemo->append('\n');
    if (QByteArrayView(lines).isValidUtf8())
        m_responseMemo->append(lines);
    else
        m_responseMemo->append(Utf8Text::decode(lines).toUtf8());
}

void WorkbenchDriver::setEnabled(int, const QString &control, bool enabled)
{
    if (m_enabled.value(control, !enabled) != enabled)
        m_output.info(u"%1 %2"_s.arg(control, enabled ? u"habilitado"_s : u"desabilitado"_s));
    m_enabled.insert(control, enabled);
}

void WorkbenchDriver::setInputText(int, const QString &input, const QString &text)
{
    if (m_inputs.text(input) == text)
        return;
    m_inputs.texts.insert(input, text);
    changed(input);
}

void WorkbenchDriver::setLabel(int, const QString &input, const QString &caption)
{
    m_labels.insert(input, caption);
}

void WorkbenchDriver::showNote(int, const QString &note, const QString &text)
{
    m_output.info(u"%1: %2"_s.arg(note, text));
}

void WorkbenchDriver::hideNote(int, const QString &) {}

void WorkbenchDriver::callStarted(int, const QString &functionName)
{
    m_answered = false;
    m_callFailed = false;
    m_output.info(u"chamando %1"_s.arg(functionName));
}

void WorkbenchDriver::callFinished(int)
{
    m_delivering = true;
}

void WorkbenchDriver::answerShown(int, bool)
{
    m_answered = true;
}

void WorkbenchDriver::callEnded(int)
{
    m_delivering = false;
}

void WorkbenchDriver::fileWritten(const QString &path)
{
    m_written.append(path);
    m_output.info(u"gravado: %1"_s.arg(QDir::toNativeSeparators(path)));
}

void WorkbenchDriver::openDocument(const QString &) {}

} // namespace kovrex::cli
