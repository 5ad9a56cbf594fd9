// The schema check of a large sale: a 1.5 MB sale of 500 items, valid in layout 0.08, validated
// with XmlValidation::ValidarXmlComXsd and with "xmllint --noout --schema" on the same files, and
// with the same libxml2 calls xmllint makes, in this process (schema, file, validation, no
// reasons). Each is timed over several runs, xmllint as a whole process; the best run of each is
// printed with the ratios. Not a test: it prints figures.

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

namespace {

// One item with most of what the layout allows filled, one element a line: about 3 KB.
QByteArray item(int n)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray obs;
    for (int i = 1; i <= 9; ++i)
        obs += "<obsFiscoDet xCampoDet=\"" + QByteArray(19, 'c') + QByteArray::number(i) + "\"><xTextoDet>" +
               QByteArray(60, 'O') + "</xTextoDet></obsFiscoDet>";
    const QByteArray det =
        "<det nItem=\"" + number + "\"><prod><cProd>" + QByteArray(60 - number.size(), 'C') + number +
        "</cProd><cEAN>7891234567895</cEAN><xProd>" + QByteArray(120, 'P') +
        "</xProd><NCM>09012100</NCM><CEST>1709600</CEST><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
        "<vUnCom>6.54</vUnCom><indRegra>A</indRegra><vDesc>0.10</vDesc>" +
        obs +
        "</prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>"
        "<PIS><PISAliq><CST>01</CST><vBC>6.44</vBC><pPIS>0.0165</pPIS></PISAliq></PIS>"
        "<PISST><vBC>6.44</vBC><pPIS>0.0165</pPIS></PISST>"
        "<COFINS><COFINSOutr><CST>99</CST><vBC>6.44</vBC><pCOFINS>0.0760</pCOFINS></COFINSOutr></COFINS>"
        "<COFINSST><qBCProd>1.0000</qBCProd><vAliqProd>0.0760</vAliqProd></COFINSST></imposto><infAdProd>" +
        QByteArray(500, 'I') + "</infAdProd></det>";
    return QByteArray(det).replace("><", ">\n      <") + '\n';
}

QByteArray largeSale()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe versaoDadosEnt=\"0.08\">"
                     "<ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                     "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>13579246000020</CNPJ><IE>111111111111</IE>"
                     "<indRatISSQN>N</indRatISSQN></emit><dest><CPF>11144477735</CPF></dest>\n";
    for (int n = 1; n <= 500; ++n)
        xml += item(n);
    xml += "<total/><pgto><MP><cMP>01</cMP><vMP>5000.00</vMP></MP></pgto><infAdic><infCpl>" + QByteArray(5000, 'A') +
           "</infCpl></infAdic></infCFe></CFe>\n";
    return xml;
}

// The times of one way of validating, in milliseconds, and whether every run found the sale valid.
struct Timings
{
    std::vector<double> runs;
    bool valid = true;

    void time(const std::function<bool()> &run)
    {
        QElapsedTimer timer;
        timer.start();
        valid = run() && valid;
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    double median() const
    {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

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
    const QByteArray sale = largeSale();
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
