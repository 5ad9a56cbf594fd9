#include "cli/CliOutput.h"

#include <QByteArray>
#include <QStringView>

namespace kovrex::cli {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

void write(std::FILE *stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Calls `take` with each line of a memo text, in order.
template<typename Take>
void forEachLine(QStringView text, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i]))
            continue;
        take(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    take(text.sliced(start));
}

} // namespace

CliOutput::CliOutput(std::FILE *out, std::FILE *err) : m_out(out), m_err(err) {}

QStringList CliOutput::memoLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

void CliOutput::line(std::FILE *stream, const QString &prefix, const QString &text)
{
    write(stream, QString(prefix + memoLines(text).join(QLatin1Char(' ')) + QLatin1Char('\n')));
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

void CliOutput::printLines(const QStringList &lines)
{
    for (const QString &l : lines) {
        write(m_out, l);
        std::fputc('\n', m_out);
    }
    std::fflush(m_out);
}

void CliOutput::printMemoText(const QString &text)
{
    forEachLine(text, [&](QStringView l) {
        write(m_out, l);
        std::fputc('\n', m_out);
    });
    std::fflush(m_out);
}

} // namespace kovrex::cli
