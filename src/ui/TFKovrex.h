#pragma once

#include "app/SatLibrary.h"
#include "app/StartupHost.h"
#include "base/PageInputs.h"
#include "session/WorkbenchSession.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class QButtonGroup;
class QLabel;
class QScrollArea;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace kovrex {
class Clock;
class Shell;
} // namespace kovrex

namespace kovrex::ui {

class CommandPage;
class DesktopHabits;
class ElidedLabel;
class RadioGroup;
class WindowDialogs;
class WindowOutput;

// The workbench's one window, FKovrex: the left column of command buttons (PanelBtns), the page
// area (PageControl: sixteen command pages and the start picture, no tabs) and the status bar.
//
// Creating it lays the window out and runs its creation handler FormCreate, which runs the
// start-up sequence (version records, maker check, library binding, help texts, UF list, start
// page) through the StartupHost interface.
//
// What the pages' buttons and edits do is the workbench session's: the window reads a page's
// controls into its inputs, hands them to the session and shows what the session reports
// (WindowOutput). Every library call runs on the session's worker thread; while it runs the window
// keeps repainting and no other command can start.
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
        // Run the start-up sequence, decode the start picture and build the sixteen command pages
        // only after the window's first paint (the pages as soon as one is needed), so the window
        // appears without waiting for them. The program does this; tests that look controls up
        // right after construction leave it off.
        bool deferPages = false;
        // Where the window remembers its size and place and the folders last used in the file
        // dialog (an INI file). Empty: nothing is remembered (tests).
        QString settingsFile;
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
    // What the pages do, and the values they share for the run.
    WorkbenchSession &session() { return *m_session; }
    const WorkbenchSession &session() const { return *m_session; }
    // The shared session number, command text and raw response.
    WorkbenchState &state() { return m_session->state(); }
    const SatLibrary &library() const { return m_library; }
    WindowDialogs &dialogs() const { return *m_dialogs; }
    // Command page N (nullptr for 14 and indexes outside 0..16).
    CommandPage *commandPage(int page) const;
    // The layout choice rgLayout: 0 for "0.07", 1 for "0.08".
    int layoutIndex() const;
    // Hands `url` (a file path) to the system shell; false when the shell reported it could not
    // open it.
    bool OpenURL(const QString &url);
    // Whether a library call is running.
    bool isCallRunning() const { return m_session->isCallRunning(); }

    // --- Left column ----------------------------------------------------------------------------
    // Entering page N: what its left-column button does (BtnConsultarSATClick ... BtnSetDriverClick).
    void enterPage(int page);
    void BtnSairClick();

    // --- The buttons of command page N ----------------------------------------------------------
    // "Mostrar", "Executar" and "Analisar": the session's, with the page's controls.
    void BtnMostra_NClick(int page);
    void BtnExecuta_NClick(int page);
    void BtnAnalisa_NClick(int page);

    // The controls of page N as the session reads them.
    PageInputs readInputs(int page) const;

    // Shows in the status bar where the files go, when that is not the program folder (after the
    // session's work folder changed).
    void updateWorkFolderStatus();
    // "Abrir pasta": the work folder's Retornos in the desktop's file manager.
    void openWorkFolder();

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
    QWidget *buildLeftColumn(QWidget *parent);
    static void fitCaption(QPushButton &button, int width);
    // The first placement: the remembered size and place, or the laid-out size (grown for the
    // content) centred; never larger than the screen's available area, the whole frame on it.
    void placeOnScreen();
    void saveGeometryTo(const QString &file) const;
    // F1: the current page's "Descrição", when it has one.
    void showDescription();
    // The left-column button of the page in front stays marked.
    void markPage(int page);
    QWidget *buildStartPage();
    void loadStartPicture();
    void buildStatusBar();
    void connectPages();
    void connectPage(CommandPage *page);
    // A pick button "...": OpenDialog1 into the file edit it stands beside.
    void pickFile(const QString &editName);
    // Where the file dialog opens for that input.
    QString startFolder(const QString &editName) const;
    // The call display and the controls a running call locks (page < 0: none).
    void setCallRunning(int page, const QString &functionName);
    void updateCallStatus();
    // Closes the window when that was asked for while a call ran.
    void closeIfAsked();
    // A close asked for while a call runs: the first waits for the answer; a second one, or
    // "Sair", asks whether to give the call up. True when the window may close now.
    bool mayCloseDuringCall(bool fromSair);
    friend class WindowOutput;

    QString m_programFile;
    QString m_programDir;
    std::unique_ptr<WindowDialogs> m_ownDialogs;
    WindowDialogs *m_dialogs = nullptr;
    std::unique_ptr<Clock> m_ownClock;
    const Clock *m_clock = nullptr;
    std::unique_ptr<kovrex::Shell> m_ownShell;
    kovrex::Shell *m_shell = nullptr;

    SatLibrary m_library;
    std::unique_ptr<WindowOutput> m_output;
    std::unique_ptr<WorkbenchSession> m_session;

    QString m_settingsFile;
    DesktopHabits *m_habits = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_leftColumn = nullptr;
    QButtonGroup *m_pageButtons = nullptr;
    RadioGroup *m_rgLayout = nullptr;
    QStackedWidget *m_pageControl = nullptr;
    std::array<CommandPage *, 17> m_pages{};
    std::array<QLabel *, 3> m_panels{};
    ElidedLabel *m_callLabel = nullptr;
    ElidedLabel *m_folderLabel = nullptr;
    QProgressBar *m_callBar = nullptr;
    QTimer *m_callTimer = nullptr;

    // Until the pages are built, what start-up gave them.
    bool m_deferPages = false;
    // The start-up sequence waits for the first paint (deferred pages).
    bool m_startupPending = false;
    bool m_pagesBuilt = false;
    bool m_ufPending = false;
    QStringList m_pendingUf;
    int m_pendingUfSelected = -1;
    QList<std::pair<QString, QString>> m_pendingHelp;

    int m_callPage = -1;
    // The control that had the focus when the running call started.
    QPointer<QWidget> m_focusBeforeCall;
    bool m_closeWhenIdle = false;
    // The left-column buttons a running call disabled ("Sair" stays usable), to enable again.
    QList<QPointer<QWidget>> m_disabledForCall;
    bool m_placed = false;
};

} // namespace kovrex::ui
