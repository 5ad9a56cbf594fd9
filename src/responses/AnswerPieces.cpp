/*
 * Cuts an answer into views in one left-to-right scan that remembers which quote is open. piece()
 * runs the same scan but stops it once the wanted piece is found. The views point into the
 * caller's bytes, which must outlive them.
 */
#include "responses/AnswerPieces.h"

namespace kovrex {

namespace {

bool isSeparator(char c)
{
    return c == '|' || c == '\r' || c == '\n' || c == '"' || c == '\'';
}

} // namespace

QList<QByteArrayView> AnswerPieces::split(QByteArrayView answer, qsizetype limit)
{
    QList<QByteArrayView> pieces;
    const char *t = answer.data();
    const qsizetype n = answer.size();
    qsizetype pos = 0;
    while (pos < n && (limit < 0 || pieces.size() < limit)) {
        while (pos < n && (t[pos] == '\r' || t[pos] == '\n'))
            ++pos;
        const qsizetype head = pos;
        char quote = 0;
        for (;;) {
            if (quote) {
                while (pos < n && t[pos] != quote)
                    ++pos;
            } else {
                while (pos < n && !isSeparator(t[pos]))
                    ++pos;
            }
            // In a"b|c'd"|e the single quote is passed over and the first bar doesn't split,
            // giving a"b|c'd" and e.
            if (pos < n && (t[pos] == '"' || t[pos] == '\'')) {
                if (quote == t[pos])
                    quote = 0;
                else if (!quote)
                    quote = t[pos];
                ++pos;
            } else {
                break;
            }
        }
        // Dropped empties don't take an index: in "a||b", b is piece 1.
        if (pos > head)
            pieces.append(answer.sliced(head, pos - head));
        ++pos; // past the separator (or the end)
    }
    return pieces;
}

std::optional<QByteArrayView> AnswerPieces::piece(QByteArrayView answer, qsizetype index)
{
    if (index < 0)
        return std::nullopt;
    const QList<QByteArrayView> pieces = split(answer, index + 1);
    if (pieces.size() <= index)
        return std::nullopt;
    return pieces[index];
}

} // namespace kovrex
