#pragma once

#include <QString>

#include <cstdio>

namespace kovrex::cli {

// The access codes and the proxy password. They never come from the command line, where other
// users' process lists show them: each comes from its environment variable, or, with
// --codigo-stdin, the activation (or current) code from the first line of standard input.
class Secrets
{
public:
    // With fromStdin, KOVREX_CODIGO is read from the first line of `input` instead of the
    // environment, once, when first asked for.
    explicit Secrets(bool codeFromStdin, std::FILE *input = stdin);

    // The value of the variable (decoded from UTF-8); empty when it is not set.
    QString value(const QString &variable);

    static QString codeVariable() { return QStringLiteral("KOVREX_CODIGO"); }

private:
    bool m_codeFromStdin;
    std::FILE *m_input;
    bool m_stdinRead = false;
    QString m_stdinCode;
};

} // namespace kovrex::cli
