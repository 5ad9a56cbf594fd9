/*
 * Builds a button whose enabled state copies its partner's, by watching the partner's events.
 */
#include "ui/VerificationButton.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

VerificationButton::VerificationButton(int page, QPushButton *partner, QWidget *parent)
    : QPushButton(u"Conferir"_s, parent), m_page(page), m_partner(partner)
{
    setObjectName(u"BtnConferir_"_s + QString::number(page));
    setAccessibleDescription(u"Confere a assinatura, o certificado, a chave, o QR, os valores e o layout do documento "
                             u"emitido"_s);
    // The filter sees later changes only, so the state at the start is copied here.
    setEnabled(partner->isEnabled());
    partner->installEventFilter(this);
}

bool VerificationButton::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
    // value.
    if (watched == m_partner && event->type() == QEvent::EnabledChange)
        setEnabled(m_partner->isEnabled());
    return QPushButton::eventFilter(watched, event);
}

} // namespace kovrex::ui
