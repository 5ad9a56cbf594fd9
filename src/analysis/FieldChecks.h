#pragma once

#include <QString>

namespace kovrex {

// The field tests of "Analisar". They keep no state, read no control and show nothing.

// True when CNPJ is exactly fourteen decimal digits, not fourteen equal digits, and its 13th and
// 14th digits are its two check digits (modulo 11, weights 2..9 from the right).
bool isCNPJ(const QString &CNPJ);

// The results of TesteIPs. Callers test only for zero versus non-zero.
enum TesteIPsResult : int {
    IpFormOk = 0,
    IpWrongLength = 1,    // the four groups are numbers up to 255, but the text is not 15 characters
    IpGroupAbove255 = 2,  // a group is a number above 255
    IpGroupNotNumber = 3, // a group is not a number
    IpDotMissing = 4,     // 15 characters with valid groups, but no "." at position 4, 8 or 12
};

// 0 when IP has the form "nnn.nnn.nnn.nnn": the three-character groups at positions 1, 5, 9 and
// 13 are decimal numbers from 0 to 255 (leading blanks and a sign allowed), the text is fifteen
// characters long and has "." at positions 4, 8 and 12. Otherwise one of the codes above; the
// groups are looked at first, in order, then the length, then the dots.
int TesteIPs(const QString &IP);

// True when IP begins with "010", "172" or "192.168" (exact comparison; a shorter text does not
// match). The second group after "172" is not looked at.
bool rfc1918(const QString &IP);

} // namespace kovrex
