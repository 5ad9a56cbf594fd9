/*
 * Runs the workbench's pages without a window: it plays the operator towards a WorkbenchSession
 * and is also the view that the session reports to. start() must come first, since it creates the
 * session; then a page is entered and one of its buttons is pressed. While a button's work runs,
 * the session calls back into the methods in the lower half, which fill the memos, flags and
 * counters that the button methods then turn into an exit code. Inputs, enabled states and labels
 * belong to the current page, and entering a page resets them.
 */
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

#include "base/AnsiCodec.h"
#include "cli/AnswerJson.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "responses/AnswerPieces.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// Null when no page has the function. openPage() turns that into BadUsage; callers that pass a
// fixed name dereference the result at once, so those names must stay in the catalogue.
const PageDescription *pageOfFunction(const QString &function)
{
    for (const PageDescription &page : PageCatalogue::pages()) {
        if (page.function == function)
            return &page;
    }
    return nullptr;
}

// Null when the page has no such control; the callers test for it and then treat the control as a
// plain text edit.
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
    // A name that is not in this table gives false, the default of bool, so a new function needs
    // its line here; without it execute() would report a refused call as LibraryError.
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
    // Trimmed first, so that a colon followed by spaces is still found at the end: "Arquivo: "
    // becomes "Arquivo".
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text;
}

} // namespace

WorkbenchDriver::WorkbenchDriver(CliOutput &output, const GlobalOptions &globals) : m_output(output), m_globals(globals)
{
}

WorkbenchDriver::~WorkbenchDriver() = default;

// --- Start-up and the page ------------------------------------------------------------------------

std::optional<int> WorkbenchDriver::start(const QString &function, bool withLibrary)
{
    // Returns the exit code to stop with, or nothing when the run may go on. The work folder is
    // checked before the library is loaded, so a bad option ends the run with nothing called.
    const std::optional<QString> chosen = m_globals.chosenWorkFolder();
    // An option given with an empty value is an error; an option not given at all leaves the
    // session's own choice of folder.
    if (chosen && chosen->isEmpty()) {
        m_output.usage(u"a opção --pasta-trabalho precisa de um valor (PASTA)."_s);
        return ExitCode::BadUsage;
    }
    if (chosen) {
        const QFileInfo folder(*chosen);
        if (folder.exists() && !folder.isDir()) {
            m_output.usage(
                u"pasta de trabalho: %1 não é uma pasta."_s.arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
            return ExitCode::BadUsage;
        }
        // mkpath() also creates the missing parent folders. The absolute path is used here and in
        // the messages, so a relative folder is taken from the current directory.
        if (!folder.exists() && !QDir().mkpath(folder.absoluteFilePath())) {
            m_output.usage(u"pasta de trabalho: não foi possível criar %1."_s.arg(
                QDir::toNativeSeparators(folder.absoluteFilePath())));
            return ExitCode::BadUsage;
        }
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The host stands in for the window during start-up and remembers which buttons start-up
    // disabled, which is asked further down. It lives no longer than this method.
    CliStartupHost host(m_output, QDir(programFolder).filePath(SatLibrary::fileName()), m_library);
    if (withLibrary) {
        FormCreate(QCoreApplication::applicationFilePath(), programFolder, m_library, host);
        if (!host.isStarted())
            return ExitCode::LibraryError;
    }
    // Created after the library step, because the entry points are handed over on the next line as
    // they are at that moment.
    m_session = std::make_unique<WorkbenchSession>(programFolder, *this, m_clock);
    m_session->setEntryPoints(m_library.entryPoints());
    if (chosen)
        m_session->setWorkFolder(WorkFolder::chosen(*chosen));
    // A folder in the user's data area is told as a warning, since the files do not go where the
    // operator may expect them; other origins are plain information.
    if (const QString where = m_session->workFolder().description(); !where.isEmpty()) {
        if (m_session->workFolder().origin == WorkFolder::Origin::UserData)
            m_output.note(u"aviso"_s, where);
        else
            m_output.info(where);
    }
    m_output.report().insert(u"pastaTrabalho"_s, QDir::toNativeSeparators(m_session->workFolder().path));
    // Without a function there is no page button to check, and start-up is complete.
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

// Needs start() to have succeeded, as m_session does not exist before it.
void WorkbenchDriver::chooseSessionNumber(const QString &number)
{
    m_session->state().chooseSessionNumber(number);
}

// Sets the page's controls to their first state. Only a pointer to the description is kept, so it
// must outlive the work on the page; the callers pass entries of the catalogue.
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
        // An editable combo keeps both its text and its index. A selected index outside the items,
        // such as -1, gives an empty text.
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
        // These kinds get an enabled state and a label above, but no value in m_inputs.
        case InputKind::RadioGroup:
        case InputKind::Note: break;
        }
    }
    // The catalogue's states go in first, because the three inserts below must override them for
    // the page's own buttons.
    for (const ButtonDescription &button : page.buttons)
        m_enabled.insert(button.objectName, button.enabled);
    // Entering a page disables its "Executar" until its "Mostrar".
    m_enabled.insert(page.showButton(), true);
    m_enabled.insert(page.analyseButton(), true);
    m_enabled.insert(page.executeButton(), false);
    // Last, so that a callback made by the session while it enters the page finds the tables
    // filled and m_page set.
    m_session->enterPage(page.index);
}

