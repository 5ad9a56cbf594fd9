#pragma once

#include "documents/SchemaFiles.h"
#include "documents/XmlValidation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovrex {

// One press of a "Validar xml" button (page 4 BtnValidar, page 8 BtnValida_8, page 9
// BtnValida_9): what the page's command memo shows afterwards. The workbench session fills Inputs
// from the page's inputs and reports the Outcome (the memo lines, the error report if any).
class SchemaValidationPress
{
public:
    enum class Colour {
        WindowText, // the memo's normal text colour
        Red,
        Green,
    };
    struct Line
    {
        QString text;
        Colour colour;

        bool operator==(const Line &) const = default;
    };

    struct Inputs
    {
        int page = 4;          // 4, 8 or 9
        QString fileEdit;      // EdtCFeTeste, EdtCFe or EdtXml_9, as typed (not trimmed)
        int layoutIndex = 1;   // rgLayout: 1 "0.08", anything else "0.07"
        bool checkCFe = false; // page 9: CheckCFe ticked (a sale), else a cancellation
        QString programFolder; // the schemas are in its Schemas folder
    };

    struct Outcome
    {
        // Whether the memo is emptied before `lines` are added.
        bool clearMemo = false;
        // Added below what the memo shows (after emptying it when clearMemo), one memo line each.
        QList<Line> lines;
        // Not empty: the schema could not be loaded; the error report shows this text (the memo
        // keeps the progress line).
        QString errorReport;
    };

    // The schema kind the page validates against: sale on pages 4 and 8, and on page 9 when
    // CheckCFe is ticked; cancellation on page 9 otherwise.
    static SchemaKind kindFor(int page, bool checkCFe);

    // Missing document: a red "Arquivo: <edit> não existe." line (page 8 empties the memo first,
    // pages 4 and 9 add it below). Missing schema: the schema-missing line (red; green for page 9's
    // cancellation), page 8 again alone. A document the device would not receive whole
    // (DocumentBytes::fileProblem: a NUL byte, UTF-16 or UTF-32, too large) empties the memo and
    // shows that reason in red, before any schema is looked at. Otherwise the memo is emptied and shows the progress
    // line and the reasons of XmlValidation::ValidarXmlComXsd in red (green for page 9's cancellation); a valid
    // document shows the progress line and the success line in the window-text colour.
    static Outcome press(const Inputs &inputs);
    // The rest of a press once the document was validated: the progress line and what the
    // validation gave (see press).
    static Outcome validated(int page, SchemaKind kind, int layoutIndex, const XmlValidation::Result &result);

    // The texts of the pages.
    static QString progressLine(int page, SchemaKind kind, int layoutIndex);
    static QString successLine(int page, SchemaKind kind);
    static QString schemaMissingLine(int page, SchemaKind kind);
    static QString documentMissingLine(const QString &fileEdit);

    // Page 9 with the sale schema: a lone reason beginning with this text (a node the validator
    // judges neither valid nor invalid) counts as success.
    static QString neitherValidNorInvalid() { return QStringLiteral("O nó não e válido nem inválido"); }
};

} // namespace kovrex
