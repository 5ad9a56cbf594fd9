#pragma once

namespace kovrex::ui {

class TFKovrex;

// Joins the schema validation to the window: the "Validar xml" buttons of pages 4, 8 and 9.
class ValidationController
{
public:
    // Connects the handlers of the window's validate buttons.
    explicit ValidationController(TFKovrex &window);

private:
    TFKovrex &m_window;
};

} // namespace kovrex::ui
