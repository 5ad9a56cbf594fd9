#include "session/WorkbenchSession.h"

#include "analysis/AnalysisReport.h"
#include "analysis/NetworkPageState.h"
#include "analysis/PageAnalysis.h"
#include "base/AnsiCodec.h"
#include "base/PageCatalogue.h"
#include "documents/BrowserDocuments.h"
#include "documents/CancellationGenerator.h"
#include "documents/DocumentBytes.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"
#include "documents/SampleSale.h"
#include "documents/SchemaValidationPress.h"
#include "responses/AnswerInterpreter.h"
#include "responses/DocumentTextLoader.h"
#include "responses/ResponseMemo.h"
#include "workbench/CommandTable.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kovrex {

namespace {

QString withSeparator(const QString &dir)
{
    return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) || dir.endsWith(QDir::separator()) ? dir
                                                                                              : dir + QLatin1Char('/');
}

LineColour lineColour(SchemaValidationPress::Colour colour)
{
    switch (colour) {
    case SchemaValidationPress::Colour::Red: return LineColour::Red;
    case SchemaValidationPress::Colour::Green: return LineColour::Green;
    case SchemaValidationPress::Colour::WindowText: break;
    }
    return LineColour::WindowText;
}

ComboState combo(const PageInputs &in, const QString &name)
{
    return {in.text(name), in.itemIndex(name)};
}

NetworkPageState networkPageState(const PageInputs &in)
{
    NetworkPageState state;
    state.CbotipoLan = combo(in, u"CbotipoLan"_s);
    state.CbotipoInter = combo(in, u"CbotipoInter"_s);
    state.EdtlanIP = in.text(u"EdtlanIP"_s);
    state.EdtlanMask = in.text(u"EdtlanMask"_s);
    state.EdtlanGW = in.text(u"EdtlanGW"_s);
    state.EdtlanDNS1 = in.text(u"EdtlanDNS1"_s);
    state.EdtlanDNS2 = in.text(u"EdtlanDNS2"_s);
    state.cboProxy = combo(in, u"cboProxy"_s);
    state.Edtproxy_ip = in.text(u"Edtproxy_ip"_s);
    state.Edtproxy_porta = in.text(u"Edtproxy_porta"_s);
    state.Edtproxy_user = in.text(u"Edtproxy_user"_s);
    state.Edtproxy_senha = in.text(u"Edtproxy_senha"_s);
    state.LblEdtCodRede = in.text(u"LblEdtCodRede"_s);
    return state;
}

// The first input of a page: the activation-code edit of the pages whose analysis reads it alone.
QString firstInput(const PageDescription &page)
{
    return page.inputs.empty() ? QString() : page.inputs.front().objectName;
}

// The check box of the cancellation page that says the file edit names an emitted sale.
const QString kCheckCFe = u"CheckCFe"_s;
const QString kCheckEmergencia = u"CheckEmergencia"_s;
// The note of the cancellation page that shows the cancellation key.
const QString kKeyNote = u"LblchCanc"_s;

// The error report of a cancellation document that was refused or could not be written; false
// when its file was written.
bool reportedFailure(SessionOutput &output, const CancellationGenerator::Generation &generation)
{
    if (!generation.refusal.isEmpty())
        output.error(CancellationGenerator::refusedMessage(generation));
    else if (generation.error)
        output.error(CancellationGenerator::failedMessage(generation));
    else
        return false;
    return true;
}

} // namespace

WorkbenchSession::WorkbenchSession(QString programFolder, SessionOutput &output, const Clock &clock, QObject *parent)
    : QObject(parent), m_programFolder(withSeparator(programFolder)),
      m_workFolder(WorkFolder::forProgramFolder(m_programFolder)), m_output(output), m_clock(clock),
      m_worker(std::make_unique<CallWorker>())
{
    connect(m_worker.get(), &CallWorker::callFinished, this, &WorkbenchSession::answerArrived);
}

WorkbenchSession::~WorkbenchSession()
{
    // The worker waits for a running call when it is destroyed; its answer is not delivered.
    disconnect(m_worker.get(), nullptr, this, nullptr);
}

bool WorkbenchSession::waitForIdle(int timeoutMs)
{
    return m_worker->waitForIdle(timeoutMs);
}

