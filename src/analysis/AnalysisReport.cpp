#include "analysis/AnalysisReport.h"

namespace kovrex {

AnalysisReport AnalysisReport::fromFindings(const QList<Finding> &findings)
{
    AnalysisReport report;
    for (const Finding &finding : findings) {
        if (finding.failed)
            report.m_lines.append(finding.message);
    }
    if (report.m_lines.isEmpty()) {
        report.m_lines.append(okLine());
        report.m_colour = MemoColour::WindowText;
    } else {
        report.m_colour = MemoColour::Red;
    }
    return report;
}

} // namespace kovrex
