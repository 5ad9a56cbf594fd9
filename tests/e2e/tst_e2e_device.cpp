// A device's life driven through the window as an operator drives it, against the bundled
// emulator loaded through the real binding: consult, activate, link the software house, the
// end-to-end test with the built-in sample, a sale, a sale of each reference sale input, the
// emitted sale validated, the last fiscal session, a cancellation from the document page 8
// generates and one of an emitted sale through "Gerar CFeCanc.", status, log, block and unblock,
// a change of the activation code and one with the emergency code, a session asked back, the
// three network configurations, "Analisar" on every page that has it, and the window closed while
// a slow sale runs.

#include "ReferenceFiles.h"
#include "UiTestSupport.h"

#include "app/SatLibrary.h"
#include "documents/TestTaxpayer.h"
#include "ui/AnswerView.h"
#include "ui/CommandPage.h"
#include "ui/ElidedLabel.h"
#include "ui/WindowOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>

#include <tuple>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

namespace {

const QString kCode = u"12345678"_s;
const QString kMiddleCode = u"11223344"_s;
const QString kNewCode = u"87654321"_s;
const QString kProxyPassword = u"Pr0xy-s3gredo"_s;
const QString kSoftwareHouse = u"16716114000172"_s;
const QString kTestSignature = u"SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"_s;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstE2eDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void consult();
    void activate();
    void linkSoftwareHouse();
    void endToEndTestWithTheSample();
    void saleOfAnotherTaxpayerRefused();
    void sale();
    void referenceSales_data();
    void referenceSales();
    void emittedSaleValidatesOnPage9();
    void lastFiscalSession();
    void cancellationGeneratedOnPage8();
    void cancellationOfAnEmittedSale();
    void statusAndLog();
    void blockAndUnblock();
    void changeActivationCode();
    void changeWithTheEmergencyCode();
    void sessionAskedBack();
    void networkConfigurations();
    void everyAnalysisPasses_data();
    void everyAnalysisPasses();
    void closedDuringASlowSale();

private:
    template <typename W = QWidget>
    W *find(const QString &name) const
    {
        W *w = m_window->findChild<W *>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    void click(const QString &name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void type(const QString &name, const QString &text)
    {
        QWidget *w = find(name);
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
            edit->setFocus();
            edit->home(false);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->clear();
        }
        kovrex::test::typeText(w, text);
    }
    // "Mostrar", then "Executar" on page N (entering a page locks "Executar" until a "Mostrar");
    // the answer as the memo shows it.
    QString execute(int page)
    {
        click(u"BtnMostra_%1"_s.arg(page));
        m_dialogs.messages.clear();
        m_dialogs.errors.clear();
        click(u"BtnExecuta_%1"_s.arg(page));
        if (!kovrex::test::waitForAnswer(*m_window, 30000))
            return u"(no answer)"_s;
        return find<kovrex::ui::AnswerView>(u"MemoResposta_%1"_s.arg(page))->toPlainText();
    }
    QString result(const QString &answer) const { return answer.section(u'|', 1, 1); }
    // ConsultarStatusOperacional with the current code: TIPO_LAN, LAN_IP, LAN_MASK, LAN_GW, LAN_DNS_1.
    QStringList networkStatus()
    {
        click(u"BtnConsultarStatus"_s);
        type(u"EdtCodAtiv_5"_s, kNewCode);
        const QString line = execute(5).section(u'\n', 0, 0);
        if (result(line) != u"10000"_s)
            return {line};
        return {line.section(u'|', 6, 6), line.section(u'|', 7, 7), line.section(u'|', 9, 9),
                line.section(u'|', 10, 10), line.section(u'|', 11, 11)};
    }
    void openWindow()
    {
        m_dialogs = RecordingDialogs();
        m_window = std::make_unique<TFKovrex>(
            kovrex::test::windowOptions(m_programDir + u"/kovrex"_s, m_folder.path(), m_dialogs));
        kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);
    }
    // The window as the operator sees it at this step, for the documentation's tour: into
    // KOVREX_SCREENSHOT_DIR when it is set.
    void shoot(const QString &file)
    {
        if (const QString dir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(m_window->grab().save(dir + u"/"_s + file));
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_state;
    RecordingDialogs m_dialogs;
    std::unique_ptr<TFKovrex> m_window;
    QString m_programDir;
    QString m_saleKey;
    // The file name of the last sale sent from page 8.
    QString m_saleFile;
};

void TstE2eDevice::initTestCase()
{
    const QString programDir = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    const QString library = programDir + u"/"_s + kovrex::SatLibrary::fileName();
    if (programDir.isEmpty() || !QFile::exists(library) || !QFile::exists(programDir + u"/kovrex"_s))
        QSKIP("the program folder with kovrex and the emulator is not built (KOVREX_PROGRAM_DIR)");
    QVERIFY(QFile::copy(library, m_folder.path() + u"/"_s + kovrex::SatLibrary::fileName()));
    // The schemas, the help texts and the shipped examples, as the program folder has them.
    for (const QString &sub : {u"Schemas"_s, u"HELP"_s, u"exemplos"_s}) {
        QVERIFY(QDir(m_folder.path()).mkdir(sub));
        for (const QString &file : QDir(programDir + u'/' + sub).entryList(QDir::Files))
            QVERIFY(QFile::copy(programDir + u'/' + sub + u'/' + file, m_folder.path() + u'/' + sub + u'/' + file));
    }
    // A new device, as it leaves the factory: not activated.
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_state.path()));
    qputenv("KOVREX_SAT_LATENCIA", "0");

