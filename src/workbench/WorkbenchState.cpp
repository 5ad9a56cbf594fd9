#include "workbench/WorkbenchState.h"

#include "base/AnsiCodec.h"
#include "workbench/SessionNumber.h"
#include "base/TextRules.h"

namespace kovrex {

qint32 WorkbenchState::sessionNumberValue() const
{
    return toInteger(m_sessionNumber).value_or(0);
}

QString WorkbenchState::drawSessionNumber(const Clock &clock)
{
    m_sessionNumber = geranumsessao(clock);
    return m_sessionNumber;
}

void WorkbenchState::setRawResponse(const QByteArray &answer, bool wasNull)
{
    m_rawResponse = answer;
    m_rawResponseWasNull = wasNull;
}

QString WorkbenchState::responseText() const
{
    return AnsiCodec::decodeUtf8(m_rawResponse);
}

} // namespace kovrex
