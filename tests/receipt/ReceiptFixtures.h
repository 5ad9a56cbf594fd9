#pragma once

// What the receipt's tests and benchmark share: the corpus' emitted documents and a large sale
// made from one of them.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace receipttest {

// The bytes of a file (empty when it cannot be read).
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An emitted sale with its first item repeated `items` times, numbered in order, each followed by
// `padding` blanks (to reach the size of a real item with its taxes).
inline QByteArray repeatedItems(QByteArray sale, int items, int padding = 0)
{
    const qsizetype start = sale.indexOf("<det nItem=\"1\">");
    const qsizetype end = sale.indexOf("</det>") + 6;
    if (start < 0 || end < start)
        return {};
    const QByteArray item = sale.mid(start, end - start);
    QByteArray all;
    all.reserve((item.size() + padding) * items);
    for (int i = 1; i <= items; ++i) {
        QByteArray copy = item;
        copy.replace("nItem=\"1\"", "nItem=\"" + QByteArray::number(i) + '"');
        all += copy + QByteArray(padding, ' ');
    }
    sale.replace(start, end - start, all);
    return sale;
}

} // namespace receipttest
