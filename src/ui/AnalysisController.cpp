#include "ui/AnalysisController.h"

#include "analysis/PageAnalysis.h"
#include "documents/DocumentPaths.h"
#include "ui/CommandPage.h"
#include "ui/ResponseController.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

ComboState comboState(const QComboBox *combo)
{
    if (!combo)
        return {};
    return {combo->currentText(), CommandPage::itemIndex(combo)};
}

QString editText(const QLineEdit *edit)
{
    return edit ? edit->text() : QString();
}

} // namespace

AnalysisController::AnalysisController(TFKovrex &window) : m_window(window)
{
    // The shared document text is kept by the response part of the window.
    m_documentText = [&window] {
        const ResponseController *responses = window.responses();
        return responses ? responses->documentState().documentText : QByteArray();
    };

    // The combo boxes have editable text: a change of item and a change of the typed text both
    // re-evaluate the item index the box shows.
    const std::pair<QString, void (AnalysisController::*)()> comboHandlers[] = {
        {u"CbotipoLan"_s, &AnalysisController::CbotipoLanChange},
        {u"cboProxy"_s, &AnalysisController::cboProxyChange},
    };
    for (const auto &[name, handler] : comboHandlers) {
        if (auto *combo = child<QComboBox>(name)) {
            const auto follow = [this, slot = handler] { (this->*slot)(); };
            QObject::connect(combo, &QComboBox::currentIndexChanged, &m_context, follow);
            QObject::connect(combo, &QComboBox::editTextChanged, &m_context, follow);
        }
    }
    // The label follows the check state however it changes.
    if (auto *emergency = child<QCheckBox>(u"CheckEmergencia"_s))
        QObject::connect(emergency, &QCheckBox::toggled, &m_context, [this] { CheckEmergenciaClick(); });

    // Start-up: "DHCP" and "NENHUM", every address and proxy edit disabled.
    applyEnabling();
}

template <typename T> T *AnalysisController::child(const QString &name) const
{
    return m_window.findChild<T *>(name);
}

// --- The network page ---------------------------------------------------------------------------

void AnalysisController::applyEnabling()
{
    const auto enable = [this](const QStringList &names, bool enabled) {
        for (const QString &name : names) {
            if (auto *edit = child<QLineEdit>(name))
                edit->setEnabled(enabled);
        }
    };
    enable(NetworkConfiguration::lanEditNames(), m_enabling.lanEdits);
    enable(NetworkConfiguration::proxyEditNames(), m_enabling.proxyEdits);
}

void AnalysisController::followCombo(const QString &comboName, EnablingRule rule)
{
    const auto *combo = child<QComboBox>(comboName);
    if (!combo)
        return;
    m_enabling = rule(m_enabling, CommandPage::itemIndex(combo));
    applyEnabling();
}

void AnalysisController::CbotipoLanChange()
{
    followCombo(u"CbotipoLan"_s, NetworkConfiguration::CbotipoLanChange);
}

void AnalysisController::cboProxyChange()
{
    followCombo(u"cboProxy"_s, NetworkConfiguration::cboProxyChange);
}

NetworkPageState AnalysisController::networkPageState() const
{
    NetworkPageState state;
    state.CbotipoLan = comboState(child<QComboBox>(u"CbotipoLan"_s));
    state.CbotipoInter = comboState(child<QComboBox>(u"CbotipoInter"_s));
    state.EdtlanIP = editText(child<QLineEdit>(u"EdtlanIP"_s));
    state.EdtlanMask = editText(child<QLineEdit>(u"EdtlanMask"_s));
    state.EdtlanGW = editText(child<QLineEdit>(u"EdtlanGW"_s));
    state.EdtlanDNS1 = editText(child<QLineEdit>(u"EdtlanDNS1"_s));
    state.EdtlanDNS2 = editText(child<QLineEdit>(u"EdtlanDNS2"_s));
    state.cboProxy = comboState(child<QComboBox>(u"cboProxy"_s));
    state.Edtproxy_ip = editText(child<QLineEdit>(u"Edtproxy_ip"_s));
    state.Edtproxy_porta = editText(child<QLineEdit>(u"Edtproxy_porta"_s));
    state.Edtproxy_user = editText(child<QLineEdit>(u"Edtproxy_user"_s));
    state.Edtproxy_senha = editText(child<QLineEdit>(u"Edtproxy_senha"_s));
    state.LblEdtCodRede = editText(child<QLineEdit>(u"LblEdtCodRede"_s));
    return state;
}