// Fills the page as an operator would: boxes first, then the UF, then the texts. Whatever the
// session enables or disables in answer to a tick is then in place before type() looks at an
// edit's state.
std::optional<int> WorkbenchDriver::openPage(const QString &function, const PageEntries &entries)
{
    const PageDescription *page = pageOfFunction(function);
    if (!page)
        return ExitCode::BadUsage;
    enterPage(*page);
    for (auto it = entries.checks.begin(); it != entries.checks.end(); ++it)
        tick(it.key(), it.value());
    // The index goes straight into kUfTable, so the caller must have checked its range. The three
    // values describe one choice and must change together; the session is not told of it.
    if (entries.ufIndex) {
        m_inputs.ufIndex = *entries.ufIndex;
        m_inputs.items.insert(u"cboUF"_s, *entries.ufIndex);
        m_inputs.texts.insert(u"cboUF"_s, QString::fromLatin1(kUfTable[std::size_t(*entries.ufIndex)].abbreviation));
    }
    for (const PageEntries::Text &text : entries.texts) {
        // A variable exported for another page is no conflicting option: a disabled edit does
        // not take it.
        if (text.fromEnvironment && !m_enabled.value(text.control, true) && text.value != m_inputs.text(text.control)) {
            m_output.info(u"%1 ignorada: o campo \"%2\" da página %3 está desabilitado."_s.arg(
                text.what, caption(m_labels.value(text.control)), m_page->function));
            continue;
        }
        // Path edits go through pick(), which makes the path absolute; the rest, and a control the
        // page does not list, are typed as they are.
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
    // Compared before the enabled state is asked, so giving a disabled field the value it already
    // holds is no error.
    if (value == before)
        return true;
    if (!m_enabled.value(control, true)) {
        m_output.usage(u"%1: o campo \"%2\" da página %3 está desabilitado; nada foi chamado."_s.arg(
            what, caption(m_labels.value(control)), m_page->function));
        return false;
    }
    m_inputs.texts.insert(control, value);
    // The index follows the typed text; a text that is not among the items gives -1.
    if (const InputDescription *input = inputOf(*m_page, control); input && input->kind == InputKind::EditCombo)
        m_inputs.items.insert(control, input->items.indexOf(value));
    // After the inserts, since the session is handed m_inputs and must see the new value.
    changed(control);
    return true;
}

// The path is taken from the current directory when it is relative. Fails, with the message
// already printed by type(), when the edit is disabled.
bool WorkbenchDriver::pick(const QString &control, const QString &path, const QString &what)
{
    if (path.isEmpty())
        return type(control, path, what);
    // The file picker gives the file's whole path; the edit first sees no file, then the new one.
    const QString picked = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Emptying the edit first makes the session see a change even when the same file is picked
    // again: type() would otherwise find an equal value and return early. If the first step is
    // refused, the second is skipped, so the message comes once.
    return type(control, QString(), what) && type(control, picked, what);
}

// Unlike type(), this does not ask whether the control is enabled. A box already in the wanted
// state causes no call to the session.
void WorkbenchDriver::tick(const QString &control, bool checked)
{
    if (m_inputs.isChecked(control) == checked)
        return;
    m_inputs.checks.insert(control, checked);
    changed(control);
}

// The session hears of only those inputs it follows. It may answer by calling setInputText() or
// setEnabled() before this returns, so callers store the new value first.
void WorkbenchDriver::changed(const QString &control)
{
    if (WorkbenchSession::followsInput(*m_page, control))
        m_session->inputChanged(m_page->index, control, m_inputs);
}

// The first button with the action outside the response strip decides. A disabled one is reported
// and gives null; a page without such a button gives null with no message.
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

int WorkbenchDriver::execute(const FunctionDescription &function, bool generateCancellationFirst, int waitSeconds)
{
    // The errors are counted from zero, so that only those of this step stop the run, before
    // "Mostrar" and before any call.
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
    // "Executar" is enabled by the page's "Mostrar" only, as the operator finds it. "Executar"
    // does the "Mostrar" step again, so the messages of this one are told only when it is the
    // last step (when "Executar" stays disabled).
    m_quiet = true;
    m_session->mostrar(m_page->index, m_inputs);
    m_quiet = false;
    // The lists are emptied as they are taken. When "Executar" turns out to be enabled the texts
    // are dropped, since its own "Mostrar" step brings them again.
    const QStringList heldMessages = std::exchange(m_heldMessages, {});
    const QStringList heldErrors = std::exchange(m_heldErrors, {});
    if (!m_enabled.value(m_page->executeButton())) {
        // m_quiet is off by now, so these go to the output, and the errors are counted only here.
        for (const QString &text : heldMessages)
            message(text);
        for (const QString &text : heldErrors)
            error(text);
        m_output.usage(
            u"o botão \"Executar\" da página %1 continua desabilitado após \"Mostrar\"; nada foi chamado."_s.arg(
                m_page->function));
        printMemos();
        reportCall(function);
        return ExitCode::BadUsage;
    }
    // One call whose memos are printed as they are filled; with retries only the last is printed.
    m_streamAllowed = !m_output.isJson() && waitSeconds == 0;
    QElapsedTimer waited;
    waited.start();
    // Only a busy answer within the waiting time goes round again; each other outcome returns.
    for (int attempt = 1;; ++attempt) {
        // Cleared for each attempt, so that the exit code speaks of the last call and not of an
        // earlier busy one.
        m_errors = 0;
        m_saveFailed = false;
        const bool called = m_session->executar(m_page->index, m_inputs);
        // The callbacks set m_answered, m_callFailed and the memos while the call runs, so they
        // are read only after waitForIdle().
        if (called) {
            m_output.noteCall(function.function);
            m_session->waitForIdle();
        }
        const QByteArray answer = m_session->state().rawResponse();
        const std::optional<QByteArrayView> code = AnswerPieces::piece(answer, 1);
        // Busy means a code of five characters ending in 098: 06098 counts, a bare 098 does not.
        // Without a shown answer nothing is retried, whatever the state's raw response holds.
        const bool busy = called && m_answered && code && code->size() == 5 && code->endsWith("098");
        // With waitSeconds 0 the test is 0 < 0 at best, so there is no retry. With 3, a new
        // attempt starts while fewer than 3000 ms have passed, so the last one may end after the
        // limit. The cast comes before the product to keep it from overflowing an int.
        if (busy && waited.elapsed() < qint64(waitSeconds) * 1000) {
            m_output.note(
                u"espera"_s,
                u"tentativa %1 (sessão %2): o SAT está em processamento; nova tentativa em 1 s."_s.arg(attempt).arg(
                    m_session->state().sessionNumber()));
            QThread::sleep(1);
            continue;
        }
        printMemos();
        reportCall(function);
        // The session refused to call: either the library lacks the function, or the page's inputs
        // did not allow it.
        if (!called)
            return isBound(m_library.entryPoints(), function.function) ? ExitCode::BadUsage : ExitCode::LibraryError;
        // The order of these tests matters: a failed delivery goes before busy, busy before the
        // function's own judgement of the answer, and NotSaved is given only when the device
        // itself reported success.
        if (m_callFailed || !m_answered)
            return ExitCode::Failed;
        if (busy)
            return ExitCode::Busy;
        if (!function.succeeded(answer))
            return ExitCode::Failed;
        return m_saveFailed ? ExitCode::NotSaved : ExitCode::Success;
    }
}

void WorkbenchDriver::reportCall(const FunctionDescription &function)
{
    // A report of megabytes (a log, a sale) is built only when it is printed.
    if (!m_output.isJson())
        return;
    QJsonObject &report = m_output.report();
    report.insert(u"funcao"_s, function.function);
    report.insert(u"numeroSessao"_s, m_session->state().sessionNumber());
    report.insert(u"comandoTexto"_s, m_session->state().commandText());
    report.insert(u"memoComando"_s, QJsonArray::fromStringList(m_commandMemo));
    // The answer goes in only when this call showed one; otherwise the two keys are left out of
    // the report.
    if (m_answered) {
        const QByteArray answer = m_session->state().rawResponse();
        report.insert(u"resposta"_s, Utf8Text::decode(answer));
        report.insert(u"campos"_s, AnswerJson::fields(answer));
    }
    QStringList written;
    for (const QString &path : m_written)
        written << QDir::toNativeSeparators(path);
    report.insert(u"arquivos"_s, QJsonArray::fromStringList(written));
}

void WorkbenchDriver::reportFindings(const QString &file)
{
    if (!m_output.isJson())
        return;
    // Appended to what the report already holds, so that several files checked in one run add up
    // under one key. The memo and its failure flags are read side by side and must have equal
    // length.
    QJsonArray all = m_output.report().value(u"achados"_s).toArray();
    for (const QJsonValue &finding : AnswerJson::findings(file, m_commandMemo, m_commandFailures))
        all.append(finding);
    m_output.report().insert(u"achados"_s, all);
}

// Calls the entry point directly, with neither page nor session, so none of the callbacks below
// take part.
int WorkbenchDriver::setDriver(const QString &command, const QString &value)
{
    const SatSetDriver entry = m_library.entryPoints().SetDriver;
    if (!entry) {
        m_output.usage(u"a DLL carregada não tem a função SetDriver; nada foi chamado."_s);
        return ExitCode::LibraryError;
    }
    // The entry point gets pointers into these two arrays, so they are named variables that live
    // until the call has returned.
    QByteArray c = AnsiCodec::encode(command);
    QByteArray v = AnsiCodec::encode(value);
    m_output.noteCall(u"SetDriver"_s);
    const char *answer = entry(c.data(), v.data());
    // Copied at once, up to the first zero byte. A null answer becomes empty text, whose first
    // part is not "0", and so ends as Failed.
    const QByteArray bytes = answer ? QByteArray(answer) : QByteArray();
    const QString text = Utf8Text::decode(bytes);
    m_output.printLines({u"SetDriver(%1,%2)"_s.arg(command, value), QString(), text});
    QJsonObject &report = m_output.report();
    report.insert(u"funcao"_s, u"SetDriver"_s);
    report.insert(u"comandoTexto"_s, u"SetDriver(%1,%2)"_s.arg(command, value));
    report.insert(u"resposta"_s, text);
    // "0|OK|a|b" gives codigo 0, mensagem OK and valor "a|b", the bars of the value being put
    // back. Missing parts become empty strings.
    const QStringList parts = text.split(u'|');
    report.insert(u"campos"_s, QJsonObject{{u"codigo"_s, parts.value(0)},
                                           {u"mensagem"_s, parts.value(1)},
                                           {u"valor"_s, parts.mid(2).join(u'|')}});
    return parts.value(0) == u"0"_s ? ExitCode::Success : ExitCode::Failed;
}

// Works on the current page, so openPage() must have succeeded before.
int WorkbenchDriver::analyse(bool show)
{
    if (!m_page->hasAnalisar) {
        m_output.usage(u"a página %1 não tem \"Analisar\"."_s.arg(m_page->function));
        return ExitCode::BadUsage;
    }
    if (show)
        m_session->mostrar(m_page->index, m_inputs);
    // Cleared after the "Mostrar" step, so that only what "Analisar" itself flags or reports
    // decides the exit code.
    m_flagged = false;
    m_errors = 0;
    m_session->analisar(m_page->index, m_inputs);
    m_output.printLines(m_commandMemo);
    m_output.report().insert(u"funcao"_s, m_page->function);
    reportFindings(QString());
    return m_flagged || m_errors > 0 ? ExitCode::Failed : ExitCode::Success;
}

int WorkbenchDriver::validate(Validation kind, bool layout08, const QString &file)
{
    // Only a sale not yet sent is checked on the sale page; the other kinds use the cancellation
    // page.
    const QString function = kind == Validation::Sale ? u"EnviarDadosVenda"_s : u"CancelarUltimaVenda"_s;
    const PageDescription *page = pageOfFunction(function);
    enterPage(*page);
    // Ticked before the file is picked, so that the session meets the file with the box already
    // set.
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
    reportFindings(QDir::toNativeSeparators(file));
    return m_flagged || m_errors > 0 ? ExitCode::Failed : ExitCode::Success;
}

int WorkbenchDriver::generateCancellation(const QString &emittedSale)
{
    enterPage(*pageOfFunction(u"CancelarUltimaVenda"_s));
    tick(u"CheckCFe"_s, true);
    if (!pick(m_page->documentEdit, emittedSale, u"ARQUIVO"_s) || !enabledButton(ButtonAction::GenerateCancellation))
        return ExitCode::BadUsage;
    m_errors = 0;
    // Cleared so that the report and the exit code speak of the files of this step alone.
    m_written.clear();
    m_session->gerarCFeCanc(m_page->index, m_inputs);
    // The command memo's red line (no emitted sale) is shown as the window shows it.
    if (m_commandMemo != QStringList{QString()})
        m_output.printLines(m_commandMemo);
    reportFindings(QDir::toNativeSeparators(emittedSale));
    m_output.report().insert(u"arquivos"_s, QJsonArray::fromStringList(m_written));
    // No error is not enough: a step that ends without writing a file is Failed too.
    return m_errors == 0 && !m_flagged && !m_written.isEmpty() ? ExitCode::Success : ExitCode::Failed;
}

int WorkbenchDriver::generateToCancel(const QString &sentSale)
{
    // The button waits in the window for this run's sale; here the sale's answer was saved by an
    // earlier run, and the button does with it what it does in the window.
    enterPage(*pageOfFunction(u"EnviarDadosVenda"_s));
    if (!pick(m_page->documentEdit, sentSale, u"ARQUIVO"_s))
        return ExitCode::BadUsage;
    // The window's button waits for the sale's saved answer; without it there is no key to write.
    const QString saved = DocumentPaths::savedSale(m_session->workFolder().path, m_inputs.text(m_page->documentEdit));
    if (!DocumentFile::exists(saved)) {
        m_output.usage(u"resposta salva não encontrada: %1 (a venda foi enviada com esta pasta de trabalho?); nada "
                       u"foi gravado."_s.arg(QDir::toNativeSeparators(saved)));
        return ExitCode::BadUsage;
    }
    m_errors = 0;
    m_written.clear();
    m_session->gerarXmlParaCancelamento(m_page->index, m_inputs);
    // A memo of one empty line, as setCommandLines() leaves it when given no lines, has nothing to
    // print.
    if (m_commandMemo != QStringList{QString()})
        m_output.printLines(m_commandMemo);
    m_output.report().insert(u"arquivos"_s, QJsonArray::fromStringList(m_written));
    return m_errors == 0 && !m_written.isEmpty() ? ExitCode::Success : ExitCode::Failed;
}

void WorkbenchDriver::printMemos()
{
    // The memos are already on the output, so only the stream is closed. Clearing the flag lets
    // the next call print its command memo again.
    if (m_streamed) {
        m_streamed = false;
        m_output.endMemoStream();
        return;
    }
    if (m_globals.responseOnly) {
        if (m_responseMemo)
            m_output.printMemoUtf8(*m_responseMemo);
        return;
    }
    m_output.printLines(m_commandMemo);
    // No response memo means that none was set, and then the separating empty line is left out as
    // well.
    if (m_responseMemo) {
        m_output.printLines({QString()});
        m_output.printMemoUtf8(*m_responseMemo);
    }
}

// --- What the session shows -------------------------------------------------------------------------

void WorkbenchDriver::message(const QString &text)
{
    // Held in order while execute() does its own "Mostrar", which decides later whether they are
    // told.
    if (m_quiet) {
        m_heldMessages.append(text);
        return;
    }
    m_output.message(text);
}

void WorkbenchDriver::warning(const QString &text)
{
    // A warning box is a message box of another look: printed as one.
    message(text);
}

// Unlike error(), this leaves m_callFailed alone, so execute() can tell a successful call whose
// document was lost, NotSaved, from a failed one.
void WorkbenchDriver::documentNotKept(const QString &text)
{
    // The device did what it was asked but its document is not kept: an error of this run.
    m_saveFailed = true;
    ++m_errors;
    m_output.error(text);
}

void WorkbenchDriver::error(const QString &text)
{
    // A held error is not counted in m_errors until it is told.
    if (m_quiet) {
        m_heldErrors.append(text);
        return;
    }
    ++m_errors;
    // Between callFinished() and callEnded() an error concerns the answer being delivered, so it
    // makes the whole call a failure.
    if (m_delivering)
        m_callFailed = true;
    m_output.error(text);
}

void WorkbenchDriver::setCommandLines(int, const QList<CommandLine> &lines)
{
    // One empty line with one flag: the two lists keep equal length, and last() in
    // addCommandLines() needs an entry to be there.
    m_commandMemo = QStringList{QString()};
    m_commandFailures = QList<bool>{false};
    addCommandLines(0, lines);
}

void WorkbenchDriver::addCommandLines(int, const QList<CommandLine> &lines)
{
    for (const CommandLine &line : lines) {
        // Any colour other than the window's own marks a problem; analyse() and validate() turn
        // the flag into Failed.
        if (line.colour != LineColour::WindowText)
            m_flagged = true;
        // A line goes below a line with text, or into the empty last line; its own line breaks
        // begin further lines.
        const bool failure = line.colour != LineColour::WindowText;
        if (!m_commandMemo.last().isEmpty()) {
            m_commandMemo.append(QString());
            m_commandFailures.append(failure);
        }
        // With the memo at "x", a line of two parts "a" and "b" first adds an empty line, puts "a"
        // into it and appends "b": three lines, and a flag for each. Both parts carry the colour
        // of their line.
        const QStringList parts = CliOutput::memoLines(line.text);
        m_commandMemo.last() += parts.first();
        m_commandFailures.last() = failure;
        m_commandMemo.append(parts.mid(1));
        for (qsizetype i = 1; i < parts.size(); ++i)
            m_commandFailures.append(failure);
    }
}

// The driver is its own response memo, one for whichever page is current.
kovrex::ResponseMemo &WorkbenchDriver::responseMemo(int)
{
    return *this;
}

// True means that the text is already printed and the caller must not store it; false leaves it to
// the caller to keep for printMemos().
bool WorkbenchDriver::streamed(QByteArrayView utf8, bool lineBreakFirst)
{
    if (!m_streaming)
        return false;
    // The command memo is whole by the time the answer comes: it goes first, then the response
    // memo as it is filled, so that a document of megabytes is not held once more to be printed.
    if (!m_streamed) {
        m_streamed = true;
        if (!m_globals.responseOnly)
            m_output.printLines(m_commandMemo + QStringList{QString()});
    }
    if (lineBreakFirst)
        m_output.streamMemoUtf8("\n");
    // Valid text passes through without a copy; only invalid text is decoded and encoded again.
    if (utf8.isValidUtf8())
        m_output.streamMemoUtf8(utf8);
    else
        m_output.streamMemoUtf8(Utf8Text::decode(utf8).toUtf8());
    return true;
}

void WorkbenchDriver::setText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (streamed(utf8, false))
        return;
    m_responseMemo = utf8;
}

