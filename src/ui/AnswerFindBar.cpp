/*
 * Presents a one-row search bar and translates what the operator does in it into calls on a
 * Findable, which holds the text and does the searching, counting, opening and closing. Typing,
 * the case box, the buttons and the keys lead to search(), which takes the needle from the edit
 * field, asks the target to find it, and then writes the count and the outcome into two labels.
 * The bar keeps no search state beyond its widgets. Keys reach it in two ways: its own key events
 * while focus is within it, and handleFindKey() for events that somebody else received.
 */
#include "ui/AnswerFindBar.h"

#include "ui/Findable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// The parent owns the button. Tab-only focus keeps a mouse click from taking the focus out of the
// edit field, so typing can go on after a click, while the keyboard still reaches the button.
QToolButton *makeButton(const QString &objectName, const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// The target is kept as a reference and used by the signal handlers, so it must stay alive as long
// as the bar can still react to input.
AnswerFindBar::AnswerFindBar(QWidget *host, Findable &target) : QWidget(host), m_view(target)
{
    setObjectName(u"BarraLocalizar"_s);
    setAccessibleName(u"Localizar"_s);
    // A child widget does not fill its background by default; without this, whatever the host
    // paints underneath would show between the controls.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);

    auto *label = new QLabel(u"&Localizar:"_s, this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(u"EdtLocalizar"_s);
    m_edit->setAccessibleName(u"Localizar"_s);
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(120);
    // The ampersand in the label works as a shortcut only through a buddy: Alt+L then puts the
    // focus in the field.
    label->setBuddy(m_edit);

    m_previous = makeButton(u"BtnLocalizarAnterior"_s, u"Anterior"_s, u"Ocorrência anterior (Shift+F3)"_s, this);
    m_next = makeButton(u"BtnLocalizarProximo"_s, u"Próximo"_s, u"Próxima ocorrência (F3)"_s, this);
    m_matchCase = new QCheckBox(u"Diferenciar maiúsculas"_s, this);
    m_matchCase->setObjectName(u"CheckMaiusculas"_s);
    m_status = new QLabel(this);
    m_status->setObjectName(u"LblLocalizar"_s);
    // Wide enough for the longest of what it says: nothing of it is cut.
    int statusWidth = 0;
    for (const QString &text : {u"Não encontrado"_s, u"Continuando do início"_s, u"Continuando do fim"_s})
        statusWidth = std::max(statusWidth, m_status->fontMetrics().horizontalAdvance(text));
    m_status->setMinimumWidth(statusWidth + 4);
    m_count = new QLabel(this);
    m_count->setObjectName(u"LblContagem"_s);
    // A minimum, not a fixed width: ordinary counts do not move the neighbouring controls, and a
    // longer one can still widen the label.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(u"888888 de 888888"_s) + 4);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_close = makeButton(u"BtnFecharLocalizar"_s, u"Fechar"_s, u"Fechar a busca (Esc)"_s, this);

    layout->addWidget(label);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_count);
    layout->addWidget(m_status, 1);
    layout->addWidget(m_close);

    // textEdited is emitted for the operator's edits and not for setText(), so setNeedle() starts
    // no search. Searching from the start of the selection lets a match already selected grow with
    // the needle instead of being skipped.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        if (m_edit->text().isEmpty()) {
            m_status->clear();
            m_count->clear();
        } else
            search(false, true);
    });
    connect(m_next, &QToolButton::clicked, this, &AnswerFindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &AnswerFindBar::findPrevious);
    // The current match is tried again under the new case rule, hence the search from the start of
    // the selection.
    connect(m_matchCase, &QCheckBox::toggled, this, [this] {
        if (!m_edit->text().isEmpty())
            search(false, true);
    });
    connect(m_close, &QToolButton::clicked, this, [this] { m_view.closeFindBar(); });
}

QString AnswerFindBar::needle() const
{
    return m_edit->text();
}

// Sets the text without searching. Both labels are emptied because they described the previous
// needle.
void AnswerFindBar::setNeedle(const QString &needle)
{
    m_edit->setText(needle);
    m_status->clear();
    m_count->clear();
}

QString AnswerFindBar::countText() const
{
    return m_count->text();
}

// Writes, for a current match of 3 and a total of 12, "3 de 12", or "3 de 12+" when the target
// reports that there are more than it counted.
void AnswerFindBar::updateCount()
{
    const Findable::MatchCount count = m_view.countMatches(m_edit->text(), caseSensitivity());
    if (count.total == 0)
        m_count->setText(u"0 de 0"_s);
    else
        m_count->setText(u"%1 de %2%3"_s.arg(count.current).arg(count.total).arg(count.more ? u"+"_s : QString()));
}

Qt::CaseSensitivity AnswerFindBar::caseSensitivity() const
{
    return m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QString AnswerFindBar::status() const
{
    return m_status->text();
}

bool AnswerFindBar::findNext()
{
    return search(false, false);
}

bool AnswerFindBar::findPrevious()
{
    return search(true, false);
}

// An empty needle clears both labels and returns false without asking the target anything.
// Otherwise the target's own result is returned, whatever the labels say.
bool AnswerFindBar::search(bool backward, bool fromSelectionStart)
{
    if (m_edit->text().isEmpty()) {
        m_status->clear();
        m_count->clear();
        return false;
    }
    const bool found = m_view.find(m_edit->text(), backward, caseSensitivity(), fromSelectionStart);
    // Counted after find(), so that the current match is the one just reached. findWrapped() below
    // also refers to that call, and is asked only when something was found.
    updateCount();
    if (!found)
        m_status->setText(u"Não encontrado"_s);
    else if (m_view.findWrapped())
        m_status->setText(backward ? u"Continuando do fim"_s : u"Continuando do início"_s);
    else
        m_status->clear();
    return found;
}

// Receives the keys that the focused child left unaccepted; a line edit passes Return on in this
// way. Keys that mean nothing here go to the base class, which lets them travel on to the host.
void AnswerFindBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: search(event->modifiers() & Qt::ShiftModifier, false); return;
    case Qt::Key_Escape: m_view.closeFindBar(); return;
    default: break;
    }
    if (event->matches(QKeySequence::FindNext)) {
        findNext();
        return;
    }
    if (event->matches(QKeySequence::FindPrevious)) {
        findPrevious();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Meant for key events that arrive outside the bar; true tells the caller that the key is used up.
// Escape counts only while the bar is not hidden, so that otherwise the caller can give it its own
// meaning.
bool AnswerFindBar::handleFindKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        m_view.openFindBar();
    } else if (event->matches(QKeySequence::FindNext) || event->matches(QKeySequence::FindPrevious)) {
        if (needle().isEmpty())
            m_view.openFindBar();
        else if (event->matches(QKeySequence::FindNext))
            findNext();
        else
            findPrevious();
    } else if (event->key() == Qt::Key_Escape && !isHidden()) {
        m_view.closeFindBar();
    } else {
        return false;
    }
    return true;
}

} // namespace kovrex::ui
