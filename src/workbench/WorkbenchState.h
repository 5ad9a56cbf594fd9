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
    // Draws a fresh session number from the clock, stores it and returns it; the chosen number
    // instead, when a front end chose one.
    QString drawSessionNumber(const Clock &clock);
    // A session number every draw gives (six digits), for a front end that must know it ahead;
    // an empty text draws from the clock again.
    void chooseSessionNumber(const QString &number) { m_chosenSessionNumber = number; }

    // The text the last "Mostrar" built and showed (access codes masked).
    const QString &commandText() const { return m_commandText; }
    void setCommandText(const QString &text) { m_commandText = text; }

    // The last answer of the library: its bytes unchanged (a null answer is empty).
    const QByteArray &rawResponse() const { return m_rawResponse; }
    void setRawResponse(const QByteArray &answer) { m_rawResponse = answer; }

private:
    QString m_sessionNumber = QStringLiteral("000000");
    QString m_chosenSessionNumber;
    QString m_commandText;
    QByteArray m_rawResponse;
};

} // namespace kovrex