    m_programDir = programDir;
    openWindow();
}

void TstE2eDevice::consult()
{
    click(u"BtnConsultarSAT"_s);
    const QString answer = execute(0);
    QCOMPARE(answer, m_window->state().sessionNumber() + u"|08000|SAT em operação||"_s);
    QCOMPARE(find<QTabWidget>(u"PCConsultarSAT"_s)->currentIndex(), CommandPage::kResposta);
}

void TstE2eDevice::activate()
{
    click(u"BtnAtivarSAT"_s);
    type(u"EdtCodAtiv_2"_s, kCode);
    type(u"EdtCNPJContrib"_s, QString::fromLatin1(kovrex::TestTaxpayer::cnpj()));
    const QString answer = execute(2);
    QVERIFY2(result(answer) == u"04000"_s, qPrintable(answer.left(200)));
    // The code is masked in the command text; the device got it in clear (it accepted it).
    const QString command = find<QPlainTextEdit>(u"MemoComando_2"_s)->toPlainText();
    QVERIFY2(command.contains(u",1,********,24680135000103,35)"_s), qPrintable(command));
    QVERIFY(answer.contains(u"BEGIN CERTIFICATE REQUEST"_s));
    shoot(u"tour-1-AtivarSAT.png"_s);
}

void TstE2eDevice::linkSoftwareHouse()
{
    click(u"BtnAssocAssin"_s);
    type(u"EdtCodAtiv3"_s, kCode);
    type(u"EdtCNPJSw"_s, kSoftwareHouse);
    type(u"EdtCNPJContrib2"_s, QString::fromLatin1(kovrex::TestTaxpayer::cnpj()));
    type(u"MemoSign"_s, kTestSignature);
    const QString answer = execute(3);
    QVERIFY2(result(answer) == u"13000"_s, qPrintable(answer));
}

void TstE2eDevice::endToEndTestWithTheSample()
{
    click(u"BtnFimAFim"_s);
    type(u"EdtCodAtiv_4"_s, kCode);
    const QString answer = execute(4);
    QVERIFY2(result(answer) == u"09000"_s, qPrintable(answer.left(300)));
    QVERIFY(m_dialogs.messages.contains(u"Usando XML FimAFim Padrão"_s));
    QVERIFY(answer.contains(u"---- CFe de retorno ----"_s));
    const QByteArray saved = readFile(m_folder.path() + u"/Retornos/Resp_CFeFimAFim.xml"_s);
    QVERIFY2(saved.contains("<CFe") && saved.endsWith("\r\n"), saved.left(200).constData());
    QVERIFY(find<QPushButton>(u"BtnNaveg_4"_s)->isEnabled());
}

