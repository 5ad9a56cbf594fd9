#include "cli/CliOutput.h"

#include <QByteArray>

namespace kovrex::cli {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

CliOutput::CliOutput(std::FILE *out, std::FILE *err) : m_out(out), m_err(err) {}

QStringList CliOutput::memoLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i]))
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

void CliOutput::setCommandMemo(const QString &text)
{
    m_commandMemo = memoLines(text);
}

void CliOutput::appendCommandMemo(const QString &lines)
{
    m_commandMemo.append(memoLines(lines));
}

void CliOutput::setResponseMemo(const QString &text)
{
    m_responseMemo = text;
}

void CliOutput::appendResponseMemo(const QString &lines)
{
    m_responseMemo = m_responseMemo.value_or(QString()) + QLatin1Char('\n') + lines;
}

void CliOutput::line(std::FILE *stream, const QString &prefix, const QString &text)
{
    write(stream, prefix + memoLines(text).join(QLatin1Char(' ')) + QLatin1Char('\n'));
    std::fflush(stream);
}

void CliOutput::message(const QString &text)
{
    line(m_err, QStringLiteral("mensagem: "), text);
}

void CliOutput::error(const QString &text)
{
    line(m_err, QStringLiteral("erro: "), text);
}

void CliOutput::info(const QString &text)
{
    if (m_verbose)
        line(m_err, QStringLiteral("info: "), text);
}

void CliOutput::usage(const QString &text)
{
    line(m_err, QStringLiteral("kovrex-cli: "), text);
}

void CliOutput::printMemos()
{
    for (const QString &l : std::as_const(m_commandMemo))
        write(m_out, l + QLatin1Char('\n'));
    if (m_responseMemo) {
        write(m_out, QStringLiteral("\n"));
        for (const QString &l : memoLines(*m_responseMemo))
            write(m_out, l + QLatin1Char('\n'));
    }
    std::fflush(m_out);
}

} // namespace kovrex::cli
