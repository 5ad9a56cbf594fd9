#include "workbench/WorkbenchState.h"

#include "workbench/SessionNumber.h"

namespace kovrex {

QString WorkbenchState::drawSessionNumber(const Clock &clock)
{
    m_sessionNumber = geranumsessao(clock);
    return m_sessionNumber;
}

} // namespace kovrex
