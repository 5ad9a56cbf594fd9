#pragma once

#include <QByteArray>

namespace kovrex {

// The built-in sample sale that the end-to-end test sends when no sale file is chosen: one
// line of plain ASCII with no blanks between tags, built afresh on every call. It does not
// depend on the layout choice or on any input.
class SampleSale
{
public:
    static QByteArray build();
};

} // namespace kovrex