void WorkbenchSession::abandonRunningCall()
{
    if (!isCallRunning())
        return;
    // The worker and its thread stay alive, unreferenced, until the process ends: the call still
    // runs inside the library and will write its result into them if it ever returns.
    disconnect(m_worker.get(), nullptr, this, nullptr);
    static_cast<void>(m_worker.release());
    m_worker = std::make_unique<CallWorker>();
    connect(m_worker.get(), &CallWorker::callFinished, this, &WorkbenchSession::answerArrived);
    m_runningPage = -1;
    m_runningInputs = {};
}

// --- Entering a page ----------------------------------------------------------------------------

void WorkbenchSession::enterPage(int index)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || isCallRunning())
        return;
    if (page->sampleSaleOnEntry)
        m_documents.documentText = SampleSale::build();
    if (!page->sessionEdit.isEmpty())
        m_output.setInputText(index, page->sessionEdit, m_state.sessionNumber());
}

// --- "Mostrar" and "Executar" -------------------------------------------------------------------

const PageDescription *WorkbenchSession::prepare(int index, PageInputs &inputs)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || isCallRunning() || !CommandTable::hasCommand(index))
        return nullptr;
    m_output.setCommandLines(index, {});
    if (!completeInputs(*page, inputs))
        return nullptr;
    return page;
}

bool WorkbenchSession::completeInputs(const PageDescription &page, PageInputs &inputs)
{
    if (page.document == DocumentKind::None)
        return true;
    if (page.document == DocumentKind::Network) {
        // The document is sent as typed and shown with the proxy password masked; when it cannot
        // be built the error report ends the step.
        const NetworkConfiguration::Document document = NetworkConfiguration::build(networkPageState(inputs));
        if (!document.ok) {
            m_output.error(document.error);
            return false;
        }
        inputs.networkConfigText = document.text;
        inputs.networkConfigShown = document.shownText;
        return true;
    }
    const QString fileEdit = inputs.text(page.documentEdit);
    DocumentTextLoader loader(m_documents, m_output, m_workFolder.path);
    DocumentTextLoader::Outcome outcome = DocumentTextLoader::Outcome::Continue;
    switch (page.document) {
    case DocumentKind::EndToEndTest: outcome = loader.loadEndToEndTest(fileEdit); break;
    case DocumentKind::Sale: outcome = loader.loadSale(fileEdit); break;
    case DocumentKind::Cancellation: outcome = loader.loadCancellation(fileEdit, inputs.isChecked(kCheckCFe)); break;
    case DocumentKind::None:
    case DocumentKind::Network: break;
    }
    if (outcome == DocumentTextLoader::Outcome::Refused)
        return false;
    if (outcome == DocumentTextLoader::Outcome::Stop) {
        // Red, as the findings of "Analisar"; the next "Mostrar" sets the colour back.
        m_output.setCommandLines(page.index, {{DocumentTextLoader::notGeneratedMessage(), LineColour::Red}});
        return false;
    }
    inputs.documentText = m_documents.documentText;
    inputs.cancellationKey = m_documents.cancellationKey;
    return true;
}

void WorkbenchSession::showCommandText(const PageDescription &page, const QString &text)
{
    QList<CommandLine> lines{{text, LineColour::WindowText}};
    // A document the library would receive cut short is shown with the reason, in red.
    if (page.document == DocumentKind::EndToEndTest || page.document == DocumentKind::Sale ||
        page.document == DocumentKind::Cancellation) {
        if (const QString problem = DocumentBytes::problem(m_documents.documentText); !problem.isEmpty())
            lines.append({problem, LineColour::Red});
    }
    m_output.setCommandLines(page.index, lines);
    m_output.setEnabled(page.index, page.executeButton(), true);
}

void WorkbenchSession::mostrar(int index, const PageInputs &pageInputs)
{
    PageInputs inputs = pageInputs;
    const PageDescription *page = prepare(index, inputs);
    if (!page)
        return;
    if (const std::optional<QString> refusal = CommandTable::codeRefusal(index, inputs)) {
        m_output.message(*refusal);
        return;
    }
    if (const std::optional<QString> text = CommandTable::show(index, inputs, m_state, m_clock))
        showCommandText(*page, *text);
}

