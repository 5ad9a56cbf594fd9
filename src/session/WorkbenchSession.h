#pragma once

#include "analysis/NetworkConfiguration.h"
#include "base/Clock.h"
#include "base/PageDescription.h"
#include "base/PageInputs.h"
#include "base/SatEntryPoints.h"
#include "documents/WorkFolder.h"
#include "responses/DocumentState.h"
#include "session/SessionOutput.h"
#include "workbench/CallWorker.h"
#include "workbench/WorkbenchState.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kovrex {

class AnalysisReport;
struct CallResult;

// The workbench without its window: what the buttons and edits of every command page do, and the
// values a run shares (session number, command text, raw response, document text, cancellation
// key, the bound library and the worker thread that calls it). Qt Core only.
//
// How a front end uses it:
//   1. Construct it with the program folder, an output and a clock, and hand it the library's
//      entry points once they are bound (setEntryPoints; unbound slots are refused when called).
//   2. For a page, fill a PageInputs with the values of its controls, keyed by the object names of
//      the page catalogue (PageCatalogue::page(N)->inputs), and call what the operator pressed:
//      enterPage, mostrar, executar, analisar, validarXml, gerarCFeCanc, gerarXmlParaCancelamento,
//      abrirNoBrowser, or pressButton with a further button's object name; when an input the session
//      follows changes (followsInput), call inputChanged.
//   3. Everything to show arrives, in order, through the SessionOutput. executar returns at once
//      once the call is on the worker thread (callStarted); the answer is delivered on the thread
//      that created the session by its event loop (callFinished, the answer, answerShown,
//      callEnded). A front end without an event loop calls waitForIdle() to have it delivered
//      there and then.
// While a call runs every other action is refused (it does nothing).
class WorkbenchSession : public QObject
{
    Q_OBJECT

public:
    // `output` and `clock` are not owned and outlive the session.
    WorkbenchSession(QString programFolder, SessionOutput &output, const Clock &clock, QObject *parent = nullptr);
    // Waits for a running call to return; its answer is no longer delivered.
    ~WorkbenchSession() override;

    // The bound library (copied); until then every slot is empty.
    void setEntryPoints(const SatEntryPoints &entryPoints) { m_entryPoints = entryPoints; }
    const SatEntryPoints &entryPoints() const { return m_entryPoints; }
    // The program folder, with its trailing separator.
    const QString &programFolder() const { return m_programFolder; }
    // Where Retornos, Temp and Para_Cancelar are: the program folder, or the user's data folder
    // when the program folder cannot be written, unless a front end chose another one.
    const WorkFolder &workFolder() const { return m_workFolder; }
    void setWorkFolder(const WorkFolder &folder) { m_workFolder = folder; }

    // The values the pages share for the whole run.
    WorkbenchState &state() { return m_state; }
    const WorkbenchState &state() const { return m_state; }
    DocumentState &documentState() { return m_documents; }
    const DocumentState &documentState() const { return m_documents; }

    // The call in progress: its page (-1 when none) and the milliseconds since it started.
    bool isCallRunning() const { return m_runningPage >= 0; }
    int runningPage() const { return m_runningPage; }
    qint64 runningElapsedMs() const { return m_worker->runningElapsedMs(); }
    // Blocks until the running call has returned and delivers its answer at once; false on
    // timeout (timeoutMs < 0: no limit). True at once when idle.
    bool waitForIdle(int timeoutMs = -1);
    // Gives up the running call, for a program that ends while a call never returns: its answer
    // will not be delivered, and neither this session nor the program waits for it any more (the
    // worker thread is left to the process's end). Nothing happens when no call runs.
    void abandonRunningCall();

    // --- What the pages' buttons do ------------------------------------------------------------
    // The page's left-column button: the sample sale of the end-to-end page becomes the document
    // text; the session-number page's edit is given the last number drawn.
    void enterPage(int page);
    // "Mostrar": the command memo emptied, the document step of the document pages, a new session
    // number, the command text shown and "Executar" enabled.
    void mostrar(int page, const PageInputs &inputs);
    // "Executar": "Mostrar", then the call handed to the worker thread. False when no call was made
    // (refused, conversion error, another call running, a page without a command).
    bool executar(int page, const PageInputs &inputs);
    // "Analisar": the findings in the command memo, red lines for failed rules, or "Análise OK.".
    void analisar(int page, const PageInputs &inputs);
    // "Validar xml" of the document pages; layoutIndex is the layout choice (0 "0.07", 1 "0.08").
    void validarXml(int page, const PageInputs &inputs, int layoutIndex);
    // "Gerar CFeCanc." of the cancellation page.
    void gerarCFeCanc(int page, const PageInputs &inputs);
    // "Gerar XML para Cancelamento" of the sale page.
    void gerarXmlParaCancelamento(int page, const PageInputs &inputs);
    // "Abrir no Browser" (any of the page's buttons that open a document).
    void abrirNoBrowser(int page, const QString &button, const PageInputs &inputs);
    // A further button of the page (PageDescription::buttons), by the action the catalogue gives
    // it. False for a button the session has no action for (the file pickers are the front end's).
    bool pressButton(int page, const QString &button, const PageInputs &inputs, int layoutIndex);

    // --- What the pages' inputs do when they change ----------------------------------------------
    // Whether a change of that input of the page has a rule here: the document pages' file edits,
    // CheckCFe, CheckEmergencia and the network page's two combo boxes.
    static bool followsInput(const PageDescription &page, const QString &input);
    // `input` of the page changed; `inputs` are the page's controls as they now stand.
    void inputChanged(int page, const QString &input, const PageInputs &inputs);
    // CheckCFe changed: EdtXml_9 relabelled and emptied (its rule applied), the key note hidden.
    void CheckCFe(int page, const PageInputs &inputs);

private:
    // The page, when it has a command and no call is running; its command memo emptied and the
    // inputs completed (document texts). nullptr when the step ends there.
    const PageDescription *prepare(int page, PageInputs &inputs);
    bool completeInputs(const PageDescription &page, PageInputs &inputs);
    void showCommandText(const PageDescription &page, const QString &text);
    void answerArrived(const CallResult &result);
    // Where the answer of the page's call is saved (pages 4, 8 and 9); std::nullopt for the others.
    std::optional<QString> savedAnswerPath(const PageDescription &page, const PageInputs &inputs) const;
    AnalysisReport reportFor(const PageDescription &page, const PageInputs &inputs) const;
    // "Analisar"'s lines for the characters of the page's texts that the code page cannot hold.
    static QStringList unencodableFindings(const PageDescription &page, const PageInputs &inputs);
    void documentEditChanged(const PageDescription &page, const PageInputs &inputs);
    void setButtons(const PageDescription &page, ButtonAction action, bool enabled);

    QString m_programFolder;
    WorkFolder m_workFolder;
    SessionOutput &m_output;
    const Clock &m_clock;
    SatEntryPoints m_entryPoints;
    WorkbenchState m_state;
    DocumentState m_documents;
    // Heap-held: a worker whose call never returns is given up (abandonRunningCall), not joined.
    std::unique_ptr<CallWorker> m_worker;
    NetworkConfiguration::Enabling m_networkEnabling;
    int m_runningPage = -1;
    PageInputs m_runningInputs;
};

} // namespace kovrex
