#pragma once

namespace kovrex::ui {

class TFKovrex;

// Joins the document files to the window: the file edits of pages 4, 8 and 9 and the buttons that
// follow them, the cancellation documents generated on pages 8 and 9 and the "Abrir no Browser"
// buttons.
class DocumentController
{
public:
    // Connects the handlers of the window's document controls.
    explicit DocumentController(TFKovrex &window);

private:
    TFKovrex &m_window;
};

} // namespace kovrex::ui
