/*
 * Keeps results and messages apart: results go to one stream, while messages, errors and notes go
 * to the other as single prefixed lines. In JSON mode memo and line output is held back, and the
 * collected messages, errors and report are printed as one document by finish. Writes to the
 * result stream go through writeOut, which remembers the first failure. finish must therefore come
 * last, as it flushes the stream and decides whether that failure replaces the exit code.
 */
#include "cli/CliOutput.h"

#include "cli/ExitCode.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kovrex::cli {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Write failures are not recorded here, unlike in writeOut: this serves the message stream, which
// has no influence on the exit code.
void write(std::FILE *stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Calls `take` with each line of a memo text, in order.
template <typename Take>
void forEachLine(QStringView text, Take take)
{
    // `take` is called at least once, and a line end at the very end gives a last empty line:
    // "a\r\nb\n" gives "a", "b" and "".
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

QString CliOutput::wrapped(const QString &text, qsizetype width)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        if (line.size() <= width) {
            out << line;
            continue;
        }
        // The hanging indent: the column after the first run of two blanks that follows text.
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == u' ')
            ++indent;
        const qsizetype gap = line.indexOf(QStringLiteral("  "), indent);
        if (gap > indent) {
            qsizetype column = gap;
            while (column < line.size() && line[column] == u' ')
                ++column;
            // For "  --mostrar  faz" at width 80 the gap is at 11 and the text starts at 13, so
            // later lines are indented by 13. A column in the right half would leave too little
            // room, so the line's own leading blanks are used instead.
            if (column < width / 2)
                indent = column;
        }
        // Includes the option's name and its padding, so only the text after them is split into
        // words and its runs of blanks shrink to one.
        QString current = line.left(indent);
        bool first = true;
        for (const QString &word : line.mid(indent).split(u' ', Qt::SkipEmptyParts)) {
            // A word that is first on its line is placed without this check, so one longer than
            // the width overflows instead of leaving an empty line or being cut.
            if (!first && current.size() + 1 + word.size() > width) {
                out << current;
                current = QString(indent, u' ');
                first = true;
            }
            if (!first)
                current += u' ';
            current += word;
            first = false;
        }
        out << current;
    }
    return out.join(u'\n');
}

void CliOutput::line(std::FILE *stream, const QString &prefix, const QString &text)
{
    // A text of several lines is joined with blanks, so each message takes exactly one line of the
    // stream.
    write(stream, QString(prefix + memoLines(text).join(QLatin1Char(' ')) + QLatin1Char('\n')));
    std::fflush(stream);
}

void CliOutput::writeOut(const char *data, std::size_t size)
{
    // After the first failure nothing more is written, so the output has no gap in the middle and
    // the first cause is the one reported.
    if (m_writeError)
        return;
    // Cleared so that an old value is not taken for this write's cause; EIO stands in when the
    // library sets none.
    errno = 0;
    if (std::fwrite(data, 1, size, m_out) != size)
        m_writeError = errno ? errno : EIO;
}

void CliOutput::message(const QString &text)
{
    m_messages.append(text);
    line(m_err, QStringLiteral("mensagem: "), text);
}

void CliOutput::error(const QString &text)
{
    m_errors.append(text);
    line(m_err, QStringLiteral("erro: "), text);
}

void CliOutput::info(const QString &text)
{
    if (m_verbose)
        line(m_err, QStringLiteral("info: "), text);
}

void CliOutput::note(const QString &prefix, const QString &text)
{
    line(m_err, prefix + QStringLiteral(": "), text);
}

void CliOutput::usage(const QString &text)
{
    // Usage errors are kept with the other errors and so appear in the JSON report too.
    m_errors.append(text);
    line(m_err, QStringLiteral("kovrex-cli: "), text);
}

