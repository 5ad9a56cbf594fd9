#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kovrex {

// The labels and value names of the operational status report (ConsultarStatusOperacional).
class StatusReport
{
public:
    // Answer field of the first status value; fields 5..27 hold the 23 values in key order.
    static constexpr int kFirstField = 5;
    static constexpr int kStateField = 27;
    // At most this many values beyond field 27 are shown (labelled "CAMPO_<field>"); the count
    // of the rest is given on one line.
    static constexpr int kMaxExtraFields = 100;

    // The 23 status keys in field order.
    static const QStringList &keys();
    // The label of answer field `field` (>= 5): its key, or "CAMPO_" + field beyond the keys.
    static QString label(qsizetype field);
    // A report line: a blank, the label, a blank, (17 - label length) dots, a blank, the value,
    // so every value starts at the 21st character.
    static QString line(const QString &label, const QString &value);
    // The block-state name of ESTADO_OPERACAO; a value outside 0..4 is shown as
    // "DESCONHECIDO (" + value + ")".
    static QString stateName(qint32 value);
    // The line after the shown extra values when more were left out.
    static QString moreFieldsLine(qsizetype leftOut);
};

} // namespace kovrex
