#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace kovrex::cli {

// What kovrex-cli prints. Standard output carries, once the command is done, the lines of the
// page's command memo, one empty line and the lines of its response memo, as the window's memos
// hold them (each line whole: the window cuts very long lines only for display). Each message box
// is one line "mensagem: " + its text on standard error as it comes, each error report one line
// "erro: " + its text; --verbose adds "info: " lines. Line breaks inside those texts become blanks,
// so that every report stays one line.
class CliOutput
{
public:
    explicit CliOutput(std::FILE *out = stdout, std::FILE *err = stderr);

    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool isVerbose() const { return m_verbose; }

    // The command memo: emptied, given a text, or lines added below what it holds.
    void clearCommandMemo() { m_commandMemo.clear(); }
    void setCommandMemo(const QString &text);
    void appendCommandMemo(const QString &lines);
    // The response memo, which stays out of the output until the page's "Executar" fills it.
    void setResponseMemo(const QString &text);
    void appendResponseMemo(const QString &lines);

    void message(const QString &text);
    void error(const QString &text);
    void info(const QString &text);
    // A usage error or a refused input: "kovrex-cli: " + text.
    void usage(const QString &text);

    // Writes the memos to standard output.
    void printMemos();

    const QStringList &commandMemo() const { return m_commandMemo; }

    // The lines of a memo text: a line ends at CR LF, LF, CR, U+2029 and the two frame marks,
    // as the window's memo begins its lines.
    static QStringList memoLines(const QString &text);

private:
    void line(std::FILE *stream, const QString &prefix, const QString &text);

    std::FILE *m_out;
    std::FILE *m_err;
    bool m_verbose = false;
    QStringList m_commandMemo;
    std::optional<QString> m_responseMemo;
};

} // namespace kovrex::cli
