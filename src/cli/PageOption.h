#pragma once

#include "cli/OptionDefinition.h"

#include <QString>

namespace kovrex::cli {

// What an option of a function fills on the function's page.
enum class PageOptionKind {
    Text,          // an edit, exactly as given
    ComboText,     // a combo box with editable text: its text; the item it names, if any, is selected
    Cnpj,          // a CNPJ masked edit: blanks at the ends and the mask's ".", "/", "-" dropped
    Uf,            // cboUF: the item of that abbreviation, letter case ignored
    Check,         // a check box, ticked by the flag
    File,          // a file edit, filled as a file picker fills it
    SignatureText, // MemoSign, the text given
    SignatureFile, // MemoSign, the text of a file
};

// One option of a function command and the control of the page it fills.
struct PageOption
{
    OptionDefinition definition;
    PageOptionKind kind = PageOptionKind::Text;
    QString control = {};     // object name of the control
    QString defaultText = {}; // what the control holds when the option is absent (the page's start state)
    // Options that exclude this one (the other way of filling the same control).
    QString excludes = {};
    // A check box the option ticks before filling its control (CheckCFe for an emitted sale).
    QString ticks = {};
    // The function's "Executar" is preceded by "Gerar CFeCanc." on the file this option names.
    bool generatesCancellation = false;
};

// A control of a page filled from an environment variable: the access codes and the proxy
// password never come from the command line.
struct SecretInput
{
    QString variable; // "KOVREX_CODIGO"
    QString control;  // "EdtCodAtiv_8"
    QString help;     // what it holds, for --help
};

} // namespace kovrex::cli
