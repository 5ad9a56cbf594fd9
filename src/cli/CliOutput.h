#pragma once

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace kovrex::cli {

// What kovrex-cli prints. Standard output carries the memos' lines, one output line per memo line
// and each line whole (the window cuts very long lines only for display). Each message box is
// one line "mensagem: " + its text on standard error as it comes, each error report one line
// "erro: " + its text; --verbose adds "info: " lines. Line breaks inside those texts become blanks,
// so that every report stays one line. Everything is UTF-8.
//
// With --json the memos are not printed: the command fills a report, and finish() prints it as
// one JSON object on standard output, with the messages, the errors and the exit status.
//
// A write to standard output that fails is remembered; finish() reports it.
class CliOutput
{
public:
    explicit CliOutput(std::FILE *out = stdout, std::FILE *err = stderr);

    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool isVerbose() const { return m_verbose; }
    void setJson(bool json) { m_json = json; }
    bool isJson() const { return m_json; }
    // Standard output was closed when the program started: every write to it fails.
    void setOutputClosed(int error) { m_writeError = m_writeError ? m_writeError : error; }

    void message(const QString &text);
    void error(const QString &text);
    void info(const QString &text);
    // A line on standard error that is always printed: "prefix: text".
    void note(const QString &prefix, const QString &text);
    // A usage error or a refused input: "kovrex-cli: " + text.
    void usage(const QString &text);

    // Lines of a memo on standard output, each ended by LF (nothing with --json).
    void printLines(const QStringList &lines);
    // A memo's text, as UTF-8, on standard output: one output line per memo line (nothing with --json).
    void printMemoUtf8(QByteArrayView utf8);
    // The same in pieces as they come (a line end split between two pieces is one line end),
    // then the end of the memo, which ends its last line.
    void streamMemoUtf8(QByteArrayView utf8);
    void endMemoStream();
    // A text as it is (--help, --version), with or without --json.
    void printText(const QString &text);

    // The JSON report, filled by the command.
    QJsonObject &report() { return m_report; }
    // A library function was called (an output error must not hide that it was).
    void noteCall(const QString &function) { m_called = function; }

    // The end of the run: the JSON report printed (with --json), standard output flushed, and the
    // exit status: `status`, or OutputError after a write error (reported on standard error).
    // A reader that went away (a closed pipe, "| head") is no error: its status is kept.
    int finish(int status);

    // A help text within `width` columns: a longer line is broken between words, its further
    // lines indented as its text column (after the option or name and two blanks) or as itself.
    static QString wrapped(const QString &text, qsizetype width = 80);

    // The lines of a memo text: a line ends at CR LF, LF, CR, U+2029 and the two frame marks,
    // as the window's memo begins its lines.
    static QStringList memoLines(const QString &text);

private:
    void line(std::FILE *stream, const QString &prefix, const QString &text);
    void writeOut(const char *data, std::size_t size);

    std::FILE *m_out;
    std::FILE *m_err;
    bool m_verbose = false;
    bool m_json = false;
    int m_writeError = 0;
    bool m_pendingCr = false; // the last piece of a memo ended in CR
    QString m_called;
    QJsonObject m_report;
    QJsonArray m_messages;
    QJsonArray m_errors;
};

} // namespace kovrex::cli
