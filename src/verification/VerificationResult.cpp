/*
 * Answers questions about a finished list of checks without changing it: whether one failed, how
 * to order them for display, and the verdict of a given kind.
 */
#include "verification/VerificationResult.h"

#include <algorithm>

namespace kovrex::verification {

// False for an empty list, hence also for a refused file; test refused() separately.
bool VerificationResult::anyFailed() const
{
    return std::any_of(checks.begin(), checks.end(),
                       [](const VerificationCheck &c) { return c.verdict == Verdict::Failed; });
}

VerificationChecks VerificationResult::failuresFirst() const
{
    VerificationChecks ordered;
    // One pass per verdict keeps the original order within a group: Ok, Failed, NotVerified,
    // Failed at positions 0 to 3 come out as 1, 3, 2, 0.
    for (const Verdict verdict : {Verdict::Failed, Verdict::NotVerified, Verdict::Ok}) {
        for (const VerificationCheck &check : checks) {
            if (check.verdict == verdict)
                ordered.append(check);
        }
    }
    return ordered;
}

Verdict VerificationResult::verdictOf(CheckKind kind) const
{
    for (const VerificationCheck &check : checks) {
        if (check.kind == kind)
            return check.verdict;
    }
    return Verdict::NotVerified;
}

} // namespace kovrex::verification