void TstE2eDevice::saleOfAnotherTaxpayerRefused()
{
    // The shipped example with another emitter: refused, nothing emitted.
    QByteArray other = readFile(m_folder.path() + u"/exemplos/venda.xml"_s);
    QVERIFY(other.contains("<CNPJ>24680135000103</CNPJ>"));
    other.replace("<CNPJ>24680135000103</CNPJ>", "<CNPJ>11222333000181</CNPJ>");
    const QString file = m_folder.path() + u"/outro.xml"_s;
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(other);
    }
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kCode);
    m_dialogs.nextFile = file;
    click(u"BtnEscolhe_8"_s);
    const QString answer = execute(8);
    QVERIFY2(result(answer) == u"06010"_s && answer.contains(u"1210"_s), qPrintable(answer.left(300)));
    m_dialogs.messages.clear();
}

void TstE2eDevice::sale()
{
    // The example shipped in the program folder, picked where the file dialog opens.
    const QString file = m_folder.path() + u"/exemplos/venda.xml"_s;
    click(u"BtnEnviarDadosVenda"_s);
    // The page opens on its "Descrição"; "Mostrar" and "Executar" are on "Comando".
    QCOMPARE(find<QTabWidget>(u"PCEnviarDadosVenda"_s)->currentIndex(), CommandPage::kDescricao);
    find<QTabWidget>(u"PCEnviarDadosVenda"_s)->setCurrentIndex(CommandPage::kComando);
    type(u"EdtCodAtiv_8"_s, kCode);
    m_dialogs.nextFile = file;
    click(u"BtnEscolhe_8"_s);
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(m_folder.path() + u"/exemplos"_s));
    QCOMPARE(find<QLineEdit>(u"EdtCFe"_s)->text(), file);
    const QString answer = execute(8);
    QVERIFY2(result(answer) == u"06000"_s, qPrintable(answer.left(300)));
    QVERIFY(answer.contains(u"---- Informações do CFe emitido ----"_s));
    QVERIFY(answer.contains(u"---- XML do CFe emitido ----"_s));
    QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
    const QByteArray saved = readFile(m_folder.path() + u"/Retornos/Resp_venda.xml"_s);
    QVERIFY(saved.contains("<Signature"));
    const QRegularExpression id(u"Id=\"(CFe\\d{44})\""_s);
    const auto match = id.match(QString::fromUtf8(saved));
    QVERIFY(match.hasMatch());
    m_saleKey = match.captured(1);
    m_saleFile = u"venda.xml"_s;
    // The answer's access key is the emitted document's.
    QCOMPARE(answer.section(u'|', 8, 8), m_saleKey);
    QVERIFY(find<QPushButton>(u"BtnNaveg_8"_s)->isEnabled());
    QVERIFY(find<QPushButton>(u"BtnGeraXmlCanc_8"_s)->isEnabled());
    // The emitted sale as the operator sees it, for the documentation.
    shoot(u"resposta-EnviarDadosVenda.png"_s);
}

// Each reference sale input, as the shop's software writes it, sold by this device: the emitter
// is this device's taxpayer, the rest of the document as it stands.
void TstE2eDevice::referenceSales_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("total");
    for (const auto &[file, total] :
         QList<std::pair<QString, QString>>{{u"venda-0.08-cpf-varios-itens.xml"_s, u"31.60"_s},
                                            {u"venda-0.06-entrega-cnpj.xml"_s, u"6.48"_s},
                                            {u"venda-0.08-simples-nacional.xml"_s, u"5.00"_s}})
        QTest::addRow("%s", qPrintable(file)) << file << total;
}