bool WorkbenchSession::executar(int index, const PageInputs &pageInputs)
{
    // "Mostrar" first: a fresh session number and the command text of this very call.
    PageInputs inputs = pageInputs;
    const PageDescription *page = prepare(index, inputs);
    if (!page)
        return false;
    const ExecutePlan plan = CommandTable::execute(index, inputs, m_state, m_clock, m_entryPoints);
    if (plan.kind == ExecutePlan::Kind::Nothing)
        return false;
    showCommandText(*page, plan.commandText);

    switch (plan.kind) {
    case ExecutePlan::Kind::Nothing: return false;
    case ExecutePlan::Kind::Refused: m_output.warning(plan.message); return false;
    case ExecutePlan::Kind::ConversionError: m_output.error(plan.message); return false;
    case ExecutePlan::Kind::Call: break;
    }

    // An answer that could not be kept is not asked for: the device would emit a document that
    // then exists nowhere but in its memory.
    if (const std::optional<QString> saved = savedAnswerPath(*page, inputs)) {
        if (const std::optional<QString> why = DocumentFile::cannotWrite(*saved)) {
            m_output.error(u"%1 não foi chamada: a resposta não poderia ser salva em %2 (%3)."_s.arg(
                plan.call.functionName, QDir::toNativeSeparators(*saved), *why));
            return false;
        }
    }

    // The result buttons wait for this call's saved answer.
    for (const QString &button : page->resultButtons())
        m_output.setEnabled(index, button, false);
    if (m_worker->submit(plan.call) == 0) {
        m_output.warning(u"Aguarde o fim da chamada em andamento."_s);
        return false;
    }
    m_runningPage = index;
    m_runningInputs = inputs;
    m_output.callStarted(index, plan.call.functionName);
    return true;
}

std::optional<QString> WorkbenchSession::savedAnswerPath(const PageDescription &page, const PageInputs &inputs) const
{
    switch (page.answer) {
    case AnswerKind::EndToEndTest: return DocumentPaths::savedEndToEndTest(m_workFolder.path);
    case AnswerKind::Sale: return DocumentPaths::savedSale(m_workFolder.path, inputs.text(page.documentEdit));
    case AnswerKind::Cancellation:
        return DocumentPaths::savedCancellation(m_workFolder.path, inputs.text(page.documentEdit));
    default: break;
    }
    return std::nullopt;
}

void WorkbenchSession::answerArrived(const CallResult &result)
{
    const int index = m_runningPage;
    const PageInputs inputs = std::exchange(m_runningInputs, {});
    m_runningPage = -1;
    const PageDescription *page = PageCatalogue::page(index);
    if (!page)
        return;
    m_output.callFinished(index);

    if (!result.error.isEmpty()) {
        // The call itself failed: the general error report; no answer is shown.
        m_output.error(result.error);
    } else {
        m_state.setRawResponse(result.answer);
        ResponseMemo &memo = m_output.responseMemo(index);
        InterpretationResult interpretation;
        try {
            // Every page shows the response text; the interpreted ones take it apart after it.
            AnswerInterpreter interpreter(memo, m_output, m_workFolder.path);
            interpretation = interpreter.interpret(index, m_state.rawResponse(), inputs.text(page->documentEdit));
        } catch (...) {
            // Interpretation ends quietly at its first failure, keeping what it showed.
        }
        for (const QString &button : page->resultButtons())
            m_output.setEnabled(index, button, interpretation.resultButtonsEnabled);
        if (!interpretation.savedFile.isEmpty())
            m_output.fileWritten(interpretation.savedFile);
        m_output.answerShown(index, interpretation.scrollToEnd);
    }
    m_output.callEnded(index);
}

// --- "Analisar" -----------------------------------------------------------------------------------

