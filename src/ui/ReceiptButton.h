#pragma once

#include "ui/ReceiptWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;

namespace kovrex::ui {

class CommandPage;
class ReceiptDialogs;

// The "Extrato" button of the response strips of TesteFimAFim (page 4), EnviarDadosVenda (8) and
// CancelarUltimaVenda (9), BtnExtrato_N: enabled with the page's result buttons, after an answer
// whose document was saved, it opens the receipt window for that saved document (the path the
// strip's "Abrir no Browser" opens, as it stood when the answer came).
class ReceiptButton : public QObject
{
    Q_OBJECT

public:
    // The folder holding Retornos as it stands (the session's work folder).
    using WorkFolder = std::function<QString()>;

    // Adds the button to the page's strip when the page has one of these; nullptr otherwise.
    static ReceiptButton *attach(CommandPage *page, WorkFolder workFolder, ReceiptDialogs *dialogs = nullptr);

    QPushButton *button() const { return m_button; }
    // The receipt window last opened (nullptr before).
    ReceiptWindow *window() const { return m_window; }
    // The saved document the button opens now (empty while disabled).
    QString document() const { return m_document; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReceiptButton(CommandPage *page, QPushButton *resultButton, QPushButton *button, WorkFolder workFolder,
                  ReceiptDialogs *dialogs);
    void follow();
    QString savedDocument() const;
    void open();

    CommandPage *m_page;
    QPushButton *m_resultButton;
    QPushButton *m_button;
    WorkFolder m_workFolder;
    ReceiptDialogs *m_dialogs;
    QString m_document;
    QPointer<ReceiptWindow> m_window;
};

} // namespace kovrex::ui
