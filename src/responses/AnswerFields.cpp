/*
 * Cuts an answer into fields without copying: one pass counts them all and stores views of the
 * first ones, and later fields are found by scanning again from where the stored ones end.
 */
#include "responses/AnswerFields.h"

namespace kovrex {

// For "a||b" the calls give "a", an empty field and "b", with pos at 2, 3 and 4; the fourth call
// returns false.
bool AnswerFields::next(QByteArrayView text, qsizetype &pos, QByteArrayView &field)
{
    const qsizetype size = text.size();
    if (pos >= size)
        return false;
    const char *data = text.data();
    const qsizetype start = pos;
    while (pos < size && data[pos] != '|' && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    field = text.sliced(start, pos - start);
    if (pos < size) {
        // A "|" reads as a line feed, so CR followed by "|" or LF is one line end.
        if (data[pos] == '\r' && pos + 1 < size && (data[pos + 1] == '\n' || data[pos + 1] == '|'))
            pos += 2;
        else
            pos += 1;
    }
    return true;
}

AnswerFields::AnswerFields(QByteArrayView answer) : m_answer(answer)
{
    qsizetype pos = 0;
    QByteArrayView field;
    while (next(m_answer, pos, field)) {
        if (m_count < kIndexed) {
            m_indexed[m_count] = field;
            // Stops moving after field 31, which leaves it at the start of field 32.
            m_afterIndexed = pos;
        }
        ++m_count;
    }
}

std::optional<QByteArrayView> AnswerFields::at(qsizetype index) const
{
    if (index < 0 || index >= m_count)
        return std::nullopt;
    if (index < kIndexed)
        return m_indexed[index];
    std::optional<QByteArrayView> result;
    // Rescans from field 32 at each call, so reading many late fields is cheaper with one
    // forEach().
    forEach(index, index, [&](QByteArrayView field) {
        result = field;
        return false;
    });
    return result;
}

QByteArrayView AnswerFields::span(qsizetype first, qsizetype last) const
{
    if (first < 0)
        first = 0;
    if (last >= m_count)
        last = m_count - 1;
    if (first > last)
        return {};
    const auto start = at(first);
    const char *begin = start->data();
    const char *end = m_answer.data() + m_answer.size();
    // When the last field is included, the span runs to the end of the answer, with no scan and
    // with any closing separator: "a|b|" from 0 to 1 is the whole text.
    if (last < m_count - 1) {
        const auto final = at(last);
        end = final->data() + final->size();
    }
    return QByteArrayView(begin, end - begin);
}

} // namespace kovrex
