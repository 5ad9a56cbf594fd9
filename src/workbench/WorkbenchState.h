#pragma once

#include "base/Clock.h"

#include <QByteArray>
#include <QString>

namespace kovrex {

// The values all command pages share for the whole run: the session number, the command text
// and the raw response. Overwritten by the next "Mostrar" / "Executar" on any page, never cleared.
class WorkbenchState
{
public:
    // Six decimal digits, "000000" until the first draw.
    const QString &sessionNumber() const { return m_sessionNumber; }
    // The session number as the integer passed as numeroSessao.
    qint32 sessionNumberValue() const;
    // Draws a fresh session number from the clock, stores it and returns it.
    QString drawSessionNumber(const Clock &clock);
    void setSessionNumber(const QString &number) { m_sessionNumber = number; }

    // The text the last "Mostrar" built and showed (access codes masked).
    const QString &commandText() const { return m_commandText; }
    void setCommandText(const QString &text) { m_commandText = text; }

    // The last answer of the library: its bytes unchanged (a null answer is empty).
    const QByteArray &rawResponse() const { return m_rawResponse; }
    // Whether the last answer was a null pointer.
    bool rawResponseWasNull() const { return m_rawResponseWasNull; }
    void setRawResponse(const QByteArray &answer, bool wasNull = false);
    // The raw response as the operator sees it: decoded as UTF-8, invalid sequences as U+FFFD.
    QString responseText() const;

private:
    QString m_sessionNumber = QStringLiteral("000000");
    QString m_commandText;
    QByteArray m_rawResponse;
    bool m_rawResponseWasNull = false;
};

} // namespace kovrex
