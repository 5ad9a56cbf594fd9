#pragma once

#include "app/SatLibrary.h"
#include "app/StartupHost.h"
#include "workbench/CallResult.h"
#include "workbench/CallWorker.h"
#include "base/PageInputs.h"
#include "workbench/WorkbenchState.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace kovrex {
class Clock;
class Shell;
}

namespace kovrex::ui {

class AnalysisController;
class CommandPage;
class RadioGroup;
class ResponseController;
class DocumentController;
class ValidationController;
class WindowDialogs;

// The workbench's one window, FKovrex: the left column of command buttons (PanelBtns), the page
// area (PageControl: sixteen command pages and the start picture, no tabs) and the status bar.
//
// Creating it lays the window out and runs its creation handler FormCreate, which runs the
// start-up sequence (version records, maker check, library binding, help texts, UF list, start
// page) through the StartupHost interface. Every library call runs on the CallWorker's thread;
// while it runs the window keeps repainting and no other command can start.
class TFKovrex : public QMainWindow, public kovrex::StartupHost
{
    Q_OBJECT

public:
    struct Options
    {
        // The running program's file (its version record is read) and the program folder (the
        // library, HELP). Empty: the running executable and its folder.
        QString programFile;
        QString programDir;
        // Not owned; nullptr: message boxes and the file dialog.
        WindowDialogs *dialogs = nullptr;
        // Not owned; nullptr: the machine's clock.
        const Clock *clock = nullptr;
        // Not owned; nullptr: the desktop's "open" (DesktopShell).
        kovrex::Shell *shell = nullptr;
        // Build the sixteen command pages only after the window's first paint (or as soon as one
        // is needed), so the window appears without waiting for them. The program does this;
        // tests that look controls up right after construction leave it off.
        bool deferPages = false;
    };

    explicit TFKovrex(QWidget *parent = nullptr);
    explicit TFKovrex(const Options &options, QWidget *parent = nullptr);
    ~TFKovrex() override;

    // --- StartupHost --------------------------------------------------------------------------
    void setStatusPanel(int panel, const QString &text) override;
    void disableButton(const QString &objectName) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void loadHelp(const QString &viewName, const QString &filePath) override;
    void fillUF(const QStringList &items, int selected) override;
    void showPage(int page) override;

    // --- What the other parts of the program use ----------------------------------------------
    // The program folder, with its trailing separator.
    const QString &programDir() const { return m_programDir; }
    // The shared session number, command text and raw response.
    WorkbenchState &state() { return m_state; }
    const SatLibrary &library() const { return m_library; }
    WindowDialogs &dialogs() const { return *m_dialogs; }
    CallWorker &worker() { return m_worker; }
    // Command page N (nullptr for 14 and indexes outside 0..16).
    CommandPage *commandPage(int page) const;
    // The layout choice rgLayout: 0 for "0.07", 1 for "0.08".
    int layoutIndex() const;
    // Asks the system shell to open url (a file path); what comes of it is not examined.
    void OpenURL(const QString &url);
    // Whether a library call is running.
    bool isCallRunning() const { return m_runningPage >= 0; }
    // The answers and documents of pages 4, 5, 7, 8, 9 and 16 (nullptr until the pages are built).
    const ResponseController *responses() const { return m_responses.get(); }
    ResponseController *responses() { return m_responses.get(); }

    // --- Left column ----------------------------------------------------------------------------
    // Entering page N: what its left-column button does (BtnConsultarSATClick ... BtnSetDriverClick).
    void enterPage(int page);
    void BtnSairClick();

    // --- The buttons of command page N ----------------------------------------------------------
    // "Mostrar": builds and shows the page's command text, enables "Executar".
    void BtnMostra_NClick(int page);
    // "Executar": "Mostrar", then the call on the worker thread; the answer is shown when it
    // arrives (answerArrived). Refused while another call runs.
    void BtnExecuta_NClick(int page);
    // "Analisar": the page's analysis in its command memo (BtnAnalisa_1Click ... BtnAnalisa_16Click).
    void BtnAnalisa_NClick(int page);

    // The pick buttons "..." of pages 4, 8 and 9: OpenDialog1 into EdtCFeTeste, EdtCFe, EdtXml_9.
    void BtnEscolhe_4Click();
    void BtnEscolhe_8Click();
    void BtnEscolhe_9Click();

    // --- Hooks of the response and document parts ---------------------------------------------
    // Completes what the controls alone cannot give before page N's command is built: the network
    // configuration text of page 1, the document text and cancellation key of pages 4, 8 and 9.
    // Returning false ends "Mostrar" / "Executar" there (the command memo stays cleared).
    bool completeInputs(int page, PageInputs &inputs);
    // Interprets the answer of pages 4, 5, 7, 8, 9 and 16 once the response text is in
    // MemoResposta_N (the raw response is in state()); runs before "Resposta" comes forward.
    // Anything it throws ends it quietly.
    void interpretAnswer(int page);

    // The controls of page N as the command table reads them.
    PageInputs readInputs(int page) const;

    // Builds the command pages that are not built yet (see Options::deferPages).
    void ensurePages();

Q_SIGNALS:
    // Emitted on the UI thread after an answer was shown and "Resposta" was brought forward.
    void answerShown(int page);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildWindow();
    QWidget *buildLeftColumn();
    QWidget *buildStartPage();
    void buildStatusBar();
    void connectPages();
    void resetCommandMemo(CommandPage *page);
    // What "Mostrar" and "Executar" begin with: page N when it has a command and no call is
    // running, its command memo cleared and `inputs` read and completed; nullptr when a step fails.
    CommandPage *prepareCommand(int page, PageInputs &inputs);
    // The command text into the command memo; "Executar" is enabled from then on.
    void showCommandText(CommandPage *page, const QString &text);
    void pickFile(const QString &editName);
    void answerArrived(const kovrex::CallResult &result);
    void setCallRunning(int page, const QString &functionName);
    void updateCallStatus();

    QString m_programFile;
    QString m_programDir;
    std::unique_ptr<WindowDialogs> m_ownDialogs;
    WindowDialogs *m_dialogs = nullptr;
    std::unique_ptr<Clock> m_ownClock;
    const Clock *m_clock = nullptr;
    std::unique_ptr<kovrex::Shell> m_ownShell;
    kovrex::Shell *m_shell = nullptr;

    SatLibrary m_library;
    WorkbenchState m_state;
    CallWorker m_worker;
    // "Analisar" and the network page; answers, documents and their files.
    std::unique_ptr<AnalysisController> m_analysis;
    std::unique_ptr<ResponseController> m_responses;
    // Cancellation documents, file edits and "Abrir no Browser"; "Validar xml".
    std::unique_ptr<DocumentController> m_documents;
    std::unique_ptr<ValidationController> m_validation;

    QWidget *m_leftColumn = nullptr;
    RadioGroup *m_rgLayout = nullptr;
    QStackedWidget *m_pageControl = nullptr;
    std::array<CommandPage *, 17> m_pages{};
    std::array<QLabel *, 3> m_panels{};
    QLabel *m_callLabel = nullptr;
    QProgressBar *m_callBar = nullptr;
    QTimer *m_callTimer = nullptr;

    // Until the pages are built, what start-up gave them.
    bool m_deferPages = false;
    bool m_pagesBuilt = false;
    bool m_ufPending = false;
    QStringList m_pendingUf;
    int m_pendingUfSelected = -1;
    QList<std::pair<QString, QString>> m_pendingHelp;

    int m_runningPage = -1;
    bool m_closeWhenIdle = false;
    bool m_centred = false;
};

} // namespace kovrex::ui
