#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kovrex::ui {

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
    QString label = {};          // label caption, check box caption or group title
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
    ResponseStrip, // the 26-pixel strip above the response memo
};

struct ButtonDescription
{
    QString objectName = {};
    QString caption = {};
    bool enabled = true;
    ButtonPlace place = ButtonPlace::CommandRow;
    QString besideInput = {};
};

// Everything that makes one command page: built by CommandPage, never written out by hand.
struct PageDescription
{
    int index = 0;
    QString sheetName = {};      // page of PageControl ("TabConsultarSat")
    QString leftButton = {};     // left-column button ("BtnConsultarSAT")
    QString function = {};       // library function, caption of the title bar and of the left button
    QString tabControlName = {}; // inner page control ("PCConsultarSAT")
    QString subPageBase = {};    // sub-pages are subPageBase + "_0", "_1", "_2"
    QString helpView = {};       // rich-text view of "Descrição"
    QStringList header = {};     // prototype, one or two lines, exactly as shown
    bool hasAnalisar = true;
    bool labelsAbove = false; // labels stand above their controls instead of on their left
    std::vector<InputDescription> inputs = {};
    std::vector<ButtonDescription> buttons = {};
};

} // namespace kovrex::ui
