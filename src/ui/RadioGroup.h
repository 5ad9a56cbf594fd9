#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace kovrex::ui {

// A titled group of radio buttons read by the index of the checked one (-1: none).
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    // The buttons are named objectName + "_" + item index.
    RadioGroup(const QString &objectName, const QString &title, const QStringList &items, Qt::Orientation orientation,
               QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QAbstractButton *item(int index) const;

Q_SIGNALS:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_group;
};

} // namespace kovrex::ui