void WorkbenchDriver::setResponseText(const QByteArray &utf8)
{
    if (streamed(utf8, false))
        return;
    // Invalid sequences as the window shows them, U+FFFD. Room for the decoded document that
    // follows (at most three quarters of its Base64 in the answer), so that it is not moved again.
    m_responseMemo.emplace();
    // An answer of 4,000,000 bytes reserves 4,000,000 + 3,000,000 + 4,096 bytes.
    m_responseMemo->reserve(utf8.size() + utf8.size() * 3 / 4 + 4096);
    if (QByteArrayView(utf8).isValidUtf8())
        m_responseMemo->append(utf8);
    else
        m_responseMemo->append(Utf8Text::decode(utf8).toUtf8());
}

void WorkbenchDriver::appendLines(const QString &lines)
{
    appendUtf8Lines(lines.toUtf8());
}

void WorkbenchDriver::appendUtf8Lines(const QByteArray &lines)
{
    // A line break, then the lines; their own line ends (CR LF, LF, CR) are the memo's.
    if (streamed(lines, true))
        return;
    // Lines added to a memo not yet set start an empty one, so its text begins with the line
    // break, as the streamed form does.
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
    // A control not yet known counts as changed, because the default is the opposite of the new
    // state; repeating a known state prints nothing.
    if (m_enabled.value(control, !enabled) != enabled)
        m_output.info(u"%1 %2"_s.arg(control, enabled ? u"habilitado"_s : u"desabilitado"_s));
    m_enabled.insert(control, enabled);
}