AnalysisReport WorkbenchSession::reportFor(const PageDescription &page, const PageInputs &in) const
{
    switch (page.analysis) {
    case AnalysisKind::None:
    case AnalysisKind::ActivationCode: break;
    case AnalysisKind::NetworkConfiguration: return PageAnalysis::analyse(networkPageState(in));
    case AnalysisKind::AtivarSAT:
        return PageAnalysis::analyse(
            PageAnalysis::AtivarSAT{in.text(u"EdtCodAtiv_2"_s), in.text(u"EdtCNPJContrib"_s), in.ufIndex});
    case AnalysisKind::AssociarAssinatura:
        return PageAnalysis::analyse(PageAnalysis::AssociarAssinatura{
            in.text(u"EdtCodAtiv3"_s), in.text(u"EdtCNPJContrib2"_s), in.text(u"EdtCNPJSw"_s), in.text(u"MemoSign"_s)});
    case AnalysisKind::TrocarCodigoDeAtivacao:
        return PageAnalysis::analyse(
            PageAnalysis::TrocarCodigoDeAtivacao{in.isChecked(kCheckEmergencia), in.text(u"EdtCodAtual"_s),
                                                 in.text(u"EdtNovoCodigo"_s), in.text(u"EdtNovoCodigo2"_s)});
    case AnalysisKind::EnviarDadosVenda: {
        PageAnalysis::EnviarDadosVenda sale;
        sale.EdtCodAtiv_8 = in.text(u"EdtCodAtiv_8"_s);
        sale.EdtCFe = in.text(u"EdtCFe"_s);
        return PageAnalysis::analyse(sale);
    }
    case AnalysisKind::CancelarUltimaVenda: {
        PageAnalysis::CancelarUltimaVenda cancel;
        cancel.EdtCodAtiv_9 = in.text(u"EdtCodAtiv_9"_s);
        cancel.EdtXml_9 = in.text(u"EdtXml_9"_s);
        cancel.CheckCFe = in.isChecked(kCheckCFe);
        cancel.documentText = m_documents.documentText;
        cancel.generatedCancellation = DocumentPaths::generatedCancellation(m_workFolder.path, cancel.EdtXml_9);
        return PageAnalysis::analyse(cancel);
    }
    case AnalysisKind::ConsultarNumeroSessao:
        return PageAnalysis::analyse(
            PageAnalysis::ConsultarNumeroSessao{in.text(u"EdtSessao"_s), in.text(u"EdtCodAtiv_10"_s)});
    }
    return PageAnalysis::analyse(PageAnalysis::ActivationCodePage{in.text(firstInput(page))});
}

void WorkbenchSession::analisar(int index, const PageInputs &inputs)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || isCallRunning() || page->analysis == AnalysisKind::None)
        return;
    const AnalysisReport report = reportFor(*page, inputs);
    const QStringList outside = unencodableFindings(*page, inputs);
    const bool failed = report.colour() == MemoColour::Red || !outside.isEmpty();
    const LineColour colour = failed ? LineColour::Red : LineColour::WindowText;
    QList<CommandLine> lines;
    if (report.colour() == MemoColour::Red || outside.isEmpty()) {
        for (const QString &line : report.lines())
            lines.append({line, colour});
    }
    for (const QString &line : outside)
        lines.append({line, colour});
    m_output.setCommandLines(index, lines);
}

QStringList WorkbenchSession::unencodableFindings(const PageDescription &page, const PageInputs &in)
{
    // What goes to the library as 8-bit text: the edits, memos and editable boxes (file edits
    // name files and are not sent). A code is refused for such a character; any other text
    // would reach the device with "?" in its place.
    QStringList lines;
    for (const InputDescription &input : page.inputs) {
        switch (input.kind) {
        case InputKind::Edit:
        case InputKind::PasswordEdit:
        case InputKind::CnpjEdit:
        case InputKind::TextMemo:
        case InputKind::EditCombo: break;
        default: continue;
        }
        const QString label =
            input.label.trimmed().endsWith(u':') ? input.label.trimmed().chopped(1) : input.label.trimmed();
        const bool code = input.kind == InputKind::PasswordEdit && input.objectName != u"Edtproxy_senha"_s;
        for (const char32_t c : AnsiCodec::unencodable(in.text(input.objectName))) {
            lines << (code ? u"%1 tem o caractere %2, que o equipamento SAT não recebe (fora do Windows-1252)"_s
                           : u"%1: o caractere %2 vai ao equipamento SAT como \"?\" (fora do Windows-1252)"_s)
                         .arg(label, AnsiCodec::characterName(c));
        }
    }
    return lines;
}

// --- The document pages' further buttons ------------------------------------------------------------

