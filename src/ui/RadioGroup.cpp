/*
 * Builds one radio button per text and gives it the text's position as its id in a button group,
 * so reading, choosing and signalling all go through that group.
 */
#include "ui/RadioGroup.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace kovrex::ui {

RadioGroup::RadioGroup(const QString &objectName, const QString &title, const QStringList &items,
                       Qt::Orientation orientation, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto *layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setObjectName(objectName + QLatin1Char('_') + QString::number(i));
        m_group->addButton(button, static_cast<int>(i));
        layout->addWidget(button);
    }
    // A change of choice toggles two buttons, the old one off and the new one on; passing on only
    // the checked one gives one signal per change.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, leaves the choice as it is.
    if (QAbstractButton *button = m_group->button(index))
        button->setChecked(true);
}

QAbstractButton *RadioGroup::item(int index) const
{
    return m_group->button(index);
}

} // namespace kovrex::ui
