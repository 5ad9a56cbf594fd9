#include "ui/DocumentController.h"

#include "ui/TFKovrex.h"

namespace kovrex::ui {

DocumentController::DocumentController(TFKovrex &window) : m_window(window) {}

} // namespace kovrex::ui
