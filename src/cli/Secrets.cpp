/*
 * Supplies access codes from the environment or, for the activation code when so asked, from the
 * first line of a stream. That line is read lazily on the first request for the variable and then
 * kept, together with the reason if it could not be taken. While it is typed on a terminal outside
 * Windows, a scoped object turns the echo off and restores it on each way out of the read.
 */
#include "cli/Secrets.h"

#include <QByteArray>

#if !defined(_WIN32)
#include <termios.h>
#include <unistd.h>
#endif

namespace kovrex::cli {

namespace {

#if !defined(_WIN32)
// Echo off on a terminal while the code is typed, and back as it was afterwards.
class QuietTerminal
{
public:
    explicit QuietTerminal(int fd) : m_fd(fd)
    {
        // A pipe or a file is not a terminal: m_active stays false, so there is no prompt and
        // nothing to restore.
        if (!::isatty(fd) || ::tcgetattr(fd, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // The prompt depends on this succeeding, so it is shown only when the echo is really off.
        m_active = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        if (m_active) {
            std::fputs("Código de ativação: ", stderr);
            std::fflush(stderr);
        }
    }
    ~QuietTerminal()
    {
        if (!m_active)
            return;
        ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
        // The Enter key was not echoed either, so the line break is supplied here to keep later
        // messages off the prompt's line.
        std::fputc('\n', stderr);
    }
    QuietTerminal(const QuietTerminal &) = delete;
    QuietTerminal &operator=(const QuietTerminal &) = delete;

private:
    int m_fd;
    termios m_saved = {};
    bool m_active = false;
};
#endif

} // namespace

Secrets::Secrets(bool codeFromStdin, std::FILE *input) : m_codeFromStdin(codeFromStdin), m_input(input) {}

void Secrets::readStdin()
{
    // Set before the outcome is known: a failed read is not repeated, as a second try would take
    // the stream's second line for the code.
    m_stdinRead = true;
#if !defined(_WIN32)
    QuietTerminal terminal(fileno(m_input));
#endif
    // The first line, without its line end (LF or CR LF), read up to the limit and no further.
    QByteArray line;
    bool ended = false;
    for (int c = std::fgetc(m_input); c != EOF; c = std::fgetc(m_input)) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (line.size() >= kMaxCodeLine) {
            m_stdinError = QStringLiteral("--codigo-stdin: a primeira linha da entrada padrão passa de %1 bytes; "
                                          "nada foi chamado.")
                               .arg(kMaxCodeLine);
            return;
        }
        line.append(static_cast<char>(c));
    }
    // Removes one CR only, so "abc\r" gives "abc", and a line holding just CR LF counts as empty
    // below.
    if (line.endsWith('\r'))
        line.chop(1);
    // The flag separates a line that was there but blank from a stream that ended without giving
    // anything.
    if (line.isEmpty()) {
        m_stdinError = ended
                           ? QStringLiteral("--codigo-stdin: a primeira linha da entrada padrão está vazia; "
                                            "nada foi chamado.")
                           : QStringLiteral("--codigo-stdin: a entrada padrão não trouxe o código; nada foi chamado.");
        return;
    }
    m_stdinCode = QString::fromUtf8(line);
}

std::optional<QString> Secrets::value(const QString &variable)
{
    if (!m_codeFromStdin || variable != codeVariable()) {
        const QByteArray name = variable.toLatin1();
        // Keeps an unset variable apart from one set to an empty text, which is returned as a
        // value.
        if (!qEnvironmentVariableIsSet(name.constData()))
            return std::nullopt;
        return qEnvironmentVariable(name.constData());
    }
    if (!m_stdinRead)
        readStdin();
    return m_stdinCode;
}

} // namespace kovrex::cli
