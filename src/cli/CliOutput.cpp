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
template <typename Take>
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

void CliOutput::printMemoUtf8(QByteArrayView utf8)
{
    // The memo's line ends as UTF-8: LF, CR, CR LF, U+2029 (E2 80 A9), U+FDD0 and U+FDD1 (EF B7 90/91).
    // An LF is printed as it stands; the others become one LF. Runs without them go out whole.
    const auto *data = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    qsizetype start = 0;
    const auto lineEnd = [&](qsizetype at, qsizetype next) {
        std::fwrite(data + start, 1, static_cast<std::size_t>(at - start), m_out);
        std::fputc('\n', m_out);
        start = next;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = data[i];
        if (c != '\r' && c != 0xE2 && c != 0xEF)
            continue;
        if (c == '\r') {
            const qsizetype next = i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1;
            lineEnd(i, next);
            i = next - 1;
        } else if (i + 2 < size &&
                   ((c == 0xE2 && data[i + 1] == 0x80 && data[i + 2] == 0xA9) ||
                    (c == 0xEF && data[i + 1] == 0xB7 && (data[i + 2] == 0x90 || data[i + 2] == 0x91)))) {
            lineEnd(i, i + 3);
            i += 2;
        }
    }
    lineEnd(size, size);
    std::fflush(m_out);
}

} // namespace kovrex::cli
