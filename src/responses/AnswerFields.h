#pragma once

#include <QByteArrayView>

#include <array>
#include <optional>

namespace kovrex {

// The answer fields: the answer cut at every "|", numbered from 0, read the way a text is read
// as lines after every "|" became a line feed. So a CR, an LF or a CR LF inside the answer also
// ends a field, a CR directly before a "|" forms one line end with it, two "|" in a row give an
// empty field between them, and a "|" (or line end) at the very end adds no empty last field.
//
// Works on the answer's bytes: the separators are ASCII, so the fields are those of the decoded
// response text. The view must outlive this object. Only the first fields are indexed; later
// ones are reached by scanning, so an answer of millions of "|" costs no memory per field.
class AnswerFields
{
public:
    explicit AnswerFields(QByteArrayView answer);

    qsizetype count() const { return m_count; }
    // Field `index`, or nothing when the answer has fewer fields.
    std::optional<QByteArrayView> at(qsizetype index) const;

    // Calls f(QByteArrayView) for the fields first .. last (inclusive) that exist, in order; f
    // returns false to stop early.
    template <typename F>
    void forEach(qsizetype first, qsizetype last, F &&f) const
    {
        if (first < 0)
            first = 0;
        if (last >= m_count)
            last = m_count - 1;
        if (first > last)
            return;
        qsizetype index = first;
        for (; index < kIndexed && index <= last; ++index) {
            if (!f(m_indexed[index]))
                return;
        }
        if (index > last)
            return;
        qsizetype pos = m_afterIndexed;
        QByteArrayView field;
        for (qsizetype i = kIndexed; i <= last && next(m_answer, pos, field); ++i) {
            if (i >= index && !f(field))
                return;
        }
    }

    // The stretch of the answer from the start of field `first` to the end of field `last`
    // (separators included); empty when there is no such field. Decoding it from Base64 equals
    // decoding the fields joined without separator, since "|", CR and LF are not Base64.
    QByteArrayView span(qsizetype first, qsizetype last) const;

    // Reads the field starting at pos and moves pos past its line end; false at the end of text.
    static bool next(QByteArrayView text, qsizetype &pos, QByteArrayView &field);

private:
    static constexpr qsizetype kIndexed = 32;
    QByteArrayView m_answer;
    qsizetype m_count = 0;
    qsizetype m_afterIndexed = 0; // where field kIndexed starts
    std::array<QByteArrayView, kIndexed> m_indexed{};
};

} // namespace kovrex
