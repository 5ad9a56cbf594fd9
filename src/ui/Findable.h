#pragma once

#include <QString>

namespace kovrex::ui {

// What a find bar (AnswerFindBar) searches: the answer view or the command memo.
class Findable
{
public:
    // How many times a needle occurs (matches that do not overlap, counted from the text's start)
    // and which of them is selected now (1 for the first; 0 when the selection is none of them).
    // Counting stops at kMaxCounted, then `more` is set.
    struct MatchCount
    {
        qsizetype current = 0;
        qsizetype total = 0;
        bool more = false;
    };
    static constexpr qsizetype kMaxCounted = 100000;

    virtual ~Findable() = default;

    // Finds `needle` from the selection forward (or backward), round the end of the text; the
    // match is selected and brought into view. `fromSelectionStart`: a forward search that may find
    // again the match selected now (as typing in the find bar does).
    virtual bool find(const QString &needle, bool backward, Qt::CaseSensitivity cs, bool fromSelectionStart) = 0;
    // Whether the last find went round the end (or start) of the text.
    virtual bool findWrapped() const = 0;
    virtual MatchCount countMatches(const QString &needle, Qt::CaseSensitivity cs) const = 0;
    // Shows the find bar, its text selected for typing over.
    virtual void openFindBar() = 0;
    // Hides the find bar; the focus goes back to the text when the bar had it.
    virtual void closeFindBar() = 0;
};

} // namespace kovrex::ui