void CliOutput::printLines(const QStringList &lines)
{
    if (m_json)
        return;
    for (const QString &l : lines) {
        const QByteArray bytes = l.toUtf8() + '\n';
        writeOut(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    std::fflush(m_out);
}

// Printed in JSON mode as well, and exactly as given: no line break is added, and the flush is
// left to finish.
void CliOutput::printText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    writeOut(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void CliOutput::printMemoUtf8(QByteArrayView utf8)
{
    if (m_json)
        return;
    // Forgets a CR left by an earlier stream, which would otherwise swallow an LF at the start of
    // this memo.
    m_pendingCr = false;
    streamMemoUtf8(utf8);
    endMemoStream();
}

void CliOutput::endMemoStream()
{
    if (m_json)
        return;
    m_pendingCr = false;
    writeOut("\n", 1);
    std::fflush(m_out);
}

// May be called piece after piece for one memo, closed by endMemoStream. Only a CR at the end of a
// piece is remembered for the next, so a three-byte line end must arrive whole within one piece.
void CliOutput::streamMemoUtf8(QByteArrayView utf8)
{
    if (m_json)
        return;
    // The memo's line ends as UTF-8: LF, CR, CR LF, U+2029 (E2 80 A9), U+FDD0 and U+FDD1 (EF B7 90/91).
    // An LF is printed as it stands; the others become one LF. The text goes out in large pieces,
    // each line end rewritten in a buffer on the way.
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(std::min(size, kChunk) + 4);
    const auto flushBuffer = [&] {
        writeOut(buffer.constData(), static_cast<std::size_t>(buffer.size()));
        buffer.clear();
    };
    // The next place of each byte that may begin a line end, found by memchr and looked for again
    // only once passed.
    const auto nextOf = [&](unsigned char byte, qsizetype from) {
        const void *found = std::memchr(bytes + from, byte, static_cast<std::size_t>(size - from));
        return found ? static_cast<const unsigned char *>(found) - bytes : size;
    };
    qsizetype nextCr = nextOf('\r', 0);
    qsizetype nextE2 = nextOf(0xE2, 0);
    qsizetype nextEf = nextOf(0xEF, 0);
    qsizetype i = 0;
    // The LF of a CR LF whose CR ended the last piece.
    if (m_pendingCr && size > 0 && bytes[0] == '\n')
        i = 1;
    // For the pieces "a\r" and "\nb" the first prints "a" and an LF, and the second starts at "b".
    // An empty piece leaves the flag as it was.
    m_pendingCr = size > 0 ? bytes[size - 1] == '\r' : m_pendingCr;
    while (i < size) {
        if (nextCr < i)
            nextCr = nextOf('\r', i);
        if (nextE2 < i)
            nextE2 = nextOf(0xE2, i);
        if (nextEf < i)
            nextEf = nextOf(0xEF, i);
        const unsigned char c = bytes[i];
        if (c == '\r') {
            buffer += '\n';
            i += i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
        } else if (i + 2 < size &&
                   ((c == 0xE2 && bytes[i + 1] == 0x80 && bytes[i + 2] == 0xA9) ||
                    (c == 0xEF && bytes[i + 1] == 0xB7 && (bytes[i + 2] == 0x90 || bytes[i + 2] == 0x91)))) {
            buffer += '\n';
            i += 3;
        } else {
            // A run without a line end to rewrite goes in whole.
            qsizetype end = std::min({nextCr, nextE2, nextEf});
            // Happens when an E2 or EF at i begins some other character, as in E2 80 93. Taking
            // that one byte moves the loop on, and the rest of the character follows with the next
            // run.
            if (end <= i)
                end = i + 1;
            buffer.append(utf8.data() + i, end - i);
            i = end;
        }
        // Runs are not cut to fit, so the buffer can grow past kChunk before it is written.
        if (buffer.size() >= kChunk)
            flushBuffer();
    }
    flushBuffer();
}

int CliOutput::finish(int status)
{
    // The report is completed here, so messages added after this call would not be in it.
    if (m_json) {
        m_report.insert(QStringLiteral("mensagens"), m_messages);
        m_report.insert(QStringLiteral("erros"), m_errors);
        m_report.insert(QStringLiteral("codigoSaida"), status);
        const QByteArray json = QJsonDocument(m_report).toJson(QJsonDocument::Indented);
        writeOut(json.constData(), static_cast<std::size_t>(json.size()));
    }
    errno = 0;
    // Buffered output may fail only when it is flushed, so the result has to be checked before the
    // exit code is settled.
    if (std::fflush(m_out) != 0 && !m_writeError)
        m_writeError = errno ? errno : EIO;
    if (!m_writeError && std::ferror(m_out))
        m_writeError = EIO;
    // EPIPE means the reader closed the pipe early, as a pager or "head" does; the command's own
    // status then stands.
    if (!m_writeError || m_writeError == EPIPE)
        return status;
    QString text =
        QStringLiteral("erro de escrita na saída padrão: %1").arg(QString::fromLocal8Bit(std::strerror(m_writeError)));
    // The exit code is about to be replaced, so the message keeps the one it hides, together with
    // the name of the function that was already called.
    if (!m_called.isEmpty())
        text += QStringLiteral(" (%1 foi chamada; sem o erro de escrita o código de saída seria %2)")
                    .arg(m_called)
                    .arg(status);
    line(m_err, QStringLiteral("kovrex-cli: "), text);
    return ExitCode::OutputError;
}

} // namespace kovrex::cli