void TstE2eDevice::referenceSales()
{
    QFETCH(QString, file);
    QFETCH(QString, total);
    const QString reference = kovrex::test::referencePath(u"sale-inputs/"_s + file);
    KOVREX_REQUIRE_REFERENCE(reference);
    QString document = QString::fromUtf8(readFile(reference));
    static const QRegularExpression emit(u"<emit>\\s*<CNPJ>\\d{14}</CNPJ>\\s*<IE>[^<]*</IE>"_s);
    QVERIFY(document.contains(emit));
    document.replace(emit, u"<emit><CNPJ>%1</CNPJ><IE>%2</IE>"_s.arg(QString::fromLatin1(kovrex::TestTaxpayer::cnpj()),
                                                                     QString::fromLatin1(kovrex::TestTaxpayer::ie())));
    const QString path = m_folder.path() + u"/"_s + file;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(document.toUtf8());
    }
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kCode);
    m_dialogs.nextFile = path;
    click(u"BtnEscolhe_8"_s);
    QCOMPARE(find<QLineEdit>(u"EdtCFe"_s)->text(), path);
    const QString answer = execute(8);
    QVERIFY2(result(answer) == u"06000"_s, qPrintable(answer.left(300)));
    QCOMPARE(answer.section(u'|', 9, 9), total);
    QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_"_s + file});
    const QByteArray saved = readFile(m_folder.path() + u"/Retornos/Resp_"_s + file);
    QVERIFY(saved.contains("<emit><CNPJ>" + kovrex::TestTaxpayer::cnpj() + "</CNPJ>"));
    QVERIFY(saved.contains("Id=\"" + answer.section(u'|', 8, 8).toLatin1() + "\""));
    m_saleKey = answer.section(u'|', 8, 8);
    m_saleFile = file;
}

// The sale the device emitted, checked on page 9 against the sale schema: its signature is its only
// complaint, which counts as valid there.
void TstE2eDevice::emittedSaleValidatesOnPage9()
{
    QVERIFY(!m_saleKey.isEmpty());
    click(u"BtnCancelarUltVenda"_s);
    find<QCheckBox>(u"CheckCFe"_s)->setChecked(true);
    m_dialogs.nextFile = m_folder.path() + u"/Retornos/Resp_venda.xml"_s;
    click(u"BtnEscolhe_9"_s);
    click(u"BtnValida_9"_s);
    QCOMPARE(find<QPlainTextEdit>(u"MemoComando_9"_s)->toPlainText(),
             u"Submetendo ao XSD do layout 0.08 ...\nValidação do XML do CFe OK."_s);
    shoot(u"validacao-CFe-emitido.png"_s);
}

void TstE2eDevice::lastFiscalSession()
{
    QVERIFY(!m_saleKey.isEmpty());
    click(u"BtnConsSessaoFiscal"_s);
    type(u"EdtCodAtiv_16"_s, kCode);
    const QString answer = execute(16);
    QVERIFY2(answer.section(u'|', 1, 1) == u"06000"_s, qPrintable(answer.left(200)));
    QVERIFY(answer.contains(m_saleKey));
    QVERIFY(answer.contains(u"---- Informações do CFe emitido ----"_s));
}

// The last sale cancelled from the document "Gerar XML para Cancelamento" writes on page 8 out of
// its saved answer, picked on page 9 as a cancellation document.
void TstE2eDevice::cancellationGeneratedOnPage8()
{
    QVERIFY(!m_saleKey.isEmpty());
    click(u"BtnEnviarDadosVenda"_s);
    QVERIFY(find<QPushButton>(u"BtnGeraXmlCanc_8"_s)->isEnabled());
    m_dialogs.messages.clear();
    click(u"BtnGeraXmlCanc_8"_s);
    const QString name = u"C_"_s + m_saleFile;
    QCOMPARE(m_dialogs.messages,
             QStringList{u"XML para cancelamento gerado na pasta Para_Cancelar com nome: "_s + name});
    QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(m_dialogs.errors.join(u" / "_s)));
    const QString file = m_folder.path() + u"/Para_Cancelar/"_s + name;
    QVERIFY(readFile(file).contains("<CFeCanc><infCFe chCanc=\"" + m_saleKey.toLatin1() + "\">"));

    click(u"BtnCancelarUltVenda"_s);
    type(u"EdtCodAtiv_9"_s, kCode);
    find<QCheckBox>(u"CheckCFe"_s)->setChecked(false);
    m_dialogs.nextFile = file;
    click(u"BtnEscolhe_9"_s);
    QCOMPARE(find<QLineEdit>(u"EdtXml_9"_s)->text(), file);
    const QString answer = execute(9);
    QVERIFY2(result(answer) == u"07000"_s, qPrintable(answer.left(300)));
    // The key read from the chosen document reached the command text.
    QVERIFY(find<QPlainTextEdit>(u"MemoComando_9"_s)->toPlainText().contains(m_saleKey));
    QVERIFY(answer.contains(u"---- XML do CFeCanc emitido ----"_s));
    QCOMPARE(m_dialogs.messages,
             (QStringList{u"Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado"_s,
                          u"CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_"_s + name}));
    const QByteArray saved = readFile(m_folder.path() + u"/Retornos/RespCanc_"_s + name);
    QVERIFY(saved.contains("chCanc=\"" + m_saleKey.toLatin1() + "\""));
    QVERIFY(find<QPushButton>(u"BtnNaveg_9"_s)->isEnabled());
    shoot(u"tour-4-CancelarUltimaVenda.png"_s);
}

