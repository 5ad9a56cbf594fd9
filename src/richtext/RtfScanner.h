#pragma once

#include <QtGlobal>

#include <string_view>

namespace kovrex::rtf {

// A control word as written: "\name", an optional signed parameter, the blank that ends it.
struct ControlWord
{
    std::string_view name;
    bool hasParam = false;
    // The parameter: its first ten digits, with its sign, clamped to int.
    int param = 0;
    bool negative = false;
    std::string_view digits; // every digit written
};

// Reads the bytes of an RTF document one at a time, each byte once.
class RtfScanner
{
public:
    RtfScanner(const char *data, qsizetype size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    qsizetype remaining() const { return m_size - m_pos; }
    char peek() const { return m_data[m_pos]; }
    char next() { return m_data[m_pos++]; }
    // True when a control word (a letter) follows the backslash just read.
    bool atControlWord() const;
    // The control word that starts here, at its first letter.
    ControlWord controlWord();
    // The value of the hexadecimal digit that follows, consumed; -1 (nothing consumed) otherwise.
    int hexDigit();
    // Passes over count bytes (binary data); false, and at the end, when fewer are left.
    bool skip(qsizetype count);

    // The byte count of a \binN whose digits are given, in full; saturated at the size of the input.
    qsizetype byteCount(std::string_view digits) const;

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace kovrex::rtf
