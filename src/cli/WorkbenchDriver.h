#pragma once

#include "app/SatLibrary.h"
#include "base/PageDescription.h"
#include "base/PageInputs.h"
#include "base/SystemClock.h"
#include "cli/GlobalOptions.h"
#include "cli/PageEntries.h"
#include "responses/ResponseMemo.h"
#include "session/SessionOutput.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kovrex {
class WorkbenchSession;
} // namespace kovrex

namespace kovrex::cli {

class CliOutput;
struct FunctionDescription;

// The workbench session driven as the window drives it: start-up, a left-column button, the
// page's controls filled as an operator fills them (a file edit as its picker fills it, a check
// box ticked, an item chosen), and the page's buttons pressed. It stands in for the window's
// widgets: it keeps what the page's controls hold and whether they are enabled, and takes what
// the session reports, printing message boxes and error reports as they come and the memos at the
// end. A control or button the window would show disabled is neither typed into nor pressed.
class WorkbenchDriver final : public SessionOutput, private ResponseMemo
{
public:
    enum class Validation { Sale, EmittedSale, Cancellation };

    WorkbenchDriver(CliOutput &output, const GlobalOptions &globals);
    ~WorkbenchDriver() override;

    // Start-up as the window's: the version records, the maker check, the library bound from the
    // program folder. std::nullopt when it went through and the page of `function` (when given)
    // can be reached; otherwise the exit status, the messages and error reports printed.
    // Without `withLibrary` (the commands that only work on documents) no library is looked
    // for: the session starts as the window's would, with every entry point empty.
    std::optional<int> start(const QString &function = QString(), bool withLibrary = true);
    // Every "Mostrar" gives this session number instead of drawing one (six digits).
    void chooseSessionNumber(const QString &number);

    // The function's left-column button, then its page's controls filled with `entries`.
    // std::nullopt when every entry went in; otherwise the exit status (a control the page shows
    // disabled cannot take a value).
    std::optional<int> openPage(const QString &function, const PageEntries &entries);

    // "Executar" (after "Gerar CFeCanc." when the entries ask for it); waits for the answer and
    // prints the memos. The exit status: 0 when the answer carries a success code of `function`.
    // A busy device (xx098) is asked again, once a second, for up to `waitSeconds`.
    int execute(const FunctionDescription &function, bool generateCancellationFirst, int waitSeconds = 0);
    // "Analisar", after "Mostrar" when `show`; prints the command memo.
    int analyse(bool show);
    // "Validar xml" of the page that checks that kind of document; prints the command memo.
    int validate(Validation kind, bool layout08, const QString &file);
    // SetDriver(COMANDO, VALOR), which no page calls: the library's settings (the bundled
    // emulator's, for scripted scenarios). Prints its answer.
    int setDriver(const QString &command, const QString &value);
    // "Gerar CFeCanc." on an emitted sale; "Gerar XML para Cancelamento" on a sale's saved answer.
    int generateCancellation(const QString &emittedSale);
    int generateToCancel(const QString &sentSale);

    // --- SessionOutput ------------------------------------------------------------------------
    void message(const QString &text) override;
    void warning(const QString &text) override;
    void documentNotKept(const QString &text) override;
    void setCommandLines(int page, const QList<CommandLine> &lines) override;
    void addCommandLines(int page, const QList<CommandLine> &lines) override;
    kovrex::ResponseMemo &responseMemo(int page) override;
    void error(const QString &text) override;
    void setEnabled(int page, const QString &control, bool enabled) override;
    void setInputText(int page, const QString &input, const QString &text) override;
    void setLabel(int page, const QString &input, const QString &caption) override;
    void showNote(int page, const QString &note, const QString &text) override;
    void hideNote(int page, const QString &note) override;
    void callStarted(int page, const QString &functionName) override;
    void callFinished(int page) override;
    void answerShown(int page, bool scrollToEnd) override;
    void callEnded(int page) override;
    void fileWritten(const QString &path) override;
    void openDocument(const QString &path) override;

private:
    // --- ResponseMemo -------------------------------------------------------------------------
    // The memo keeps its text as UTF-8: valid answer bytes are taken as they are.
    void setText(const QString &text) override;
    void setResponseText(const QByteArray &utf8) override;
    void appendLines(const QString &lines) override;
    void appendUtf8Lines(const QByteArray &lines) override;

    // The page of a function, entered with its controls as start-up leaves them.
    void enterPage(const PageDescription &page);
    // A control given a value as the operator gives it; false (and the refusal printed) when the
    // control is disabled.
    bool type(const QString &control, const QString &value, const QString &what);
    bool pick(const QString &control, const QString &path, const QString &what);
    void tick(const QString &control, bool checked);
    // The control's text changed: the session is told when it follows that input.
    void changed(const QString &control);
    // The button of the page with that action, when it is enabled; otherwise the refusal printed.
    const ButtonDescription *enabledButton(ButtonAction action);
    void printMemos();
    // Prints a piece of the response memo at once, when the call's memos are streamed.
    bool streamed(QByteArrayView utf8, bool lineBreakFirst);
    // The run's values in the JSON report: the command text, the answer and its fields, the files.
    void reportCall(const FunctionDescription &function);
    void reportFindings(const QString &file);

    CliOutput &m_output;
    GlobalOptions m_globals;
    SatLibrary m_library;
    SystemClock m_clock;
    std::unique_ptr<WorkbenchSession> m_session;

    // The page on screen and what its controls hold.
    const PageDescription *m_page = nullptr;
    PageInputs m_inputs;
    QHash<QString, bool> m_enabled;
    QHash<QString, QString> m_labels;
    QStringList m_commandMemo{QString()};
    QList<bool> m_commandFailures{false};     // per memo line: red or green in the window
    std::optional<QByteArray> m_responseMemo; // UTF-8
    // What the last library call came to.
    bool m_answered = false;
    bool m_callFailed = false;
    bool m_delivering = false; // between callFinished and callEnded
    // Failing findings in the memo (red or green lines) and error reports since the last press.
    bool m_flagged = false;
    int m_errors = 0;
    QStringList m_written;
    // The device's document was emitted but could not be saved.
    bool m_saveFailed = false;
    // "Mostrar" pressed only to enable "Executar": its messages wait, since "Executar" repeats them.
    bool m_quiet = false;
    QStringList m_heldMessages;
    QStringList m_heldErrors;
    bool m_streamAllowed = false;
    bool m_streaming = false; // while the call's answer is delivered
    bool m_streamed = false;  // the command memo and part of the response memo are printed
};

} // namespace kovrex::cli
