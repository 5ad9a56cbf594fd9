#pragma once

#include <QString>

#include <cstdio>
#include <optional>

namespace kovrex::cli {

// The access codes and the proxy password. They never come from the command line, where other
// users' process lists show them: each comes from its environment variable, or, with
// --codigo-stdin, the activation (or current) code from the first line of standard input (at
// most 4 KiB; on a terminal it is asked for on standard error and not echoed).
class Secrets
{
public:
    // With fromStdin, KOVREX_CODIGO is read from the first line of `input` instead of the
    // environment, once, when first asked for.
    explicit Secrets(bool codeFromStdin, std::FILE *input = stdin);

    // The value of the variable (decoded from UTF-8); std::nullopt when it is not set (an empty
    // value set on purpose is an empty text). With --codigo-stdin, KOVREX_CODIGO is the line read;
    // when that line cannot be taken, std::nullopt and stdinError() says why.
    std::optional<QString> value(const QString &variable);
    const QString &stdinError() const { return m_stdinError; }
    bool codeFromStdin() const { return m_codeFromStdin; }

    static QString codeVariable() { return QStringLiteral("KOVREX_CODIGO"); }
    // The longest first line --codigo-stdin reads, line end included.
    static constexpr int kMaxCodeLine = 4 * 1024;

private:
    void readStdin();

    bool m_codeFromStdin;
    std::FILE *m_input;
    bool m_stdinRead = false;
    std::optional<QString> m_stdinCode;
    QString m_stdinError;
};

} // namespace kovrex::cli
