#pragma once

#include "base/Clock.h"
#include "base/PageInputs.h"
#include "base/SatEntryPoints.h"
#include "workbench/ExecutePlan.h"
#include "workbench/WorkbenchState.h"

#include <QString>

#include <optional>

namespace kovrex {

// The command of every page: the command text "Mostrar" shows and the call "Executar" makes.
//
// Command text: function name, "(", session number, then "," and each further argument's text,
// then ")", no blanks. Access codes appear as one kMaskChar per character; the call gets them
// unchanged. Text arguments go to the library as Windows-1252 bytes, NUL-terminated; the one
// exception is page 1's network configuration document, which declares encoding UTF-8 and goes as
// UTF-8 bytes.
//
// The workbench session calls show() or execute() with the page's inputs, shows the returned
// command text in MemoComando_N and, for a Call, hands ExecutePlan::call to the CallWorker. The
// document pages (1, 4, 8, 9) receive their document texts ready made in PageInputs.
class CommandTable
{
public:
    // Whether page N has a command that "Mostrar" and "Executar" act on (0-13 and 16; not the
    // start page 14, not SetDriver 15, whose buttons do nothing).
    static bool hasCommand(int page);
    // The library function of page N ("" for 14).
    static QString functionName(int page);

    // The command text of page N for session number S, from the inputs; changes nothing.
    // Empty for a page without a command.
    static QString commandText(int page, const PageInputs &inputs, const QString &sessionNumber);

    // "Mostrar" on page N: draws a new session number into the state, builds the command text,
    // stores it as the state's command text and returns it (the session clears MemoComando_N first,
    // shows this text and enables BtnExecuta_N). std::nullopt for a page without a command:
    // nothing happened and nothing is to be shown.
    static std::optional<QString> show(int page, const PageInputs &inputs, WorkbenchState &state, const Clock &clock);

    // "Executar" on page N up to the call: performs show() (a new session number, the command text
    // stored), then prepares the call with the bound entry point of `entryPoints`.
    // Refused: the entry point is unbound, or (page 2) no UF is selected. ConversionError: page 10's
    // EdtSessao, untrimmed, is not an integer. In both cases no call is made; MemoResposta_N keeps
    // what it held. Nothing: page without a command.
    static ExecutePlan execute(int page, const PageInputs &inputs, WorkbenchState &state, const Clock &clock,
                               const SatEntryPoints &entryPoints);

    // Operator messages of the refusals.
    static QString unboundMessage(const QString &functionName);
    // The refusal of a page whose access code (or new code) holds a character outside the code
    // page: "Mostrar" shows it instead of the command text and "Executar" makes no call.
    static std::optional<QString> codeRefusal(int page, const PageInputs &inputs);
    static QString unencodableCodeMessage(const QString &argument, char32_t codePoint);
    static QString noUfMessage();
};

} // namespace kovrex
