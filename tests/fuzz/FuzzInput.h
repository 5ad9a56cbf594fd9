#pragma once

// Taking a fuzz input apart: a selector byte and texts separated by NUL bytes, so that one input
// can fill several fields of a target.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kovrex::fuzz {

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))
    {
    }

    // The first byte (0 for an empty input); the rest is what the fields are taken from.
    std::uint8_t selector() const { return m_bytes.isEmpty() ? 0 : static_cast<std::uint8_t>(m_bytes[0]); }
    QByteArray rest() const { return m_bytes.mid(1); }

    // The rest cut at NUL bytes, with at least `count` fields (the missing ones empty).
    QList<QByteArray> fields(qsizetype count) const
    {
        QList<QByteArray> out = rest().split('\0');
        while (out.size() < count)
            out.append(QByteArray());
        return out;
    }

private:
    QByteArray m_bytes;
};

inline QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace kovrex::fuzz