// A new sale, then its cancellation with CheckCFe ticked: "Gerar CFeCanc." builds the document from
// the emitted sale saved in Retornos, and "Executar" sends it.
void TstE2eDevice::cancellationOfAnEmittedSale()
{
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kCode);
    m_dialogs.nextFile = m_folder.path() + u"/exemplos/venda.xml"_s;
    click(u"BtnEscolhe_8"_s);
    QString answer = execute(8);
    QVERIFY2(result(answer) == u"06000"_s, qPrintable(answer.left(300)));
    const QString key = answer.section(u'|', 8, 8);
    QVERIFY(key.startsWith(u"CFe"_s) && key != m_saleKey);
    m_saleKey = key;
    m_saleFile = u"venda.xml"_s;

    click(u"BtnCancelarUltVenda"_s);
    type(u"EdtCodAtiv_9"_s, kCode);
    auto *check = find<QCheckBox>(u"CheckCFe"_s);
    if (!check->isChecked())
        QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    const QString emitted = m_folder.path() + u"/Retornos/Resp_venda.xml"_s;
    m_dialogs.nextFile = emitted;
    click(u"BtnEscolhe_9"_s);
    QCOMPARE(find<QLineEdit>(u"EdtXml_9"_s)->text(), emitted);
    m_dialogs.messages.clear();
    click(u"BtnGeraCanc_9"_s);
    QCOMPARE(m_dialogs.messages, QStringList{u"CFeCanc gerado na pasta Temp com nome: Canc_Resp_venda.xml"_s});
    QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(m_dialogs.errors.join(u" / "_s)));
    QVERIFY(readFile(m_folder.path() + u"/Temp/Canc_Resp_venda.xml"_s)
                .contains("<CFeCanc><infCFe chCanc=\"" + key.toLatin1() + "\">"));
    QVERIFY(find<QPushButton>(u"BtnBrowserCanc_9"_s)->isEnabled());

    answer = execute(9);
    QVERIFY2(result(answer) == u"07000"_s, qPrintable(answer.left(300)));
    QVERIFY(find<QPlainTextEdit>(u"MemoComando_9"_s)->toPlainText().contains(key));
    QCOMPARE(m_dialogs.messages,
             (QStringList{u"Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado"_s,
                          u"CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_Resp_venda.xml"_s}));
    QVERIFY(readFile(m_folder.path() + u"/Retornos/RespCanc_Resp_venda.xml"_s)
                .contains("chCanc=\"" + key.toLatin1() + "\""));
}

void TstE2eDevice::statusAndLog()
{
    click(u"BtnConsultarStatus"_s);
    type(u"EdtCodAtiv_5"_s, kCode);
    QString answer = execute(5);
    QVERIFY2(result(answer) == u"10000"_s, qPrintable(answer.left(200)));
    QCOMPARE(answer.section(u'\n', 0, 0).count(u'|'), 27);
    QVERIFY(answer.contains(u"---- Status ----"_s));
    shoot(u"tour-5-ConsultarStatusOperacional.png"_s);

    click(u"BtnExtrairLogs"_s);
    type(u"EdtCodAtiv_7"_s, kCode);
    answer = execute(7);
    QVERIFY2(result(answer) == u"15000"_s, qPrintable(answer.left(200)));
    QVERIFY(answer.contains(u"---- Log Decodificado ----"_s));
    // The log's end in view from its first column: the time stamps at the start of its lines.
    auto *log = find<kovrex::ui::AnswerView>(u"MemoResposta_7"_s);
    QCOMPARE(log->horizontalScrollBar()->value(), 0);
    QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
    shoot(u"tour-6-ExtrairLogs.png"_s);
}

