#pragma once

#include <QString>

namespace kovrex {

// A combo box with editable text as the rules see it: the text it shows and its item index
// (0, 1, ... for the listed items; -1 when the operator typed a text that selects no item).
struct ComboState
{
    QString text;
    int index = -1;
};

} // namespace kovrex
