#pragma once

#include "documents/SchemaValidationPress.h"

#include <QColor>
#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace kovrex::ui {

class TFKovrex;

// Joins the schema validation to the window: the "Validar xml" buttons of pages 4 (BtnValidar),
// 8 (BtnValida_8) and 9 (BtnValida_9). Each handler reads the page's file edit, the layout choice
// rgLayout and, on page 9, CheckCFe; SchemaValidationPress decides what the command memo shows,
// with the schemas taken from the Schemas folder of the program folder. A schema that cannot be
// loaded ends the press with the window's error report (the memo keeps the progress line).
//
// Whether the buttons are enabled is the business of the file edits' change handlers.
class ValidationController
{
public:
    // Connects the handlers of the window's validate buttons.
    explicit ValidationController(TFKovrex &window);

    void BtnValidarClick();  // page 4: EdtCFeTeste, MemoComando_4
    void BtnValida_8Click(); // page 8: EdtCFe, MemoComando_8
    void BtnValida_9Click(); // page 9: EdtXml_9, MemoComando_9, schema kind by CheckCFe

    // The colours of the memo lines: red, green (page 9's cancellation) and, for the window-text
    // colour, an invalid colour (the memo's own text colour is used).
    static QColor colour(SchemaValidationPress::Colour colour);
    // Applies an outcome to a memo: emptied when it says so, then each line added below the last
    // one the memo shows, in its own colour.
    static void apply(QPlainTextEdit &memo, const SchemaValidationPress::Outcome &outcome);

private:
    void press(int page, const QString &editName);
    template <typename T> T *child(const QString &name) const;

    TFKovrex &m_window;
    // The receiver of the connections: they end with the controller.
    QObject m_context;
};

} // namespace kovrex::ui