void WorkbenchSession::validarXml(int index, const PageInputs &in, int layoutIndex)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || page->documentEdit.isEmpty())
        return;
    SchemaValidationPress::Inputs inputs;
    inputs.page = index;
    inputs.fileEdit = in.text(page->documentEdit);
    inputs.layoutIndex = layoutIndex;
    inputs.checkCFe = page->document == DocumentKind::Cancellation && in.isChecked(kCheckCFe);
    inputs.programFolder = m_programFolder;

    const SchemaValidationPress::Outcome outcome = SchemaValidationPress::press(inputs);
    QList<CommandLine> lines;
    for (const SchemaValidationPress::Line &line : outcome.lines)
        lines.append({line.text, lineColour(line.colour)});
    if (outcome.clearMemo)
        m_output.setCommandLines(index, lines);
    else
        m_output.addCommandLines(index, lines);
    if (!outcome.errorReport.isEmpty())
        m_output.error(outcome.errorReport);
}

void WorkbenchSession::gerarCFeCanc(int index, const PageInputs &in)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || isCallRunning() || page->document != DocumentKind::Cancellation)
        return;
    m_documents.cancellationKey.clear();
    const CancellationGenerator::Generation generation =
        CancellationGenerator::fromSale(m_workFolder.path, in.text(page->documentEdit));
    // The texts take the new values whether or not the file could be written.
    m_documents.cancellationKey = generation.values.saleKey;
    m_documents.documentText = generation.document;
    setButtons(*page, ButtonAction::OpenCancellation, false);
    if (!generation.refusal.isEmpty())
        m_output.hideNote(index, kKeyNote);
    if (reportedFailure(m_output, generation))
        return;
    if (generation.noKey) {
        m_output.hideNote(index, kKeyNote);
        m_output.addCommandLines(index, {{CancellationGenerator::noKeyMessage(generation), LineColour::Red}});
        return;
    }
    m_output.fileWritten(generation.target);
    m_output.message(CancellationGenerator::generatedMessage(generation.fileName));
    setButtons(*page, ButtonAction::OpenCancellation, true);
    if (m_documents.cancellationKey.isEmpty())
        m_output.hideNote(index, kKeyNote);
    else
        m_output.showNote(index, kKeyNote, AnsiCodec::decode(m_documents.cancellationKey));
}

void WorkbenchSession::gerarXmlParaCancelamento(int index, const PageInputs &in)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || isCallRunning() || page->document != DocumentKind::Sale)
        return;
    const CancellationGenerator::Generation generation =
        CancellationGenerator::fromSavedSale(m_workFolder.path, in.text(page->documentEdit));
    if (reportedFailure(m_output, generation))
        return;
    m_output.fileWritten(generation.target);
    m_output.message(CancellationGenerator::toCancelMessage(generation.fileName));
}

void WorkbenchSession::abrirNoBrowser(int index, const QString &button, const PageInputs &in)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page)
        return;
    ButtonAction action = ButtonAction::None;
    for (const ButtonDescription &b : page->buttons) {
        if (b.objectName == button)
            action = b.action;
    }
    const QString edit = in.text(page->documentEdit);
    std::optional<QString> path;
    switch (page->document) {
    case DocumentKind::EndToEndTest:
        // Both buttons of the end-to-end page open the returned document.
        if (action == ButtonAction::OpenFile || action == ButtonAction::OpenAnswer)
            path = BrowserDocuments::endToEndAnswer(m_workFolder.path);
        break;
    case DocumentKind::Sale:
        if (action == ButtonAction::OpenFile)
            path = BrowserDocuments::chosenFile(edit);
        else if (action == ButtonAction::OpenAnswer)
            path = BrowserDocuments::savedSale(m_workFolder.path, edit);
        break;
    case DocumentKind::Cancellation:
        if (action == ButtonAction::OpenFile)
            path = BrowserDocuments::chosenFile(edit);
        else if (action == ButtonAction::OpenCancellation)
            path = BrowserDocuments::generatedCancellation(m_workFolder.path, edit);
        else if (action == ButtonAction::OpenAnswer)
            path = BrowserDocuments::savedCancellation(m_workFolder.path, edit);
        break;
    case DocumentKind::None:
    case DocumentKind::Network: break;
    }
    if (path)
        m_output.openDocument(*path);
}

bool WorkbenchSession::pressButton(int index, const QString &button, const PageInputs &inputs, int layoutIndex)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page)
        return false;
    for (const ButtonDescription &b : page->buttons) {
        if (b.objectName != button)
            continue;
        switch (b.action) {
        case ButtonAction::None:
        case ButtonAction::PickFile: return false;
        case ButtonAction::ValidateXml: validarXml(index, inputs, layoutIndex); return true;
        case ButtonAction::GenerateCancellation: gerarCFeCanc(index, inputs); return true;
        case ButtonAction::CancellationFromAnswer: gerarXmlParaCancelamento(index, inputs); return true;
        case ButtonAction::OpenFile:
        case ButtonAction::OpenCancellation:
        case ButtonAction::OpenAnswer: abrirNoBrowser(index, button, inputs); return true;
        }
    }
    return false;
}

