#pragma once

#include "workbench/CommandPageInfo.h"

#include <QList>
#include <QStringList>

namespace kovrex {

// The catalogue of PageControl's pages, 0 to 16 (14 is the start picture and has no command).
class CommandCatalogue
{
public:
    static constexpr int kPageCount = 17;
    static constexpr int kStartPage = 14;
    static constexpr int kSetDriverPage = 15;

    // All pages, by index (pages().at(n).page == n).
    static const QList<CommandPageInfo> &pages();
    // The page with that index; a default record (page -1) for an index outside 0..16.
    static CommandPageInfo page(int index);
    // The page whose left-column button has that object name; -1 when none.
    static int pageOfButton(const QString &buttonName);
    // The left column from top to bottom: the sixteen command buttons, then "BtnSair".
    static const QStringList &leftColumnButtons();

    // Object names of page N's controls.
    static QString commandMemo(int page) { return QStringLiteral("MemoComando_%1").arg(page); }
    static QString responseMemo(int page) { return QStringLiteral("MemoResposta_%1").arg(page); }
    static QString showButton(int page) { return QStringLiteral("BtnMostra_%1").arg(page); }
    static QString analyseButton(int page) { return QStringLiteral("BtnAnalisa_%1").arg(page); }
    static QString executeButton(int page) { return QStringLiteral("BtnExecuta_%1").arg(page); }
};

} // namespace kovrex
