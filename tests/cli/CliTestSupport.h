#pragma once

// What the command line's tests share: a program folder holding kovrex-cli and a device library,
// and kovrex-cli run in it as a script runs it, its output, exit status and the library's calls
// collected.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kovrex::test {

// The program's and the device library's file names in a program folder.
#if defined(Q_OS_WIN)
inline QString cliFileName()
{
    return QStringLiteral("kovrex-cli.exe");
}
inline QString libraryFileName()
{
    return QStringLiteral("sat.dll");
}
#else
inline QString cliFileName()
{
    return QStringLiteral("kovrex-cli");
}
inline QString libraryFileName()
{
    return QStringLiteral("libsat.so");
}
#endif

// One run of kovrex-cli.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QList<QByteArray> calls; // the fixture's records, one per library call ("Function|i:..|s:<hex>")

    QStringList outLines() const { return linesOf(out); }
    QStringList errLines() const { return linesOf(err); }

    // The lines of an output; on Windows the output streams are text streams, ending lines in CR LF.
    static QStringList linesOf(const QByteArray &bytes)
    {
        QString text = QString::fromUtf8(bytes);
#if defined(Q_OS_WIN)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

// A program folder of its own: kovrex-cli and, when given, a library as the device library.
class CliFolder
{
public:
    explicit CliFolder(const QString &library = QString())
    {
        const QString cli = m_dir.filePath(cliFileName());
        m_ok = QFile::copy(QStringLiteral(KOVREX_CLI), cli) &&
               QFile::setPermissions(cli, QFile::permissions(QStringLiteral(KOVREX_CLI)));
        if (!library.isEmpty())
            m_ok = m_ok && QFile::copy(library, m_dir.filePath(libraryFileName()));
    }

    bool isReady() const { return m_ok && m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Runs kovrex-cli with `arguments`, the variables of `environment` added (a variable given
    // an empty value is removed), `answer` as every call's answer, `input` on standard input.
    CliRun run(const QStringList &arguments, const QHash<QString, QString> &environment = {},
               const QByteArray &answer = QByteArrayLiteral("000000|00000|fixture||"),
               const QByteArray &input = QByteArray()) const
    {
        const QString answerFile = m_dir.filePath(QStringLiteral(".resposta"));
        const QString recordFile = m_dir.filePath(QStringLiteral(".registro"));
        QFile::remove(recordFile);
        QFile a(answerFile);
        if (a.open(QIODevice::WriteOnly))
            a.write(answer);
        a.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOVREX_FIXTURE_RESPOSTA"), answerFile);
        env.insert(QStringLiteral("KOVREX_FIXTURE_REGISTRO"), recordFile);
        for (const QString &name : {QStringLiteral("KOVREX_CODIGO"), QStringLiteral("KOVREX_NOVO_CODIGO"),
                                    QStringLiteral("KOVREX_NOVO_CODIGO2"), QStringLiteral("KOVREX_PROXY_SENHA")})
            env.remove(name);
        for (auto it = environment.begin(); it != environment.end(); ++it) {
            if (it.value().isNull())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(m_dir.filePath(QStringLiteral("kovrex-cli")), arguments);
        CliRun run;
        if (!process.waitForStarted(10000))
            return run;
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        QFile records(recordFile);
        if (records.open(QIODevice::ReadOnly)) {
            run.calls = records.readAll().split('\n');
            if (!run.calls.isEmpty() && run.calls.last().isEmpty())
                run.calls.removeLast();
        }
        return run;
    }

    // The files below the program folder, relative paths, sorted (the fixture's own left out).
    QStringList files() const
    {
        QStringList found;
        collect(QDir(m_dir.path()), QString(), found);
        found.removeAll(cliFileName());
        found.removeAll(libraryFileName());
        found.removeAll(QStringLiteral(".resposta"));
        found.removeAll(QStringLiteral(".registro"));
        found.sort();
        return found;
    }

private:
    static void collect(const QDir &dir, const QString &prefix, QStringList &found)
    {
        for (const QFileInfo &info :
             dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (info.isDir())
                collect(QDir(info.filePath()), prefix + info.fileName() + QLatin1Char('/'), found);
            else
                found.append(prefix + info.fileName());
        }
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace kovrex::test