void WorkbenchSession::setButtons(const PageDescription &page, ButtonAction action, bool enabled)
{
    for (const ButtonDescription &b : page.buttons) {
        if (b.action == action)
            m_output.setEnabled(page.index, b.objectName, enabled);
    }
}

// --- Input changes ----------------------------------------------------------------------------------

bool WorkbenchSession::followsInput(const PageDescription &page, const QString &input)
{
    if (!page.documentEdit.isEmpty() && input == page.documentEdit)
        return true;
    if (page.document == DocumentKind::Cancellation && input == kCheckCFe)
        return true;
    if (page.analysis == AnalysisKind::TrocarCodigoDeAtivacao && input == kCheckEmergencia)
        return true;
    return page.document == DocumentKind::Network && (input == u"CbotipoLan"_s || input == u"cboProxy"_s);
}

void WorkbenchSession::inputChanged(int index, const QString &input, const PageInputs &inputs)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || !followsInput(*page, input))
        return;
    if (input == page->documentEdit) {
        documentEditChanged(*page, inputs);
    } else if (input == kCheckCFe) {
        CheckCFe(index, inputs);
    } else if (input == kCheckEmergencia) {
        m_output.setLabel(index, u"EdtCodAtual"_s, PageAnalysis::CheckEmergenciaClick(inputs.isChecked(input)));
    } else {
        // The network page: the address and proxy edits follow the item index their box shows;
        // a typed text that selects no item changes nothing.
        m_networkEnabling = input == u"CbotipoLan"_s
                                ? NetworkConfiguration::CbotipoLanChange(m_networkEnabling, inputs.itemIndex(input))
                                : NetworkConfiguration::cboProxyChange(m_networkEnabling, inputs.itemIndex(input));
        for (const QString &edit : NetworkConfiguration::lanEditNames())
            m_output.setEnabled(index, edit, m_networkEnabling.lanEdits);
        for (const QString &edit : NetworkConfiguration::proxyEditNames())
            m_output.setEnabled(index, edit, m_networkEnabling.proxyEdits);
    }
}

void WorkbenchSession::documentEditChanged(const PageDescription &page, const PageInputs &inputs)
{
    const QString edit = inputs.text(page.documentEdit);
    if (page.document != DocumentKind::Cancellation) {
        // Validating and opening the file wait for an edit that names an existing file.
        const bool found = DocumentFile::exists(edit);
        setButtons(page, ButtonAction::ValidateXml, found);
        setButtons(page, ButtonAction::OpenFile, found);
        return;
    }
    const CancellationGenerator::EditButtons buttons =
        CancellationGenerator::xmlEditChanged(m_workFolder.path, edit, inputs.isChecked(kCheckCFe));
    setButtons(page, ButtonAction::ValidateXml, buttons.validateAndBrowse);
    setButtons(page, ButtonAction::OpenFile, buttons.validateAndBrowse);
    setButtons(page, ButtonAction::GenerateCancellation, buttons.generate);
    setButtons(page, ButtonAction::OpenCancellation, buttons.browseGenerated);
    if (buttons.hideKey)
        m_output.hideNote(page.index, kKeyNote);
}

void WorkbenchSession::CheckCFe(int index, const PageInputs &inputs)
{
    const PageDescription *page = PageCatalogue::page(index);
    if (!page || page->document != DocumentKind::Cancellation)
        return;
    m_output.setLabel(index, page->documentEdit,
                      inputs.isChecked(kCheckCFe) ? u"CFe Emitido:"_s : u"XML de Cancelam.:"_s);
    const QString edit = inputs.text(page->documentEdit);
    // Emptying the edit applies its rule; an edit that is empty already gives no change, so the
    // rule is applied here.
    m_output.setInputText(index, page->documentEdit, QString());
    if (edit.isEmpty())
        documentEditChanged(*page, inputs);
    m_output.hideNote(index, kKeyNote);
}

} // namespace kovrex
