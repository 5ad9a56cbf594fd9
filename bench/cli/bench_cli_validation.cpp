// "kovrex-cli validar" as a CI job runs it, whole processes side by side with
// "xmllint --noout --schema" on the same files:
//   - one 1.5 MB sale of 500 items (the goal: kovrex-cli at most 1.2 times xmllint);
//   - 100 sales checked by one kovrex-cli process, beside 100 xmllint processes (and one
//     kovrex-cli process per file, as a script without several files per call would).
// kovrex-cli runs from a program folder with Schemas/ and no device library (validation needs
// none). Best and median wall time of several rounds. Not a test: it prints figures.
// Usage: bench_cli_validation [rounds]   (default 9)

#include "LargeSale.h"
#include "Timings.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using kovrex::bench::Timings;

namespace {

bool runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void print(const char *name, const Timings &t)
{
    std::printf("  %-44s best %8.2f ms, median %8.2f ms%s\n", name, t.best(), t.median(),
                t.valid ? "" : "  (a run failed!)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        std::printf("bench_cli_validation: xmllint not found (Debian package libxml2-utils)\n");
        return 0;
    }
    QTemporaryDir work;
    const QDir dir(work.path());
    const QString folder = dir.filePath(QStringLiteral("programa"));
    const QString cli = folder + QStringLiteral("/kovrex-cli");
    QDir().mkpath(folder + QStringLiteral("/Schemas"));
    bool ready = QFile::copy(QStringLiteral(KOVREX_CLI), cli) &&
                 QFile::setPermissions(cli, QFile::permissions(QStringLiteral(KOVREX_CLI)));
    const QDir schemas(QStringLiteral(KOVREX_SCHEMA_DIR));
    for (const QString &name : schemas.entryList(QDir::Files))
        ready = ready && QFile::copy(schemas.filePath(name), folder + QStringLiteral("/Schemas/") + name);
    const QString schema = schemas.filePath(QStringLiteral("CFeRecebido_8.xsd"));

    const QString large = dir.filePath(QStringLiteral("venda-500-itens.xml"));
    const QByteArray sale = kovrex::bench::largeSale();
    ready = ready && writeFile(large, sale);
    QFile small(QStringLiteral(KOVREX_CORPUS) + QStringLiteral("/sale-08.xml"));
    ready = ready && small.open(QIODevice::ReadOnly);
    const QByteArray smallSale = small.readAll();
    QStringList many;
    for (int i = 0; i < 100; ++i) {
        many << dir.filePath(QStringLiteral("venda-%1.xml").arg(i, 3, 10, QLatin1Char('0')));
        ready = ready && writeFile(many.last(), smallSale);
    }
    if (!ready) {
        std::fprintf(stderr, "bench_cli_validation: cannot lay out the files\n");
        return 1;
    }
    const QStringList validate{QStringLiteral("validar"), QStringLiteral("--tipo"), QStringLiteral("venda"),
                               QStringLiteral("--layout"), QStringLiteral("0.08")};

    // Each way in turn in every round, so that the load of the machine weighs on each alike.
    Timings cliLarge, xmllintLarge, cliMany, cliEach, xmllintMany, cliStart, xmllintStart;
    for (int round = 0; round < rounds; ++round) {
        cliLarge.time([&] { return runProcess(cli, validate + QStringList{large}); });
        xmllintLarge.time([&] {
            return runProcess(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, large});
        });
        cliMany.time([&] { return runProcess(cli, validate + many); });
        xmllintMany.time([&] {
            bool ok = true;
            for (const QString &file : many)
                ok = runProcess(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file}) && ok;
            return ok;
        });
        cliStart.time([&] { return runProcess(cli, validate + QStringList{many.first()}); });
        xmllintStart.time([&] {
            return runProcess(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, many.first()});
        });
        if (round < 3) {
            cliEach.time([&] {
                bool ok = true;
                for (const QString &file : many)
                    ok = runProcess(cli, validate + QStringList{file}) && ok;
                return ok;
            });
        }
    }

    std::printf("kovrex-cli validar beside xmllint --noout --schema CFeRecebido_8.xsd (%d rounds, whole processes)\n",
                rounds);
    std::printf("one sale of 500 items, %.2f MB:\n", double(sale.size()) / (1024.0 * 1024.0));
    print("kovrex-cli validar", cliLarge);
    print("xmllint", xmllintLarge);
    std::printf("  ratio (best, median): %.2f, %.2f  (goal: at most 1.20)\n", cliLarge.best() / xmllintLarge.best(),
                cliLarge.median() / xmllintLarge.median());
    std::printf("one small sale (%lld bytes), the start-up:\n", static_cast<long long>(smallSale.size()));
    print("kovrex-cli validar", cliStart);
    print("xmllint", xmllintStart);
    std::printf("100 small sales:\n");
    print("kovrex-cli validar, one process", cliMany);
    print("xmllint, 100 processes", xmllintMany);
    print("kovrex-cli validar, 100 processes", cliEach);
    std::printf("  one kovrex-cli process to 100 xmllint processes (best): %.2f\n",
                cliMany.best() / xmllintMany.best());
    return cliLarge.valid && xmllintLarge.valid && cliMany.valid && xmllintMany.valid ? 0 : 1;
}
