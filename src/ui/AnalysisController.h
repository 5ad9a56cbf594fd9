#pragma once

#include "analysis/AnalysisReport.h"
#include "analysis/NetworkConfiguration.h"
#include "analysis/NetworkPageState.h"
#include "base/PageInputs.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QPlainTextEdit;

namespace kovrex::ui {

class TFKovrex;

// Joins the input analysis to the window: the "Analisar" of every page, the network page's
// enabling rules and its configuration document, CheckEmergencia's label.
//
// It reads the controls when a button is pressed, hands plain values to the analysis core
// (PageAnalysis, NetworkConfiguration) and applies what comes back. "Analisar" writes only the
// page's command memo; it changes no input, no shared value and no button.
class AnalysisController
{
public:
    // Where page 9's rule reads the shared document text (empty at start-up).
    using DocumentTextSource = std::function<QByteArray()>;

    // Connects the change handlers of the window's controls and applies the start-up enabling
    // (all address and proxy edits disabled).
    explicit AnalysisController(TFKovrex &window);

    // "Analisar" of page N: the findings in MemoComando_N, one red line per failed rule, or
    // "Análise OK." in the window-text colour. Pages without analysis (0, 14, 15) are left alone.
    void analyse(int page);
    // Before page 1's "Mostrar"/"Executar": builds the network configuration document into
    // inputs.networkConfigText (sent, password as typed) and inputs.networkConfigShown (password
    // masked). When the document cannot be built the error report is shown and false ends the step
    // (the memo stays empty, the session number and command text keep their values).
    bool completeNetworkInputs(PageInputs &inputs);

    // Change handlers of the network page's combo boxes: they follow the item index the box shows
    // (CommandPage::itemIndex), so a typed text that selects no item changes nothing.
    void CbotipoLanChange();
    void cboProxyChange();
    // Click handler of CheckEmergencia: relabels EdtCodAtual, nothing else.
    void CheckEmergenciaClick();

    // The network page as its controls stand.
    NetworkPageState networkPageState() const;
    // The network configuration text the last page-1 "Mostrar" built (empty at start-up).
    const QString &networkConfigText() const { return m_networkConfigText; }

    // The source of the shared document text; by default the window's (ResponseController).
    void setDocumentTextSource(DocumentTextSource source) { m_documentText = std::move(source); }

    // The colour of the failed-rule lines.
    static QColor failureColour() { return QColor(Qt::red); }
    // Writes the report into a command memo, replacing its content: each line carries its own
    // character format (failed rules in failureColour(), "Análise OK." in the default format,
    // i.e. the memo's window-text colour).
    static void showReport(QPlainTextEdit &memo, const AnalysisReport &report);

private:
    // A rule of the network page: the enabling after its combo box went to an item index.
    using EnablingRule = NetworkConfiguration::Enabling (*)(NetworkConfiguration::Enabling current, int index);

    AnalysisReport reportFor(int page) const;
    void applyEnabling();
    // Applies `rule` to the item index the combo box shows, then the enabling to the edits.
    void followCombo(const QString &comboName, EnablingRule rule);
    template <typename T> T *child(const QString &name) const;

    TFKovrex &m_window;
    // Context of the controls' connections: they end with the controller.
    QObject m_context;
    NetworkConfiguration::Enabling m_enabling;
    QString m_networkConfigText;
    DocumentTextSource m_documentText;
};

} // namespace kovrex::ui
