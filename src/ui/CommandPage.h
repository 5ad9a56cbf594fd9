#pragma once

#include "base/PageDescription.h"

#include <QHash>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace kovrex::ui {

class AnswerView;

// One command page of PageControl, laid out from its description: the title bar, the inner page
// control with "Comando" (input panel and command memo), "Resposta" (optional button strip and
// response memo) and "Descrição" (help view). Every control carries the object name of its
// description, so handlers and tests find it with findChild.
class CommandPage : public QWidget
{
    Q_OBJECT
public:
    explicit CommandPage(const PageDescription &description, QWidget *parent = nullptr);

    const PageDescription &description() const { return m_description; }
    int index() const { return m_description.index; }

    QTabWidget *subPages() const { return m_subPages; }
    QPlainTextEdit *memoComando() const { return m_memoComando; }
    // The response memo: an answer view, every line of the answer one line on screen.
    AnswerView *memoResposta() const { return m_memoResposta; }
    QTextBrowser *helpView() const { return m_helpView; }
    // Reads a help file into the page's help view, which then opens at the text's beginning;
    // false when the file cannot be read.
    bool loadHelp(const QString &filePath);
    // Whether a help text was loaded: only then does the page show "Descrição".
    bool hasHelp() const { return m_helpLoaded; }
    QPushButton *btnMostra() const { return m_btnMostra; }
    QPushButton *btnAnalisa() const { return m_btnAnalisa; } // nullptr on page 0
    QPushButton *btnExecuta() const { return m_btnExecuta; }
    // Every button of the page: the three of the cycle and the further ones.
    const std::vector<QPushButton *> &buttons() const { return m_buttons; }
    // Adds a button at the end of the "Resposta" strip, sized as the strip's own buttons; false
    // when the page has no strip.
    bool addStripButton(QPushButton *button);
    // The controls of the input panel in keyboard order.
    const std::vector<QWidget *> &inputs() const { return m_inputs; }

    // Sub-page indexes of the inner page control.
    static constexpr int kComando = 0;
    static constexpr int kResposta = 1;
    static constexpr int kDescricao = 2;

    // "Abrir pasta" on the response strip of page N (pages with a strip only).
    static QString openFolderButton(int page) { return QStringLiteral("BtnAbrirPasta_") + QString::number(page); }

    // The item index of a combo box as the rules read it: the item whose text the box shows, or
    // -1 when the operator typed a text that is no item (QComboBox keeps its last index then).
    static int itemIndex(const QComboBox *combo);
    // Makes a read-only memo as the pages use them (both scroll bars, monospace, accessible name).
    static QPlainTextEdit *makeMemo(const QString &objectName, const QString &accessibleName, QWidget *parent);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The colours the page fixes, each pair for the application's palette (WindowLook).
    void applyLook();
    QWidget *buildComando();
    QWidget *buildResposta();
    QWidget *buildDescricao();
    QWidget *buildInputPanel();
    QWidget *makeInput(const InputDescription &input, QWidget *parent);
    QPushButton *makeButton(const QString &objectName, const QString &caption, bool enabled, bool fixedSize,
                            QWidget *parent);
    void setTabOrder();

    PageDescription m_description;
    QWidget *m_title = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_strip = nullptr;
    std::vector<QLabel *> m_notes;
    bool m_applyingLook = false;
    QHash<QObject *, QLabel *> m_noteCaptions;
    QTabWidget *m_subPages = nullptr;
    QPlainTextEdit *m_memoComando = nullptr;
    AnswerView *m_memoResposta = nullptr;
    QTextBrowser *m_helpView = nullptr;
    bool m_helpLoaded = false;
    QPushButton *m_btnMostra = nullptr;
    QPushButton *m_btnAnalisa = nullptr;
    QPushButton *m_btnExecuta = nullptr;
    std::vector<QPushButton *> m_buttons;
    std::vector<QWidget *> m_inputs;
    std::vector<QWidget *> m_tabChain;
};

} // namespace kovrex::ui
