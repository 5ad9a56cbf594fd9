#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kovrex {

// What kind of control an input of a command page is.
enum class InputKind {
    Edit,         // labelled edit
    PasswordEdit, // access code or password: one mask character per typed character
    CnpjEdit,     // masked edit 99.999.999/9999-99, read as its digits
    PathEdit,     // labelled edit for a file path (typing limited, picked paths kept whole)
    ListCombo,    // drop-down list with fixed items
    EditCombo,    // combo box with editable text
    CheckBox,     // check box, caption = label
    RadioGroup,   // group box titled with the label, one radio button per item
    TextMemo,     // several lines, both scroll bars
    Note,         // a label without an input
};

// One input control of a command page's input panel. Inputs are listed in keyboard order.
struct InputDescription
{
    InputKind kind = InputKind::Edit;
    QString objectName = {};
    QString label = {};     // label caption, check box caption or group title
    QString labelName = {}; // object name of the label; empty means "Lbl" + objectName
    int maxLength = 32;     // characters; 0 means no limit
    QStringList items = {}; // combo box or radio group items
    int selected = -1;      // initially selected item
    bool enabled = true;
    bool visible = true;
    bool tabStop = true;    // false: skipped by the Tab key
    int column = 0;         // 0 left, 1 right column of the panel
    bool fullWidth = false; // below both columns, spanning the panel
    int width = 0;          // preferred width of the control in pixels; 0 picks one from the kind
    int rowSpan = 0;        // grid rows the control spans; 0: one input's height
};

// Where a further button of a page stands.
enum class ButtonPlace {
    CommandRow,    // the row of "Mostrar", "Analisar", "Executar", after them
    BesideInput,   // right of the input named in besideInput
    ResponseStrip, // the 26-pixel strip above the response memo: the result buttons, disabled
                   // before each call and enabled by the answer's saved document
};

// What a further button of a document page does.
enum class ButtonAction {
    None,
    PickFile,               // "...": the open-file dialog into the input it stands beside
    OpenFile,               // "Abrir no Browser" of the command row; enabled while the file edit names a file
    ValidateXml,            // "Validar xml"; enabled while the file edit names a file
    GenerateCancellation,   // "Gerar CFeCanc." from the emitted sale the file edit names
    OpenCancellation,       // "Abrir CFeCanc. no Browser": the generated cancellation document
    OpenAnswer,             // "Abrir no Browser" of the response strip: the saved answer's document
    CancellationFromAnswer, // "Gerar XML para Cancelamento" from the saved sale answer
};

struct ButtonDescription
{
    QString objectName = {};
    QString caption = {};
    bool enabled = true;
    ButtonPlace place = ButtonPlace::CommandRow;
    QString besideInput = {};
    ButtonAction action = ButtonAction::None;
};

// The rules "Analisar" applies to a page's inputs.
enum class AnalysisKind {
    None,                   // no analysis (no button, or a button without an action)
    ActivationCode,         // the activation-code edit alone (the page's first input)
    NetworkConfiguration,   // page 1
    AtivarSAT,              // page 2
    AssociarAssinatura,     // page 3
    TrocarCodigoDeAtivacao, // page 6
    EnviarDadosVenda,       // page 8
    CancelarUltimaVenda,    // page 9
    ConsultarNumeroSessao,  // page 10
};

// Where the document text a page's command sends comes from.
enum class DocumentKind {
    None,         // the command sends no document
    Network,      // the network configuration document built from the page's inputs
    EndToEndTest, // the file named in documentEdit, or the built-in sample sale
    Sale,         // the sale file named in documentEdit
    Cancellation, // the cancellation document named (or generated from the sale named) in documentEdit
};

// How the answer of a page's call is taken apart after it was shown.
enum class AnswerKind {
    Shown,             // the response text alone
    EndToEndTest,      // TesteFimAFim
    OperationalStatus, // ConsultarStatusOperacional
    Logs,              // ExtrairLogs
    Sale,              // EnviarDadosVenda
    Cancellation,      // CancelarUltimaVenda
    LastFiscalSession, // ConsultarUltimaSessaoFiscal
};

// Everything that makes one command page: its names, its controls (from which the window lays it
// out), and the rules that differ from page to page.
struct PageDescription
{
    int index = 0;
    QString sheetName = {};      // page of PageControl ("TabConsultarSat")
    QString leftButton = {};     // left-column button ("BtnConsultarSAT")
    QString function = {};       // library function, caption of the title bar and of the left button
    QString tabControlName = {}; // inner page control ("PCConsultarSAT")
    QString subPageBase = {};    // sub-pages are subPageBase + "_0", "_1", "_2"
    QString helpView = {};       // rich-text view of "Descrição"
    QString helpFile = {};       // its help file in the program folder's HELP folder; empty: none
    QString panelName = {};      // the input panel ("PanelComando_N")
    QStringList header = {};     // prototype, one or two lines, exactly as shown
    bool hasAnalisar = true;     // the page shows an "Analisar" button
    bool labelsAbove = false;    // labels stand above their controls instead of on their left
    std::vector<InputDescription> inputs = {};
    std::vector<ButtonDescription> buttons = {};

    // --- Page rules ---
    // "Mostrar" and "Executar" build a command and call the library (false: their buttons do nothing).
    bool callsLibrary = true;
    AnalysisKind analysis = AnalysisKind::ActivationCode;
    DocumentKind document = DocumentKind::None;
    QString documentEdit = {}; // the file edit of the document pages
    AnswerKind answer = AnswerKind::Shown;
    // Entering the page: the edit that is given the last session number drawn, the control that
    // takes the input focus, and whether the built-in sample sale becomes the document text.
    QString sessionEdit = {};
    QString entryFocus = {};
    bool sampleSaleOnEntry = false;
    // Start-up: whether a library of another maker disables the left-column button, and whether
    // a library before version 3 does (its function is missing there).
    bool disabledForOtherMaker = true;
    bool needsVersion3 = false;

    // Object names of the page's controls.
    QString commandMemo() const { return QStringLiteral("MemoComando_%1").arg(index); }
    QString responseMemo() const { return QStringLiteral("MemoResposta_%1").arg(index); }
    QString showButton() const { return QStringLiteral("BtnMostra_%1").arg(index); }
    QString analyseButton() const { return QStringLiteral("BtnAnalisa_%1").arg(index); }
    QString executeButton() const { return QStringLiteral("BtnExecuta_%1").arg(index); }
    QString responseStrip() const { return QStringLiteral("PanelResposta_%1").arg(index); }
    // The result buttons (ButtonPlace::ResponseStrip), in order.
    QStringList resultButtons() const;
};

} // namespace kovrex
