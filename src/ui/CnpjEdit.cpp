#include "ui/CnpjEdit.h"

namespace kovrex::ui {

CnpjEdit::CnpjEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QString(kInputMask));
}

QString CnpjEdit::digits() const
{
    // text() drops the blank positions altogether, so read the display, where every position of
    // the mask keeps its place, and take the digit positions of the mask.
    static const QLatin1StringView pattern{"99.999.999/9999-99"};
    const QString shown = displayText();
    QString value;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('9'))
            continue;
        const QChar c = i < shown.size() ? shown[i] : QChar();
        value.append(c.isDigit() ? c : QLatin1Char(' '));
    }
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

} // namespace kovrex::ui
