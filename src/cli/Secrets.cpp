#include "cli/Secrets.h"

#include <QByteArray>

namespace kovrex::cli {

Secrets::Secrets(bool codeFromStdin, std::FILE *input) : m_codeFromStdin(codeFromStdin), m_input(input) {}

QString Secrets::value(const QString &variable)
{
    if (!m_codeFromStdin || variable != codeVariable())
        return qEnvironmentVariable(variable.toLatin1().constData());
    if (!m_stdinRead) {
        m_stdinRead = true;
        // The first line, without its line end (LF or CR LF).
        QByteArray line;
        for (int c = std::fgetc(m_input); c != EOF && c != '\n'; c = std::fgetc(m_input))
            line.append(static_cast<char>(c));
        if (line.endsWith('\r'))
            line.chop(1);
        m_stdinCode = QString::fromUtf8(line);
    }
    return m_stdinCode;
}

} // namespace kovrex::cli
