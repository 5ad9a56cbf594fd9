#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kovrex::ui {

class Findable;

// The find bar of an answer view or of a command memo: "Localizar:" and the text to find, "Anterior" and "Próximo",
// whether letter case counts, a line that says when nothing was found or the search went round
// the end of the text, and "Fechar". Typing finds as one types; Enter finds the next match,
// Shift+Enter the one before, Escape closes the bar.
class AnswerFindBar : public QWidget
{
    Q_OBJECT
public:
    // A bar inside `host` that searches `target`.
    AnswerFindBar(QWidget *host, Findable &target);

    QLineEdit *edit() const { return m_edit; }
    QString needle() const;
    void setNeedle(const QString &needle);
    Qt::CaseSensitivity caseSensitivity() const;
    // What the bar says of the last search ("" when it found a match where it looked first).
    QString status() const;
    // Which match is selected and how many there are ("3 de 12"; "" before a search).
    QString countText() const;

    // Finds the next (previous) match of the bar's text; false, and the bar says so, when there is
    // none.
    bool findNext();
    bool findPrevious();

    // The find keys of the text this bar searches: Ctrl+F opens the bar, F3 and Shift+F3 find the
    // next and previous match (opening the bar while it has nothing to find), Escape closes it.
    // Whether `event` was one of them.
    bool handleFindKey(const QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool search(bool backward, bool fromSelectionStart);
    void updateCount();

    Findable &m_view;
    QLineEdit *m_edit;
    QToolButton *m_previous;
    QToolButton *m_next;
    QCheckBox *m_matchCase;
    QLabel *m_status;
    QLabel *m_count;
    QToolButton *m_close;
};

} // namespace kovrex::ui
