#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace kovrex {

// The answer pieces used for the result-code test (not the same as the answer fields):
// separators are "|", CR, LF and the end of the text; CR and LF at the start of a piece are
// skipped; empty pieces are dropped; a double or single quote opens a stretch running to the
// next quote of the same kind (or to the end), in which nothing splits, and the quotes stay in
// the piece. For a well-formed answer piece 1 is the result code.
class AnswerPieces
{
public:
    // The first `limit` pieces (all when limit < 0), as views into `answer`.
    static QList<QByteArrayView> split(QByteArrayView answer, qsizetype limit = -1);
    // Piece `index`, or nothing when the answer has fewer pieces.
    static std::optional<QByteArrayView> piece(QByteArrayView answer, qsizetype index);
};

} // namespace kovrex
