#include "responses/DecodedDocument.h"

#include "base/TextRules.h"
#include "base/Utf8Text.h"

#include <cstring>

namespace kovrex {

DecodedDocument::DecodedDocument(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const void *zero = std::memchr(m_bytes.constData(), 0, std::size_t(m_bytes.size()));
    if (zero)
        m_bytes.truncate(static_cast<const char *>(zero) - m_bytes.constData());
}

qsizetype DecodedDocument::lineCount() const
{
    const char *p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype lines = 0;
    qsizetype i = 0;
    while (i < n) {
        while (i < n && p[i] != '\n' && p[i] != '\r')
            ++i;
        ++lines;
        if (i < n)
            i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

void DecodedDocument::appendDisplayLines(QString &out) const
{
    if (m_bytes.isEmpty())
        return;
    // Decode the whole text at once (the line ends are ASCII, so this equals decoding line by
    // line), then turn CR LF and CR into "\n" in place and drop the final line end.
    const qsizetype start = out.size();
    Utf8Text::append(out, m_bytes);
    toLineFeeds(out, start);
    if (out.size() > start && out.back() == u'\n')
        out.chop(1);
}

QByteArray DecodedDocument::savedBytes() const
{
    const char *p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    QByteArray saved;
    saved.reserve(n + n / 32 + 2);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && p[i] != '\n' && p[i] != '\r')
            ++i;
        saved.append(p + start, i - start);
        saved.append("\r\n", 2);
        if (i < n)
            i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    }
    return saved;
}

} // namespace kovrex
