// Runs the interpretation and display of two large answers and prints, for each, the wall time
// and the peak memory of the process (each scenario runs in a process of its own):
//   log:  an ExtrairLogs answer carrying a 16 MB log;
//   sale: an EnviarDadosVenda answer carrying a 1.5 MB CF-e (decoded, shown and saved).
// Each runs twice: as "log" / "sale" the memo's text batches go to a plain list (the
// interpretation alone); as "log-screen" / "sale-screen" they fill the page's response memo, a
// QPlainTextEdit on an offscreen screen, as the window does (the response text first, then the
// interpretation, page 7's scroll to the end), and the memo is painted once.
// Usage: bench_responses [log|sale|log-screen|sale-screen]   (no argument: all, one child each)

#include "LargeAnswers.h"
#include "PeakMemory.h"
#include "QuietDialogs.h"
#include "base/Utf8Text.h"
#include "responses/AnswerInterpreter.h"
#include "responses/ResponseMemo.h"
#include "ui/CommandPage.h"
#include "ui/PlainTextResponseMemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace kovrex;
using namespace kovrex::bench;

namespace {

// Keeps the texts the memo received (shared, not copied): what the core hands to the window.
class TextMemo : public ResponseMemo
{
public:
    void setText(const QString &text) override { m_parts = {text}; }
    void appendLines(const QString &lines) override { m_parts.append(lines); }
    qsizetype size() const
    {
        qsizetype total = 0;
        for (const QString &part : m_parts)
            total += part.size();
        return total;
    }

private:
    QStringList m_parts;
};

int runScenario(const QString &scenario)
{
    const bool screen = scenario.endsWith(QLatin1String("-screen"));
    const QString name = screen ? scenario.chopped(7) : scenario;
    const bool isLog = name == QLatin1String("log");
    QTemporaryDir program;

    // The page's response memo on a window on (offscreen) screen, as the window builds it.
    std::unique_ptr<QPlainTextEdit> screenMemo;
    if (screen) {
        screenMemo.reset(
            ui::CommandPage::makeMemo(QStringLiteral("MemoResposta"), QStringLiteral("Resposta"), nullptr));
        screenMemo->resize(560, 420);
        screenMemo->show();
        if (!QTest::qWaitForWindowExposed(screenMemo.get()))
            return 1;
    }

    const QByteArray answer = isLog ? logAnswer() : saleAnswer();
    const double baseline = resetPeakMegabytes();
    TextMemo textMemo;
    std::unique_ptr<ui::PlainTextResponseMemo> widgetMemo;
    if (screen)
        widgetMemo = std::make_unique<ui::PlainTextResponseMemo>(*screenMemo,
                                                                 ui::PlainTextResponseMemo::Start::ResponseTextShown);
    ResponseMemo &memo = screen ? static_cast<ResponseMemo &>(*widgetMemo) : textMemo;
    QuietDialogs dialogs;
    AnswerInterpreter interpreter(memo, dialogs, program.path() + QLatin1Char('/'));

    QElapsedTimer timer;
    timer.start();
    if (screen) // the window shows the answer before it is interpreted
        ui::PlainTextResponseMemo(*screenMemo).setText(Utf8Text::decode(answer));
    const InterpretationResult result =
        isLog ? interpreter.logs(answer) : interpreter.sale(answer, QStringLiteral("/tmp/venda_grande.xml"));
    if (screen) {
        if (result.scrollToEnd)
            widgetMemo->scrollToEnd();
        screenMemo->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = timer.elapsed();
    const double peak = peakMegabytes();
    const double answerMb = double(answer.size()) / (1024.0 * 1024.0);
    const qsizetype shown = screen ? screenMemo->document()->characterCount() : textMemo.size();
    std::printf("%-11s answer %7.2f MB  memo %8.2f M chars  wall %6lld ms  peak %7.1f MB  "
                "(with the answer in memory %5.1f MB; growth %5.1f x the answer)%s\n",
                qPrintable(scenario), answerMb, double(shown) / 1e6, static_cast<long long>(elapsed), peak, baseline,
                (peak - baseline) / answerMb,
                (result.codeMatched && (isLog || result.resultButtonsEnabled)) ? "" : "  [FAILED]");
    return result.codeMatched ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1)
        return runScenario(args.at(1));
    int status = 0;
    for (const QString &scenario :
         {QStringLiteral("log"), QStringLiteral("sale"), QStringLiteral("log-screen"), QStringLiteral("sale-screen")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {scenario});
        child.waitForFinished(-1);
        status |= child.exitCode();
    }
    return status;
}
