#pragma once

#include "ui/PageDescription.h"

#include <vector>

namespace kovrex::ui {

// The sixteen command pages and the order of the left column.
class PageCatalogue
{
public:
    // Every command page, by page index (page 14, the start picture, is not among them).
    static const std::vector<PageDescription> &pages();
    // The description of command page `index`, or nullptr for 14 and indexes out of range.
    static const PageDescription *page(int index);
    // The pages of the left-column buttons, top to bottom (after rgLayout, before BtnSair).
    static const std::vector<int> &leftColumnOrder();

    static constexpr int kPageCount = 17;
    static constexpr int kStartPage = 14;
    static constexpr int kFirstLayoutPage = 16; // the page the layout selects first
};

} // namespace kovrex::ui
