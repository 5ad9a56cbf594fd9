#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

// Sales of every kind emitted by the bundled emulator, for the receipt's tests: each with the
// emitted document and the device's answer fields.
namespace receipttest {

struct EmittedSale
{
    QString name;
    QByteArray document;
    QByteArrayList answer;
};

// A sale for the emulator's taxpayer with the parts given (inserted as written).
QByteArray sale(const QByteArray &version, const QByteArray &dest, const QByteArray &items, const QByteArray &total,
                const QByteArray &payment, const QByteArray &delivery = {}, const QByteArray &additional = {});
// A goods item: nItem, code, description, quantity, unit price and further prod elements.
QByteArray goods(int number, const QByteArray &description, const QByteArray &quantity, const QByteArray &price,
                 const QByteArray &prodExtra = {}, const QByteArray &lawValue = {});
// A service item (ISSQN) with a deduction.
QByteArray service(int number, const QByteArray &description, const QByteArray &price, const QByteArray &deduction);

// Activates a fresh emulator and emits `sales` (name, input) in order; the emitted ones, or an
// empty list and `error` set.
QList<EmittedSale> emit(const QList<QPair<QString, QByteArray>> &sales, QString *error);
// Cancels the last sale emitted; the answer's fields (empty on failure).
QByteArrayList cancelLast(const EmittedSale &sale, QByteArray *document);

} // namespace receipttest
