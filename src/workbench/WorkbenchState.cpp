/*
 * Stores the number the pages then share; a chosen number bypasses the clock entirely.
 */
#include "workbench/WorkbenchState.h"

#include "workbench/SessionNumber.h"

namespace kovrex {

QString WorkbenchState::drawSessionNumber(const Clock &clock)
{
    m_sessionNumber = m_chosenSessionNumber.isEmpty() ? geranumsessao(clock) : m_chosenSessionNumber;
    return m_sessionNumber;
}

} // namespace kovrex
