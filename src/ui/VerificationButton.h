#pragma once

#include <QPushButton>

namespace kovrex::ui {

// "Conferir" on a response strip (BtnConferir_N): enabled exactly while the strip's "Abrir no
// Browser" is, that is while the page's saved answer is there to be checked.
class VerificationButton final : public QPushButton
{
    Q_OBJECT

public:
    VerificationButton(int page, QPushButton *partner, QWidget *parent);

    int page() const { return m_page; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_page;
    QPushButton *m_partner;
};

} // namespace kovrex::ui