void TstE2eDevice::blockAndUnblock()
{
    click(u"BtnBloquearSAT"_s);
    type(u"EdtCodAtiv_11"_s, kCode);
    QString answer = execute(11);
    QVERIFY2(result(answer) == u"16000"_s, qPrintable(answer));

    // A blocked device refuses sales: the sale file picked before is still on page 8.
    click(u"BtnEnviarDadosVenda"_s);
    answer = execute(8);
    QVERIFY2(result(answer) == u"06006"_s, qPrintable(answer.left(200)));
    QVERIFY(!find<QPushButton>(u"BtnGeraXmlCanc_8"_s)->isEnabled());

    click(u"BtnDesbloquearSAT"_s);
    type(u"EdtCodAtiv_12"_s, kCode);
    answer = execute(12);
    QVERIFY2(result(answer) == u"17000"_s, qPrintable(answer));
}

void TstE2eDevice::changeActivationCode()
{
    click(u"BtnTrocarCodigo"_s);
    type(u"EdtCodAtual"_s, kCode);
    type(u"EdtNovoCodigo"_s, kMiddleCode);
    type(u"EdtNovoCodigo2"_s, kMiddleCode);
    QString answer = execute(6);
    QVERIFY2(result(answer) == u"18000"_s, qPrintable(answer));
    QVERIFY(find<QPlainTextEdit>(u"MemoComando_6"_s)->toPlainText().endsWith(u",********,1,********,********)"_s));

    // The old code no longer opens the device; the new one does.
    click(u"BtnConsultarStatus"_s);
    type(u"EdtCodAtiv_5"_s, kCode);
    answer = execute(5);
    QCOMPARE(result(answer), u"10001"_s);
    type(u"EdtCodAtiv_5"_s, kMiddleCode);
    answer = execute(5);
    QCOMPARE(result(answer), u"10000"_s);
}

