#include "RecordingLibrary.h"

#include "SettableClock.h"
#include "base/PageCatalogue.h"
#include "workbench/CommandTable.h"
#include "workbench/SessionNumber.h"

#include <QTest>

using namespace kovrex;

Q_DECLARE_METATYPE(kovrex::PageInputs)

namespace {

// 12:34:56.789 draws 020756.
const QTime kTime(12, 34, 56, 789);
const QString kSession = QStringLiteral("020756");

// Arguments written the way the recording library writes them: "i<value>" or "s<bytes>".
QList<QByteArray> written(const QList<CallArgument> &arguments)
{
    QList<QByteArray> out;
    for (const CallArgument &a : arguments)
        out << (a.isInteger ? "i" + QByteArray::number(a.integer) : "s" + a.bytes);
    return out;
}

QList<QByteArray> written(const QList<kovrex::test::RecordedArgument> &arguments)
{
    QList<QByteArray> out;
    for (const kovrex::test::RecordedArgument &a : arguments)
        out << (a.isInteger ? "i" + QByteArray::number(a.integer) : a.isNull ? QByteArray("null") : "s" + a.bytes);
    return out;
}

PageInputs texts(std::initializer_list<std::pair<const char *, QString>> items)
{
    PageInputs in;
    for (const auto &[name, text] : items)
        in.texts.insert(QLatin1String(name), text);
    return in;
}

} // namespace

class TstCommandTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_recorder.isLoaded(), qPrintable(m_recorder.errorString())); }
    void init() { m_recorder.reset(); }

    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<PageInputs>("inputs");
        QTest::addColumn<QString>("commandText");
        QTest::addColumn<QList<QByteArray>>("arguments");
        const QByteArray n = "i20756";

        QTest::newRow("0 ConsultarSAT") << 0 << PageInputs() << QStringLiteral("ConsultarSAT(020756)")
                                        << QList<QByteArray>{n};
        {
            PageInputs in = texts({{"LblEdtCodRede", QStringLiteral(" ab1 ")}});
            in.networkConfigText = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><config><tipoInter>ETHE"
                                                  "</tipoInter><proxy_senha>s&amp;nh</proxy_senha></config>");
            in.networkConfigShown = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><config><tipoInter>ETHE"
                                                   "</tipoInter><proxy_senha>********</proxy_senha></config>");
            QTest::newRow("1 code untrimmed, document as given")
                << 1 << in << QStringLiteral("ConfigurarInterfaceDeRede(020756,*****,") + in.networkConfigShown + u')'
                << QList<QByteArray>{n, "s ab1 ", "s" + in.networkConfigText.toLatin1()};
        }
        {
            // The document declares UTF-8 and goes as UTF-8; the activation code stays in the code page.
            PageInputs in = texts({{"LblEdtCodRede", QStringLiteral("açã")}});
            in.networkConfigText = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><config>"
                                                  "<proxy_user>joão€</proxy_user></config>");
            in.networkConfigShown = in.networkConfigText;
            QTest::newRow("1 document as UTF-8 bytes")
                << 1 << in << QStringLiteral("ConfigurarInterfaceDeRede(020756,***,") + in.networkConfigShown + u')'
                << QList<QByteArray>{n, "sa\xE7\xE3",
                                     "s<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><proxy_user>jo\xC3\xA3o"
                                     "\xE2\x82\xAC</proxy_user></config>"};
        }
        {
            PageInputs in = texts(
                {{"EdtCodAtiv_2", QStringLiteral(" código\t")}, {"EdtCNPJContrib", QStringLiteral("11222333000181 ")}});
            in.ufIndex = 25;
            QTest::newRow("2 AtivarSAT, SP")
                << 2 << in << QStringLiteral("AtivarSAT(020756,1,******,11222333000181,35)")
                << QList<QByteArray>{n, "i1",
                                     "sc\xF3"
                                     "digo",
                                     "s11222333000181", "i35"};
            in.ufIndex = 0;
            QTest::newRow("2 AtivarSAT, AC")
                << 2 << in << QStringLiteral("AtivarSAT(020756,1,******,11222333000181,12)")
                << QList<QByteArray>{n, "i1",
                                     "sc\xF3"
                                     "digo",
                                     "s11222333000181", "i12"};
        }
        QTest::newRow("3 MemoSign over several lines reaches the library as one line")
            << 3
            << texts({{"EdtCodAtiv3", QStringLiteral("abc ")},
                      {"EdtCNPJSw", QStringLiteral(" 16716114000172")},
                      {"EdtCNPJContrib2", QStringLiteral("11222333000181 ")},
                      {"MemoSign", QStringLiteral(" SGVs bG8=\nV29y\r\nbGQ= ")}})
            << QStringLiteral("AssociarAssinatura(020756,***,1671611400017211222333000181, SGVs bG8=V29ybGQ= )")
            << QList<QByteArray>{n, "sabc", "s1671611400017211222333000181", "s SGVs bG8=V29ybGQ= "};
        {
            PageInputs in = texts({{"EdtCodAtiv_4", QStringLiteral("1234")}});
            in.documentText = QByteArray("\n\r<CFe>\n\r<a>\xC3\xA7</a>\n\r");
            QTest::newRow("4 document trimmed in the text, sent untrimmed")
                << 4 << in << QString::fromUtf16(u"TesteFimAFim(020756,****,<CFe>\n\r<a>ç</a>)")
                << QList<QByteArray>{n, "s1234", "s" + in.documentText};
        }
        QTest::newRow("5") << 5 << texts({{"EdtCodAtiv_5", QStringLiteral(" 12 ")}})
                           << QStringLiteral("ConsultarStatusOperacional(020756,**)") << QList<QByteArray>{n, "s12"};
        QTest::newRow("6 emergency") << 6 <<
            [] {
                PageInputs in = texts({{"EdtCodAtual", QStringLiteral("old")},
                                       {"EdtNovoCodigo", QStringLiteral(" novo1")},
                                       {"EdtNovoCodigo2", QStringLiteral("novo2 ")}});
                in.checks.insert(QStringLiteral("CheckEmergencia"), true);
                return in;
            }() << QStringLiteral("TrocarCodigoDeAtivacao(020756,***,2,*****,*****)")
                                     << QList<QByteArray>{n, "sold", "i2", "snovo1", "snovo2"};
        QTest::newRow("6 normal") << 6
                                  << texts({{"EdtCodAtual", QStringLiteral("old")},
                                            {"EdtNovoCodigo", QStringLiteral("a")},
                                            {"EdtNovoCodigo2", QStringLiteral("b")}})
                                  << QStringLiteral("TrocarCodigoDeAtivacao(020756,***,1,*,*)")
                                  << QList<QByteArray>{n, "sold", "i1", "sa", "sb"};
        QTest::newRow("7") << 7 << texts({{"EdtCodAtiv_7", QStringLiteral("senha")}})
                           << QStringLiteral("ExtrairLogs(020756,*****)") << QList<QByteArray>{n, "ssenha"};
        QTest::newRow("8 empty document")
            << 8 << texts({{"EdtCodAtiv_8", QStringLiteral("1234")}})
            << QStringLiteral("EnviarDadosVenda(020756,****,)") << QList<QByteArray>{n, "s1234", "s"};
        {
            // Shown decoded as the answers are: the byte-order mark is U+FEFF, not "ï»¿"; an
            // invalid byte is U+FFFD. The bytes go as they are.
            PageInputs in = texts({{"EdtCodAtiv_8", QStringLiteral("1234")}});
            in.documentText = QByteArray("\xEF\xBB\xBF<CFe><a>P\xC3\xA3o \xE7</a></CFe>\n\r");
            QTest::newRow("8 byte-order mark and accents decoded in the text, bytes sent as they are")
                << 8 << in << QString::fromUtf16(u"EnviarDadosVenda(020756,****,\uFEFF<CFe><a>Pão \uFFFD</a></CFe>)")
                << QList<QByteArray>{n, "s1234", "s" + in.documentText};
        }
        {
            PageInputs in = texts({{"EdtCodAtiv_9", QStringLiteral("1234")}});
            in.cancellationKey = "CFe35150661099008000141599000000040000011520640";
            in.documentText = "\xEF\xBB\xBF<CFeCanc/>\n\r";
            QTest::newRow("9 key and document")
                << 9 << in
                << QString::fromUtf16(
                       u"CancelarUltimaVenda(020756,****,CFe35150661099008000141599000000040000011520640,"
                       u"\uFEFF<CFeCanc/>)")
                << QList<QByteArray>{n, "s1234", "s" + in.cancellationKey, "s\xEF\xBB\xBF<CFeCanc/>\n\r"};
        }
        QTest::newRow("10 EdtSessao with leading blanks converts")
            << 10 << texts({{"EdtCodAtiv_10", QStringLiteral("x")}, {"EdtSessao", QStringLiteral("  123456")}})
            << QStringLiteral("ConsultarNumeroSessao(020756,*,123456)") << QList<QByteArray>{n, "sx", "i123456"};
        QTest::newRow("11") << 11 << texts({{"EdtCodAtiv_11", QStringLiteral("çç")}})
                            << QStringLiteral("BloquearSAT(020756,**)") << QList<QByteArray>{n, "s\xE7\xE7"};
        // A code goes in the code page (a character outside it is refused, never sent as "?").
        QTest::newRow("12") << 12 << texts({{"EdtCodAtiv_12", QStringLiteral("€ç")}})
                            << QStringLiteral("DesbloquearSAT(020756,**)") << QList<QByteArray>{n, "s\x80\xE7"};
        QTest::newRow("13 empty code") << 13 << PageInputs() << QStringLiteral("AtualizarSoftwareSAT(020756,)")
                                       << QList<QByteArray>{n, "s"};
        QTest::newRow("16") << 16 << texts({{"EdtCodAtiv_16", QStringLiteral("12345678")}})
                            << QStringLiteral("ConsultarUltimaSessaoFiscal(020756,********)")
                            << QList<QByteArray>{n, "s12345678"};
    }

    // The command text, the prepared arguments and the bytes the library receives.
    void pages()
    {
        QFETCH(int, page);
        QFETCH(PageInputs, inputs);
        QFETCH(QString, commandText);
        QFETCH(QList<QByteArray>, arguments);

        QCOMPARE(CommandTable::commandText(page, inputs, kSession), commandText);

        WorkbenchState state;
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        const ExecutePlan plan = CommandTable::execute(page, inputs, state, clock, m_recorder.entryPoints());
        QCOMPARE(plan.kind, ExecutePlan::Kind::Call);
        QCOMPARE(plan.commandText, commandText);
        QCOMPARE(state.commandText(), commandText);
        QCOMPARE(state.sessionNumber(), kSession);
        QCOMPARE(plan.call.functionName, PageCatalogue::page(page)->function);
        QCOMPARE(written(plan.call.arguments), arguments);

        QCOMPARE(m_recorder.count(), 0);
        QVERIFY(plan.call.invoke);
        plan.call.invoke();
        QCOMPARE(m_recorder.count(), 1);
        const kovrex::test::RecordedCall call = m_recorder.last();
        QCOMPARE(call.function, plan.call.functionName);
        QCOMPARE(written(call.arguments), arguments);
    }

    void showDrawsAndStores()
    {
        WorkbenchState state;
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        const std::optional<QString> text =
            CommandTable::show(11, texts({{"EdtCodAtiv_11", QStringLiteral("abc")}}), state, clock);
        QCOMPARE(text.value_or(QString()), QStringLiteral("BloquearSAT(020756,***)"));
        QCOMPARE(state.commandText(), *text);
        QCOMPARE(state.sessionNumber(), kSession);
        QCOMPARE(m_recorder.count(), 0);
    }

    void page10ConversionError_data()
    {
        QTest::addColumn<QString>("sessao");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing blank") << QStringLiteral(" 42 ") << QStringLiteral("42");
        QTest::newRow("letters") << QStringLiteral("12ab") << QStringLiteral("12ab");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("too large") << QStringLiteral("4294967296") << QStringLiteral("4294967296");
    }
    // The command text shows EdtSessao trimmed; the untrimmed text does not convert: the text is
    // shown, the error reported, and nothing reaches the library.
    void page10ConversionError()
    {
        QFETCH(QString, sessao);
        QFETCH(QString, shown);
        WorkbenchState state;
        state.setRawResponse("previous");
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        const PageInputs in = texts({{"EdtCodAtiv_10", QStringLiteral("ab")}, {"EdtSessao", sessao}});
        const ExecutePlan plan = CommandTable::execute(10, in, state, clock, m_recorder.entryPoints());
        QCOMPARE(plan.kind, ExecutePlan::Kind::ConversionError);
        QCOMPARE(plan.message, QStringLiteral("'%1' não é um valor inteiro válido").arg(sessao));
        QCOMPARE(plan.commandText, QStringLiteral("ConsultarNumeroSessao(020756,**,%1)").arg(shown));
        QCOMPARE(state.commandText(), plan.commandText);
        QCOMPARE(state.rawResponse(), QByteArray("previous"));
        QVERIFY(!plan.call.invoke);
        QCOMPARE(m_recorder.count(), 0);
    }

    // An empty slot is never called; the message names the function. "Mostrar" still ran.
    void unboundEntryPoint_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page < PageCatalogue::kPageCount; ++page) {
            if (CommandTable::hasCommand(page))
                QTest::addRow("%d", page) << page;
        }
    }
    void unboundEntryPoint()
    {
        QFETCH(int, page);
        WorkbenchState state;
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        PageInputs in;
        in.ufIndex = 25;
        in.texts.insert(QStringLiteral("EdtSessao"), QStringLiteral("1"));
        const SatEntryPoints none;
        const ExecutePlan plan = CommandTable::execute(page, in, state, clock, none);
        QCOMPARE(plan.kind, ExecutePlan::Kind::Refused);
        const QString function = PageCatalogue::page(page)->function;
        QCOMPARE(plan.message, QStringLiteral("A função %1 não está disponível na DLL carregada. "
                                              "Nenhuma chamada foi feita.")
                                   .arg(function));
        QVERIFY(plan.commandText.startsWith(function + QStringLiteral("(020756")));
        QCOMPARE(state.sessionNumber(), kSession);
        QVERIFY(!plan.call.invoke);
    }

    void page2WithoutUf_data()
    {
        QTest::addColumn<int>("ufIndex");
        QTest::newRow("empty list") << -1;
        QTest::newRow("index past the table") << 27;
    }
    void page2WithoutUf()
    {
        QFETCH(int, ufIndex);
        WorkbenchState state;
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        PageInputs in = texts({{"EdtCodAtiv_2", QStringLiteral("abc")}, {"EdtCNPJContrib", QStringLiteral("1")}});
        in.ufIndex = ufIndex;
        const ExecutePlan plan = CommandTable::execute(2, in, state, clock, m_recorder.entryPoints());
        QCOMPARE(plan.kind, ExecutePlan::Kind::Refused);
        QCOMPARE(plan.message, CommandTable::noUfMessage());
        QCOMPARE(plan.commandText, QStringLiteral("AtivarSAT(020756,1,***,1,)"));
        QCOMPARE(m_recorder.count(), 0);
    }

    // SetDriver's buttons and the start page do nothing at all.
    void pagesWithoutCommand_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("SetDriver") << 15;
        QTest::newRow("start page") << 14;
        QTest::newRow("outside") << 17;
    }
    void pagesWithoutCommand()
    {
        QFETCH(int, page);
        WorkbenchState state;
        state.setCommandText(QStringLiteral("earlier"));
        SettableClock clock(QDateTime(QDate(2024, 3, 1), kTime));
        const PageInputs in = texts({{"EdtSetDriverComando", QStringLiteral("a")}});
        QVERIFY(!CommandTable::show(page, in, state, clock));
        const ExecutePlan plan = CommandTable::execute(page, in, state, clock, m_recorder.entryPoints());
        QCOMPARE(plan.kind, ExecutePlan::Kind::Nothing);
        QVERIFY(plan.commandText.isEmpty());
        QCOMPARE(state.sessionNumber(), QStringLiteral("000000"));
        QCOMPARE(state.commandText(), QStringLiteral("earlier"));
        QCOMPARE(m_recorder.count(), 0);
    }

    // "Executar" twice: two calls, each with the number drawn at its own time; the stored command
    // text is the second one.
    void executeTwice()
    {
        WorkbenchState state;
        SettableClock clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0, 1)));
        const PageInputs in = texts({{"EdtCodAtiv_12", QStringLiteral("k")}});
        CommandTable::execute(12, in, state, clock, m_recorder.entryPoints()).call.invoke();
        const QString first = state.sessionNumber();
        clock.setTime(QTime(8, 0, 0, 2));
        CommandTable::execute(12, in, state, clock, m_recorder.entryPoints()).call.invoke();
        const QString second = state.sessionNumber();
        QCOMPARE(first, sessionNumberAt(QTime(8, 0, 0, 1)));
        QCOMPARE(second, sessionNumberAt(QTime(8, 0, 0, 2)));
        QVERIFY(first != second);
        QCOMPARE(m_recorder.count(), 2);
        QCOMPARE(m_recorder.call(0).arguments.at(0).integer, first.toInt());
        QCOMPARE(m_recorder.call(1).arguments.at(0).integer, second.toInt());
        QCOMPARE(state.commandText(), QStringLiteral("DesbloquearSAT(%1,*)").arg(second));

        // Within the same millisecond both draws give the same number.
        CommandTable::execute(12, in, state, clock, m_recorder.entryPoints()).call.invoke();
        QCOMPARE(m_recorder.call(2).arguments.at(0).integer, second.toInt());
    }

    // The answer pointer comes back as the library returned it.
    void answers()
    {
        WorkbenchState state;
        SettableClock clock;
        const ExecutePlan plan = CommandTable::execute(0, PageInputs(), state, clock, m_recorder.entryPoints());
        m_recorder.setAnswer("123|08000|a\xC3\xA7\xFF");
        QCOMPARE(QByteArray(plan.call.invoke()), QByteArray("123|08000|a\xC3\xA7\xFF"));
        m_recorder.setNullAnswer();
        QCOMPARE(plan.call.invoke(), nullptr);
    }

    void rawResponseKeepsBytes()
    {
        WorkbenchState state;
        const QByteArray answer("1|2|\x01\x80\xFF\xC3\xA7");
        state.setRawResponse(answer);
        QCOMPARE(state.rawResponse(), answer);
        state.setRawResponse(QByteArray());
        QVERIFY(state.rawResponse().isEmpty());
    }

private:
    kovrex::test::RecordingLibrary m_recorder{QStringLiteral(KOVREX_RECORDER_PATH)};
};

QTEST_GUILESS_MAIN(TstCommandTable)
#include "tst_commandtable.moc"
