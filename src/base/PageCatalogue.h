#pragma once

#include "base/PageDescription.h"

#include <QString>

#include <vector>

namespace kovrex {

// The one catalogue of PageControl's pages: the sixteen command pages, 0 to 16, and the place of
// the start picture, page 14, which has no command. Start-up's help list, the window's pages and
// the command table are all read from here.
class PageCatalogue
{
public:
    static constexpr int kPageCount = 17;
    static constexpr int kStartPage = 14;
    static constexpr int kFirstLayoutPage = 16; // the page the layout selects first
    // The object name of the start page.
    static QString startPageName() { return QStringLiteral("TabErro"); }

    // Every command page, by page index (page 14 is not among them).
    static const std::vector<PageDescription> &pages();
    // The description of command page `index`, or nullptr for 14 and indexes out of range.
    static const PageDescription *page(int index);
    // Whether page `index` of PageControl holds a command: it has a row here. The start
    // picture's page has none; it is built with the window and shown at start-up.
    static bool isCommandPage(int index) { return page(index) != nullptr; }
    // The page whose left-column button has that object name, or nullptr.
    static const PageDescription *pageOfButton(const QString &buttonName);
    // The pages of the left-column buttons, top to bottom (after rgLayout, before BtnSair).
    static const std::vector<int> &leftColumnOrder();
    // The last button of the left column.
    static QString exitButton() { return QStringLiteral("BtnSair"); }
};

} // namespace kovrex
