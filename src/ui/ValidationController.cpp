#include "ui/ValidationController.h"

#include "ui/TFKovrex.h"

namespace kovrex::ui {

ValidationController::ValidationController(TFKovrex &window) : m_window(window) {}

} // namespace kovrex::ui
