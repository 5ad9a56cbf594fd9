#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace kovrex::cli {

// What kovrex-cli prints. Standard output carries the memos' lines, one output line per memo line
// and each line whole (the window cuts very long lines only for display). Each message box is
// one line "mensagem: " + its text on standard error as it comes, each error report one line
// "erro: " + its text; --verbose adds "info: " lines. Line breaks inside those texts become blanks,
// so that every report stays one line. Everything is UTF-8.
class CliOutput
{
public:
    explicit CliOutput(std::FILE *out = stdout, std::FILE *err = stderr);

    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool isVerbose() const { return m_verbose; }

    void message(const QString &text);
    void error(const QString &text);
    void info(const QString &text);
    // A usage error or a refused input: "kovrex-cli: " + text.
    void usage(const QString &text);

    // Lines of a memo on standard output, each ended by LF.
    void printLines(const QStringList &lines);
    // A memo's text, as UTF-8, on standard output: one output line per memo line.
    void printMemoUtf8(QByteArrayView utf8);

    // The lines of a memo text: a line ends at CR LF, LF, CR, U+2029 and the two frame marks,
    // as the window's memo begins its lines.
    static QStringList memoLines(const QString &text);

private:
    void line(std::FILE *stream, const QString &prefix, const QString &text);

    std::FILE *m_out;
    std::FILE *m_err;
    bool m_verbose = false;
};

} // namespace kovrex::cli
