#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kovrex::cli {

// What an operator would have entered on a function's page, read from the options and the
// environment and already checked against what the controls hold.
struct PageEntries
{
    // Check boxes, ticked or not; set before the texts (ticking CheckCFe empties EdtXml_9).
    QHash<QString, bool> checks;
    // Edits, memos, file edits and the texts of combo boxes, in the order they are filled.
    struct Text
    {
        QString control;
        QString value;
        QString what; // the option or variable that gave it ("--ip", "KOVREX_CODIGO")
    };
    QList<Text> texts;
    // cboUF: the item selected; std::nullopt keeps the one start-up selected.
    std::optional<int> ufIndex;
    // "Gerar CFeCanc." on the file edit before "Executar".
    bool generateCancellation = false;
};

} // namespace kovrex::cli