bool AnalysisController::completeNetworkInputs(PageInputs &inputs)
{
    const NetworkConfiguration::Document document = NetworkConfiguration::build(networkPageState());
    if (!document.ok) {
        m_window.dialogs().error(document.error);
        return false;
    }
    m_networkConfigText = document.text;
    inputs.networkConfigText = document.text;
    inputs.networkConfigShown = document.shownText;
    return true;
}

// --- CheckEmergencia ------------------------------------------------------------------------------

void AnalysisController::CheckEmergenciaClick()
{
    const auto *check = child<QCheckBox>(u"CheckEmergencia"_s);
    auto *edit = child<QLineEdit>(u"EdtCodAtual"_s);
    if (!check || !edit)
        return;
    const QString caption = PageAnalysis::CheckEmergenciaClick(check->isChecked());
    // The label whose buddy is the edit; screen readers know the edit by the same name.
    const QList<QLabel *> labels = edit->parentWidget()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == edit) {
            label->setText(caption);
            break;
        }
    }
    edit->setAccessibleName(QString(caption).remove(u':').trimmed());
}

// --- "Analisar" -----------------------------------------------------------------------------------

AnalysisReport AnalysisController::reportFor(int page) const
{
    const PageInputs in = m_window.readInputs(page);
    switch (page) {
    case 1:
        return PageAnalysis::analyse(networkPageState());
    case 2:
        return PageAnalysis::analyse(
            PageAnalysis::AtivarSAT{in.text(u"EdtCodAtiv_2"_s), in.text(u"EdtCNPJContrib"_s), in.ufIndex});
    case 3:
        return PageAnalysis::analyse(PageAnalysis::AssociarAssinatura{
            in.text(u"EdtCodAtiv3"_s), in.text(u"EdtCNPJContrib2"_s), in.text(u"EdtCNPJSw"_s), in.text(u"MemoSign"_s)});
    case 6:
        return PageAnalysis::analyse(
            PageAnalysis::TrocarCodigoDeAtivacao{in.isChecked(u"CheckEmergencia"_s), in.text(u"EdtCodAtual"_s),
                                                 in.text(u"EdtNovoCodigo"_s), in.text(u"EdtNovoCodigo2"_s)});
    case 8: {
        PageAnalysis::EnviarDadosVenda sale;
        sale.EdtCodAtiv_8 = in.text(u"EdtCodAtiv_8"_s);
        sale.EdtCFe = in.text(u"EdtCFe"_s);
        return PageAnalysis::analyse(sale);
    }
    case 9: {
        PageAnalysis::CancelarUltimaVenda cancel;
        cancel.EdtCodAtiv_9 = in.text(u"EdtCodAtiv_9"_s);
        cancel.EdtXml_9 = in.text(u"EdtXml_9"_s);
        cancel.CheckCFe = in.isChecked(u"CheckCFe"_s);
        cancel.documentText = m_documentText ? m_documentText() : QByteArray();
        cancel.generatedCancellation = DocumentPaths::generatedCancellation(m_window.programDir(), cancel.EdtXml_9);
        return PageAnalysis::analyse(cancel);
    }
    case 10:
        return PageAnalysis::analyse(
            PageAnalysis::ConsultarNumeroSessao{in.text(u"EdtSessao"_s), in.text(u"EdtCodAtiv_10"_s)});
    default:
        // Pages 4, 5, 7, 11, 12, 13 and 16: the activation code alone.
        return PageAnalysis::analyse(PageAnalysis::ActivationCodePage{in.text(u"EdtCodAtiv_%1"_s.arg(page))});
    }
}

void AnalysisController::analyse(int page)
{
    if (!PageAnalysis::hasAnalysis(page))
        return;
    CommandPage *commandPage = m_window.commandPage(page);
    if (!commandPage)
        return;
    showReport(*commandPage->memoComando(), reportFor(page));
}

void AnalysisController::showReport(QPlainTextEdit &memo, const AnalysisReport &report)
{
    memo.clear();
    QTextCharFormat format;
    if (report.colour() == MemoColour::Red)
        format.setForeground(failureColour());
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::Start);
    bool first = true;
    for (const QString &line : report.lines()) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.setBlockCharFormat(format);
        cursor.insertText(line, format);
        first = false;
    }
    // What is typed or inserted next uses the memo's colour as the report left it.
    memo.setCurrentCharFormat(format);
}

} // namespace kovrex::ui
