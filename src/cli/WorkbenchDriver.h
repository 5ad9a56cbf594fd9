#pragma once

#include "app/SatLibrary.h"
#include "cli/PageEntries.h"

#include <QString>

#include <optional>

namespace kovrex::cli {

class CliOutput;

// The workbench session driven as the window drives it: start-up, entering a page, filling its
// controls and pressing its buttons. Everything the session reports goes to the CliOutput.
class WorkbenchDriver
{
public:
    enum class Validation { Sale, EmittedSale, Cancellation };

    explicit WorkbenchDriver(CliOutput &output);
    ~WorkbenchDriver();

    // Start-up as the window's: the version records, the maker check, the library bound from the
    // program folder. std::nullopt when it went through and the page of `function` (when given)
    // can be reached; otherwise the exit status, the messages and error reports printed.
    std::optional<int> start(const QString &function = QString());
    // The function's left-column button.
    void openPage(const QString &function);
    // The page's controls as an operator would fill them.
    void fill(const PageEntries &entries);

    // "Executar" (after "Gerar CFeCanc." when the entries ask for it); waits for the answer.
    int execute();
    // "Analisar", after "Mostrar" when `show`.
    int analyse(bool show);
    // "Validar xml" of the page that checks that kind of document.
    int validate(Validation kind, bool layout08, const QString &file);
    // "Gerar CFeCanc." on an emitted sale; "Gerar XML para Cancelamento" on a sale's saved answer.
    int generateCancellation(const QString &emittedSale);
    int generateToCancel(const QString &sentSale);

private:
    CliOutput &m_output;
    SatLibrary m_library;
};

} // namespace kovrex::cli