void WorkbenchDriver::setInputText(int, const QString &input, const QString &text)
{
    // Ends the exchange between this and inputChanged(): a session that sets the same text again
    // in answer to a change causes no further one. The enabled state is not asked, as the session
    // may fill a disabled edit.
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

// The note was printed as a line of output and cannot be taken back.
void WorkbenchDriver::hideNote(int, const QString &) {}

void WorkbenchDriver::callStarted(int, const QString &functionName)
{
    // Both flags are per call, so a retry does not inherit the outcome of the attempt before it.
    m_answered = false;
    m_callFailed = false;
    m_output.info(u"chamando %1"_s.arg(functionName));
}

void WorkbenchDriver::callFinished(int)
{
    m_delivering = true;
    // Streaming starts only here, so response text set before the call has finished is stored and
    // not printed as part of the answer.
    m_streaming = m_streamAllowed;
}

void WorkbenchDriver::answerShown(int, bool)
{
    m_answered = true;
}

void WorkbenchDriver::callEnded(int)
{
    m_delivering = false;
    // m_streamed stays set, since printMemos() still has to close the stream.
    m_streaming = false;
}

void WorkbenchDriver::fileWritten(const QString &path)
{
    // Made absolute at once, so the report does not depend on the current directory and matches
    // the note printed next.
    m_written.append(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    m_output.note(u"arquivo"_s, m_written.last());
}

// Opening a document in a viewer belongs to the window; here the request has no effect.
void WorkbenchDriver::openDocument(const QString &) {}

} // namespace kovrex::cli
