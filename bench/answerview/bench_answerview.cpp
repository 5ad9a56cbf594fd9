// The response memo as the window shows a large answer in it, an answer view on an offscreen
// screen filled as the window's session fills it: the interpretation shows the response text
// (the answer's own bytes, shared) and its blocks (UTF-8, shared), then page 7's scroll to the
// end and one paint. Prints, for each answer, the time from the answer's arrival to
// the memo shown and the peak memory the process grew by, also as a multiple of the answer's
// size; each answer runs in a process of its own.
//   log:  an ExtrairLogs answer carrying a 16 MB log;
//   sale: an EnviarDadosVenda answer carrying a 1.5 MB CF-e (decoded, shown and saved).
// Usage: bench_answerview [log|sale] [--screenshot FILE]   (no answer named: both, one child each)

#include "LargeAnswers.h"
#include "PeakMemory.h"
#include "QuietDialogs.h"
#include "responses/AnswerInterpreter.h"
#include "ui/AnswerView.h"
#include "ui/AnswerViewMemo.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace kovrex;
using namespace kovrex::bench;
using namespace Qt::StringLiterals;

namespace {

int runScenario(const QString &scenario, const QString &screenshot)
{
    const bool isLog = scenario == u"log"_s;
    QTemporaryDir program;

    // The page's response memo as the window makes it, at about its size in the window.
    ui::AnswerView view;
    view.setObjectName(u"MemoResposta_%1"_s.arg(isLog ? 7 : 8));
    view.setFont(ui::WindowLook::memoFont());
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.resize(560, 420);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;

    const QByteArray answer = isLog ? logAnswer() : saleAnswer();
    const double baseline = resetPeakMegabytes();
    QElapsedTimer timer;
    timer.start();

    ui::AnswerViewMemo memo(view);
    QuietDialogs dialogs;
    AnswerInterpreter interpreter(memo, dialogs, program.path() + u'/');
    const InterpretationResult result =
        isLog ? interpreter.logs(answer) : interpreter.sale(answer, u"/tmp/venda_grande.xml"_s);
    if (result.scrollToEnd)
        view.scrollToEnd();
    view.viewport()->repaint();
    QCoreApplication::processEvents();

    const qint64 elapsed = timer.elapsed();
    const double peak = peakMegabytes();
    const double answerMb = double(answer.size()) / (1024.0 * 1024.0);
    const bool ok = result.codeMatched && (isLog || result.resultButtonsEnabled);
    std::printf("%-5s answer %6.2f MB  memo %6.2f M characters in %7lld lines  shown in %5lld ms  "
                "peak %6.1f MB over %5.1f MB: %4.1f x the answer%s\n",
                qPrintable(scenario), answerMb, double(view.content().characterCount()) / 1e6,
                static_cast<long long>(view.lineCount()), static_cast<long long>(elapsed), peak - baseline, baseline,
                (peak - baseline) / answerMb, ok ? "" : "  [FAILED]");
    if (!screenshot.isEmpty())
        view.grab().save(screenshot);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString screenshot;
    if (const qsizetype at = args.indexOf(u"--screenshot"_s); at >= 0 && at + 1 < args.size()) {
        screenshot = args.at(at + 1);
        args.remove(at, 2);
    }
    if (!args.isEmpty())
        return runScenario(args.first(), screenshot);
    int status = 0;
    for (const QString &scenario : {u"log"_s, u"sale"_s}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {scenario});
        child.waitForFinished(-1);
        status |= child.exitCode();
    }
    return status;
}
