// Runs the interpretation and display of two large answers and prints, for each, the wall time
// and the peak memory of the process (each scenario runs in a process of its own):
//   log:  an ExtrairLogs answer carrying a 16 MB log;
//   sale: an EnviarDadosVenda answer carrying a 1.5 MB CF-e (decoded, shown and saved).
// Each runs twice: as "log" / "sale" the memo's text batches go to a plain list (the
// interpretation alone); as "log-screen" / "sale-screen" they fill the page's response memo, a
// QPlainTextEdit on an offscreen screen, as the window does (the response text first, then the
// interpretation, page 7's scroll to the end), and the memo is painted once.
// Usage: bench_responses [log|sale|log-screen|sale-screen]   (no argument: all, one child each)

#include "responses/AnswerInterpreter.h"
#include "responses/Dialogs.h"
#include "responses/ResponseMemo.h"
#include "base/Utf8Text.h"
#include "ui/CommandPage.h"
#include "ui/PlainTextResponseMemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace kovrex;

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

class QuietDialogs : public Dialogs
{
public:
    void message(const QString &) override { ++m_count; }
    int m_count = 0;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Resets the peak to the current size (Linux 4.0 and later), so that the peak measured after it
// belongs to the interpretation and not to building the answer. Returns the current size.
double resetPeakMegabytes()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QByteArray logAnswer()
{
    QByteArray log;
    const qsizetype target = 16 * 1024 * 1024;
    log.reserve(target + 128);
    for (int n = 0; log.size() < target; ++n)
        log += "20260105101530|SAT|info|Mensagem de log n\xC3\xBAmero " + QByteArray::number(n) +
               " com acentua\xC3\xA7\xC3\xA3o\r\n";
    const QByteArray b64 = log.toBase64();
    // The device may split the Base64 text over several fields.
    return "123456|15000|Transfer\xC3\xAAncia completa|||" + b64.left(b64.size() / 2) + "|" + b64.mid(b64.size() / 2);
}

QByteArray saleAnswer()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe "
                     "Id=\"CFe35260131415926000171590000000010000012345678\">";
    const qsizetype target = 1536 * 1024;
    for (int item = 1; xml.size() < target; ++item)
        xml += "<det nItem=\"" + QByteArray::number(item) +
               "\"><prod><cProd>001</cProd><xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
               "car</xProd><CFOP>5102</CFOP>"
               "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>6.54</vUnCom><vProd>6.54</vProd><indRegra>A</indRegra>"
               "</prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>"
               "</imposto></det>\n";
    xml += "</infCFe></CFe>";
    return "123456|06000|0000|Emitido com sucesso + conte\xC3\xBA"
           "do notas.|||" +
           xml.toBase64() +
           "|20260105101530|CFe35260131415926000171590000000010000012345678|654.32|16716114000172|UVJDT0RF";
}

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
