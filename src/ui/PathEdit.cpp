#include "ui/PathEdit.h"

#include <algorithm>

namespace kovrex::ui {

PathEdit::PathEdit(int typingLimit, QWidget *parent) : QLineEdit(parent), m_typingLimit(typingLimit)
{
    setMaxLength(m_typingLimit);
    // Once the operator has shortened a long picked path to the typing limit, the limit holds again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.size() <= m_typingLimit)
            setMaxLength(m_typingLimit);
    });
}

void PathEdit::setPickedPath(const QString &path)
{
    setMaxLength(std::max<int>(m_typingLimit, static_cast<int>(path.size())));
    setText(path);
}

} // namespace kovrex::ui