// The code changed with the emergency code of the device's label (the emulator keeps it in its
// state folder) in place of the current one: CheckEmergencia ticked, option 2.
void TstE2eDevice::changeWithTheEmergencyCode()
{
    const QString emergency = QString::fromLatin1(readFile(m_state.path() + u"/codigo-emergencia.txt"_s)).trimmed();
    QVERIFY(!emergency.isEmpty());
    click(u"BtnTrocarCodigo"_s);
    auto *check = find<QCheckBox>(u"CheckEmergencia"_s);
    QVERIFY(!check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    const QString shownLabel = u"Código de Emergência:"_s;
    bool labelled = false;
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        labelled = labelled || (label->buddy() == find(u"EdtCodAtual"_s) && label->text() == shownLabel);
    QVERIFY(labelled);
    type(u"EdtCodAtual"_s, emergency);
    type(u"EdtNovoCodigo"_s, kNewCode);
    type(u"EdtNovoCodigo2"_s, kNewCode);
    QString answer = execute(6);
    QVERIFY2(result(answer) == u"18000"_s, qPrintable(answer));
    const QString command = find<QPlainTextEdit>(u"MemoComando_6"_s)->toPlainText();
    // Masked as every code is, in the command text as on screen.
    QVERIFY2(command.endsWith(u",%1,2,********,********)"_s.arg(QString(emergency.size(), u'*'))), qPrintable(command));
    QVERIFY(!command.contains(emergency));

    click(u"BtnConsultarStatus"_s);
    type(u"EdtCodAtiv_5"_s, kMiddleCode);
    answer = execute(5);
    QCOMPARE(result(answer), u"10001"_s);
    type(u"EdtCodAtiv_5"_s, kNewCode);
    answer = execute(5);
    QCOMPARE(result(answer), u"10000"_s);
}

void TstE2eDevice::sessionAskedBack()
{
    const QString previous = m_window->state().sessionNumber();
    const QString previousAnswer =
        find<kovrex::ui::AnswerView>(u"MemoResposta_5"_s)->toPlainText().section(u'\n', 0, 0);
    click(u"BtnConsBumSessao"_s);
    QCOMPARE(find<QLineEdit>(u"EdtSessao"_s)->text(), previous);
    type(u"EdtCodAtiv_10"_s, kNewCode);
    const QString answer = execute(10);
    QCOMPARE(answer.section(u'\n', 0, 0), previousAnswer);
}

// DHCP as the page opens, then a fixed address, then a proxy: each accepted by the device and seen
// in its status; the proxy's password masked on screen and kept in clear in no file.
void TstE2eDevice::networkConfigurations()
{
    click(u"BtnConfInterface"_s);
    auto *lan = find<QComboBox>(u"CbotipoLan"_s);
    auto *proxy = find<QComboBox>(u"cboProxy"_s);
    QCOMPARE(lan->currentText(), u"DHCP"_s);
    QCOMPARE(proxy->currentText(), u"NENHUM"_s);
    type(u"LblEdtCodRede"_s, kNewCode);
    QString answer = execute(1);
    QVERIFY2(result(answer) == u"12000"_s, qPrintable(answer));
    QVERIFY(find<QPlainTextEdit>(u"MemoComando_1"_s)
                ->toPlainText()
                .endsWith(u",********,<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><tipoInter>ETHE</tipoInter>"
                          u"<tipoLan>DHCP</tipoLan><proxy>0</proxy></config>)"_s));
    QCOMPARE(networkStatus().value(0), u"DHCP"_s);

    click(u"BtnConfInterface"_s);
    lan->setCurrentIndex(1);
    QCOMPARE(lan->currentText(), u"IP FIXO"_s);
    type(u"EdtlanIP"_s, u"192.168.001.010"_s);
    type(u"EdtlanMask"_s, u"255.255.255.000"_s);
    type(u"EdtlanGW"_s, u"192.168.001.001"_s);
    type(u"EdtlanDNS1"_s, u"008.008.008.008"_s);
    answer = execute(1);
    QVERIFY2(result(answer) == u"12000"_s, qPrintable(answer));
    const QStringList fixed{u"IPFIX"_s, u"192.168.001.010"_s, u"255.255.255.000"_s, u"192.168.001.001"_s,
                            u"008.008.008.008"_s};
    QCOMPARE(networkStatus(), fixed);

    click(u"BtnConfInterface"_s);
    proxy->setCurrentIndex(1);
    QCOMPARE(proxy->currentText(), u"COM CONFIGURAÇÃO"_s);
    type(u"Edtproxy_ip"_s, u"010.000.000.005"_s);
    type(u"Edtproxy_porta"_s, u"3128"_s);
    type(u"Edtproxy_user"_s, u"caixa"_s);
    type(u"Edtproxy_senha"_s, kProxyPassword);
    answer = execute(1);
    QVERIFY2(result(answer) == u"12000"_s, qPrintable(answer));
    const QString command = find<QPlainTextEdit>(u"MemoComando_1"_s)->toPlainText();
    QVERIFY2(command.contains(u"<proxy>1</proxy><proxy_ip>010.000.000.005</proxy_ip><proxy_porta>3128</proxy_porta>"
                              u"<proxy_user>caixa</proxy_user><proxy_senha>*************</proxy_senha></config>)"_s),
             qPrintable(command));
    // The page as filled in, the password masked in the command text.
    find<QTabWidget>(u"PCConfInterface"_s)->setCurrentIndex(CommandPage::kComando);
    shoot(u"tour-7-ConfigurarInterfaceDeRede.png"_s);
    // The fixed address stays with the proxy.
    QCOMPARE(networkStatus(), fixed);
    for (const QString &root : {m_state.path(), m_folder.path()}) {
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(!readFile(file).contains(kProxyPassword.toLatin1()), qPrintable(file));
        }
    }
}

