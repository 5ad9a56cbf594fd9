#pragma once

#include "ui/Findable.h"

#include <QPlainTextEdit>

namespace kovrex::ui {

class AnswerFindBar;

// A page's command memo (MemoComando_N): read-only, with a caret the keyboard moves and selects
// with, and the answer view's find bar: Ctrl+F opens it under the text, F3 and Shift+F3 find
// again, Escape closes it; the bar counts the matches. Copying gives the selected characters as
// they are, lines joined by "\n".
class CommandMemo : public QPlainTextEdit, public Findable
{
    Q_OBJECT
public:
    explicit CommandMemo(QWidget *parent = nullptr);

    AnswerFindBar *findBar() const { return m_findBar; }
    void openFindBar() override;
    void closeFindBar() override;
    bool find(const QString &needle, bool backward, Qt::CaseSensitivity cs, bool fromSelectionStart) override;
    bool findWrapped() const override { return m_findWrapped; }
    MatchCount countMatches(const QString &needle, Qt::CaseSensitivity cs) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void layoutFindBar();

    AnswerFindBar *m_findBar = nullptr;
    bool m_findWrapped = false;
};

} // namespace kovrex::ui
