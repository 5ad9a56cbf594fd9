#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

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
        // From an environment variable: a variable exported for another page is no conflicting
        // option, so a control the page shows disabled just does not take it.
        bool fromEnvironment = false;
    };
    QList<Text> texts;
    // cboUF: the item selected; std::nullopt keeps the one start-up selected.
    std::optional<int> ufIndex;
    // "Gerar CFeCanc." on the file edit before "Executar".
    bool generateCancellation = false;
    // The temporary folder that holds standard input read for a file option ("-").
    std::shared_ptr<QTemporaryDir> stdinFolder;
};

} // namespace kovrex::cli