// One passing input on every page with an "Analisar": the device's current code typed into the
// page's code edit, the other inputs as the journey left them.
void TstE2eDevice::everyAnalysisPasses_data()
{
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("codeEdit");

    const QList<std::tuple<QString, int, QString>> pages{
        {u"BtnConfInterface"_s, 1, u"LblEdtCodRede"_s},   {u"BtnAtivarSAT"_s, 2, u"EdtCodAtiv_2"_s},
        {u"BtnAssocAssin"_s, 3, u"EdtCodAtiv3"_s},        {u"BtnFimAFim"_s, 4, u"EdtCodAtiv_4"_s},
        {u"BtnConsultarStatus"_s, 5, u"EdtCodAtiv_5"_s},  {u"BtnTrocarCodigo"_s, 6, u"EdtCodAtual"_s},
        {u"BtnExtrairLogs"_s, 7, u"EdtCodAtiv_7"_s},      {u"BtnEnviarDadosVenda"_s, 8, u"EdtCodAtiv_8"_s},
        {u"BtnCancelarUltVenda"_s, 9, u"EdtCodAtiv_9"_s}, {u"BtnConsBumSessao"_s, 10, u"EdtCodAtiv_10"_s},
        {u"BtnBloquearSAT"_s, 11, u"EdtCodAtiv_11"_s},    {u"BtnDesbloquearSAT"_s, 12, u"EdtCodAtiv_12"_s},
        {u"BtnAtualizarSoft"_s, 13, u"EdtCodAtiv_13"_s},  {u"BtnConsSessaoFiscal"_s, 16, u"EdtCodAtiv_16"_s},
    };
    for (const auto &[button, page, edit] : pages)
        QTest::addRow("%s", qPrintable(button)) << button << page << edit;
}

void TstE2eDevice::everyAnalysisPasses()
{
    QFETCH(QString, leftButton);
    QFETCH(int, page);
    QFETCH(QString, codeEdit);

    click(leftButton);
    type(codeEdit, kNewCode);
    // The cancellation's rule judges the document text that "Mostrar" reads from the file named.
    if (page == 9)
        click(u"BtnMostra_9"_s);
    click(u"BtnAnalisa_%1"_s.arg(page));
    auto *memo = find<QPlainTextEdit>(u"MemoComando_%1"_s.arg(page));
    QCOMPARE(memo->toPlainText(), u"Análise OK."_s);
    // In the memo's own colour, not in the red of a failed rule.
    const QTextCharFormat format = memo->document()->firstBlock().begin().fragment().charFormat();
    const QColor shown = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                          : memo->palette().color(QPalette::Text);
    QVERIFY(shown != kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));
}

// The window closed while a sale the device takes its time over runs: it says it closes after the
// answer, then closes by itself with the answer shown, the emitted sale saved and the device
// holding it; the program opened again finds it as the last fiscal session.
void TstE2eDevice::closedDuringASlowSale()
{
    QVERIFY(!m_saleKey.isEmpty());
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kNewCode);
    click(u"BtnMostra_8"_s);
    m_dialogs.messages.clear();
    m_dialogs.errors.clear();
    // This one call takes the device a second and a half.
    qputenv("KOVREX_SAT_LATENCIA", "1500");
    click(u"BtnExecuta_8"_s);
    QVERIFY(m_window->isCallRunning());
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    const QString status = find<kovrex::ui::ElidedLabel>(u"LblChamada"_s)->fullText();
    QVERIFY2(status.startsWith(u"Fechando após a resposta de EnviarDadosVenda… "_s), qPrintable(status));
    shoot(u"fechando-apos-a-resposta.png"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
    qputenv("KOVREX_SAT_LATENCIA", "0");
    QVERIFY(!m_window->isCallRunning());

    const QString answer = find<kovrex::ui::AnswerView>(u"MemoResposta_8"_s)->toPlainText();
    QVERIFY2(result(answer) == u"06000"_s, qPrintable(answer.left(300)));
    const QString key = answer.section(u'|', 8, 8);
    QVERIFY(key.startsWith(u"CFe"_s) && key != m_saleKey);
    QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
    QVERIFY2(m_dialogs.errors.isEmpty(), qPrintable(m_dialogs.errors.join(u" / "_s)));
    QVERIFY(readFile(m_folder.path() + u"/Retornos/Resp_venda.xml"_s).contains("Id=\"" + key.toLatin1() + "\""));

    m_window.reset();
    openWindow();
    QVERIFY(!QTest::currentTestFailed());
    click(u"BtnConsSessaoFiscal"_s);
    type(u"EdtCodAtiv_16"_s, kNewCode);
    const QString last = execute(16);
    QVERIFY2(result(last) == u"06000"_s, qPrintable(last.left(200)));
    QCOMPARE(last.section(u'|', 8, 8), key);
}

QTEST_MAIN(TstE2eDevice)
#include "tst_e2e_device.moc"
