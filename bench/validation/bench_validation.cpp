// The schema check of a large sale: a 1.5 MB sale of 500 items, valid in layout 0.08, validated
// with XmlValidation::ValidarXmlComXsd and with "xmllint --noout --schema" on the same files, and
// with the same libxml2 calls xmllint makes, in this process (schema, file, validation, no
// reasons). Each is timed over several runs, xmllint as a whole process; the best run of each is
// printed with the ratios. Not a test: it prints figures.

#include "LargeSale.h"
#include "Timings.h"
#include "documents/XmlValidation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using kovrex::bench::Timings;

namespace {

void print(const char *name, const Timings &t)
{
    std::printf("  %-34s best %7.2f ms, median %7.2f ms%s\n", name, t.best(), t.median(),
                t.valid ? "" : "  (the sale was refused!)");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("venda-500-itens.xml"));
    const QByteArray sale = kovrex::bench::largeSale();
    QFile out(file);
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly) || out.write(sale) != sale.size())
        return 1;
    out.close();
    const QString schema = QDir(QStringLiteral(KOVREX_SCHEMA_DIR)).filePath(QStringLiteral("CFeRecebido_8.xsd"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    constexpr int kRounds = 25;

    const auto ours = [&] {
        const kovrex::XmlValidation::Result result = kovrex::XmlValidation::ValidarXmlComXsd(file, schema);
        return result.messages.isEmpty() && result.schemaError.isEmpty();
    };
    const auto bare = [&] {
        const QByteArray schemaPath = QFile::encodeName(schema);
        const QByteArray filePath = QFile::encodeName(file);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.constData());
        xmlSchemaPtr parsed = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        xmlDocPtr doc = xmlReadFile(filePath.constData(), nullptr, XML_PARSE_NONET);
        xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(parsed);
        const bool valid = parsed && doc && context && xmlSchemaValidateDoc(context, doc) == 0;
        xmlSchemaFreeValidCtxt(context);
        xmlFreeDoc(doc);
        xmlSchemaFree(parsed);
        return valid;
    };
    // xmllint as a whole process, and the sum of the steps it times itself with --timing (the
    // schema, the parsing, the validation and the freeing: its work without the start of a process).
    Timings xmllintSteps;
    static const QRegularExpression took(QStringLiteral("took (\\d+) ms"));
    const auto process = [&] {
        QProcess p;
        p.start(xmllint,
                {QStringLiteral("--timing"), QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
        const bool valid = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        double steps = 0;
        for (auto it = took.globalMatch(QString::fromUtf8(p.readAllStandardError())); it.hasNext();)
            steps += it.next().captured(1).toDouble();
        xmllintSteps.runs.push_back(steps);
        return valid;
    };

    // The three in turn in every round, so that the load of the machine weighs on each alike.
    Timings oursTimes, bareTimes, xmllintTimes;
    for (int round = 0; round < kRounds; ++round) {
        oursTimes.time(ours);
        bareTimes.time(bare);
        if (!xmllint.isEmpty())
            xmllintTimes.time(process);
    }

    std::printf("validation of a sale of 500 items, %.2f MB, against CFeRecebido_8.xsd (%d rounds)\n",
                sale.size() / (1024.0 * 1024.0), kRounds);
    print("ValidarXmlComXsd", oursTimes);
    print("libxml2 alone, in this process", bareTimes);
    if (xmllint.isEmpty()) {
        std::printf("  xmllint not found (Debian package libxml2-utils)\n");
        return oursTimes.valid ? 0 : 1;
    }
    print("xmllint --noout --schema, process", xmllintTimes);
    print("xmllint, its own --timing", xmllintSteps);
    std::printf("  ratio to xmllint (best, median):   %.2f, %.2f as a process; %.2f, %.2f to its own timing "
                "(goal: at most 1.20)\n",
                oursTimes.best() / xmllintTimes.best(), oursTimes.median() / xmllintTimes.median(),
                oursTimes.best() / xmllintSteps.best(), oursTimes.median() / xmllintSteps.median());
    std::printf("  ratio to libxml2 alone (best, median): %.2f, %.2f\n", oursTimes.best() / bareTimes.best(),
                oursTimes.median() / bareTimes.median());
    return oursTimes.valid && bareTimes.valid && xmllintTimes.valid ? 0 : 1;
}
