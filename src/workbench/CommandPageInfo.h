#pragma once

#include <QString>

namespace kovrex {

// One page of PageControl: its index, names of its page, left-column button, library function,
// sub-page control and help view (empty for the start page, 14).
struct CommandPageInfo
{
    int page = -1;
    QString pageName;       // "TabConsultarSat"
    QString buttonName;     // "BtnConsultarSAT"
    QString functionName;   // "ConsultarSAT"
    QString subPageControl; // "PCConsultarSAT"
    QString helpView;       // "REConsultarSAT"
};

} // namespace kovrex
