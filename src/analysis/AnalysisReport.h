#pragma once

#include "analysis/Finding.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovrex {

// The colour of the command memo's text after "Analisar".
enum class MemoColour {
    WindowText, // the normal window-text colour ("Análise OK.")
    Red,        // the messages of failed rules
};

// What "Analisar" puts into the page's command memo, replacing whatever it held: one line per
// failed rule, in the order the rules were evaluated, in red; or the single line "Análise OK." in
// the window-text colour when every rule held.
class AnalysisReport
{
public:
    static AnalysisReport fromFindings(const QList<Finding> &findings);

    const QStringList &lines() const { return m_lines; }
    MemoColour colour() const { return m_colour; }
    bool passed() const { return m_colour == MemoColour::WindowText; }
    // The memo's whole text: the lines joined by "\n".
    QString text() const { return m_lines.join(u'\n'); }

    static QString okLine() { return QStringLiteral("Análise OK."); }

private:
    QStringList m_lines;
    MemoColour m_colour = MemoColour::WindowText;
};

} // namespace kovrex
