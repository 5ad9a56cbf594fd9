#pragma once

// The corpus of sale and cancellation documents in tests/corpus: each document with the layout
// it is judged by, the layout's verdict and why, and what the device answers. The workbench's
// validation and the device emulator are both run on it, so that they agree.
//
// corpus.json lists the rows: "file" (in tests/corpus, or "@reference/..." for a file of the
// reference folder, never copied here), "kind" ("sale" or "cancellation"), "layout" ("0.07" or
// "0.08"), "valid" (the layout's verdict), "reason" (a text the first reason names when it is
// not valid), "device" (what the device answers: "accepts", or the four-digit rejection code),
// "business" (why the device refuses a document the layout accepts: what it checks beyond a
// schema), "sale" (for a cancellation, the corpus sale the device emits first) and "why".
//
// The device reads a sale in the layout of its versaoDadosEnt (0.06 as 0.07) and a cancellation in
// the layout of the sale it cancels: a row that judges a document by another layout has no
// "device". In a cancellation, chCanc="CFe35261213579246000020599000123450000011234567" stands
// for the key of the sale the device emitted first.

#include "ReferenceFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kovrex::test {

struct CorpusRow
{
    QString file;
    bool sale = true;
    QString layout;
    bool valid = false;
    QString reason;
    QString device; // empty: not a row for the device
    QString business;
    QString saleFile;
    QString why;

    // "sale-07.xml 0.08", the row's name in a test table.
    QString name() const
    {
        return file.section(u'/', -1) + QLatin1Char(' ') + layout + (sale ? QString() : QStringLiteral(" canc"));
    }
    bool fromReference() const { return file.startsWith(QLatin1String("@reference/")); }
};

// The folder tests/corpus of the sources.
QString corpusDir();

// The path of a corpus file, or of a reference file for "@reference/...".
inline QString corpusPath(const QString &file)
{
    if (file.startsWith(QLatin1String("@reference/")))
        return QDir(referenceDir()).filePath(file.mid(11));
    return QDir(corpusDir()).filePath(file);
}

// The chCanc of a cancellation that stands for the key of the sale emitted before it.
inline constexpr const char *kCorpusSaleKey = "CFe35261213579246000020599000123450000011234567";

// The rows of corpus.json; none when it cannot be read (a test then fails on an empty table).
inline QList<CorpusRow> corpusRows()
{
    QFile file(QDir(corpusDir()).filePath(QStringLiteral("corpus.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<CorpusRow> rows;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        CorpusRow row;
        row.file = o.value(u"file").toString();
        row.sale = o.value(u"kind").toString() == u"sale";
        row.layout = o.value(u"layout").toString();
        row.valid = o.value(u"valid").toBool();
        row.reason = o.value(u"reason").toString();
        row.device = o.value(u"device").toString();
        row.business = o.value(u"business").toString();
        row.saleFile = o.value(u"sale").toString();
        row.why = o.value(u"why").toString();
        rows.append(row);
    }
    return rows;
}

} // namespace kovrex::test

Q_DECLARE_METATYPE(kovrex::test::CorpusRow)
