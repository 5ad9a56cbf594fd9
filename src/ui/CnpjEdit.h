#pragma once

#include <QLineEdit>

namespace kovrex::ui {

// A CNPJ edit: fourteen digit positions shown as 99.999.999/9999-99, "_" marking an unfilled one.
// Its value is the digits alone: unfilled positions inside read as blanks, unfilled positions at
// the end are dropped.
class CnpjEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CnpjEdit(QWidget *parent = nullptr);

    // The digits typed, as the program reads the edit.
    QString digits() const;

    static constexpr QLatin1StringView kInputMask{"99.999.999/9999-99;_"};
};

} // namespace kovrex::ui
