/*
 * Stateless text helpers: trimming, UTF-8 checking and repair, length limits, digit checks,
 * Base64, and the check digits of CNPJ and CPF. sequenceLength decides what well-formed UTF-8 is
 * for validation, repair and shortening alike, so these agree with each other. The CNPJ and CPF
 * checks run isDigits first, which lets the arithmetic after it treat each character as a digit.
 */
#include "Text.h"

#include <array>

namespace kovrex::sat {

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so the two bytes of an accented
// letter count as one. The count is exact only for well-formed UTF-8.
std::size_t codePoints(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (shortest form, no surrogate,
// at most U+10FFFF); 0 when there is none.
std::size_t sequenceLength(std::string_view text)
{
    // text must not be empty; the callers test that before each call.
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (extra >= text.size())
        return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(text[k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by the number of continuation bytes. C0 80 decodes to 0, below the minimum 0x80 for
    // two bytes, and is refused as overlong.
    static constexpr std::array<std::uint32_t, 4> minimum{0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t n = sequenceLength(text);
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = sequenceLength(text);
        // Skipping a single byte lets decoding resume at the next good character: E2 41 gives
        // U+FFFD and then A. A bad byte grows to three, so the result can outgrow the reserve.
        if (n == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD REPLACEMENT CHARACTER, for one byte
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

std::string boundedText(std::string_view text, std::size_t maxCodePoints)
{
    // Repairing first ensures that sequenceLength is never 0 in the loop below, which would
    // otherwise not advance.
    std::string out = validUtf8(text);
    if (codePoints(out) <= maxCodePoints)
        return out;
    // Cut before the code point that would pass the bound (one is kept for the ellipsis).
    std::size_t kept = 0;
    std::size_t i = 0;
    // With a bound of 5, "abcdefg" keeps four code points and becomes "abcd" plus the ellipsis,
    // five in all.
    while (i < out.size() && kept + 1 < maxCodePoints) {
        i += sequenceLength(std::string_view(out).substr(i));
        ++kept;
    }
    out.resize(i);
    out += "\xE2\x80\xA6"; // U+2026 HORIZONTAL ELLIPSIS
    return out;
}

bool isDigits(std::string_view text, std::size_t minLength, std::size_t maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The sign is dropped and long numbers are not cut: at width 3, -7 gives "007" and 12345 stays
// "12345".
std::string zeroPadded(std::int64_t value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// Replaces the field separator and line breaks one for one, so a free text cannot split an answer
// and its length stays the same.
std::string fieldSafe(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c == '|')
            c = '/';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    // Three bytes become four symbols, rounded up: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    while (i + 3 <= bytes.size()) {
        const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
        i += 3;
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two symbols, the second padded with zero bits: "M" becomes "TQ==".
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        // Two bytes fill three symbols: "Ma" becomes "TWE=".
        const std::uint32_t v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (const char c : text) {
        // Blanks are skipped and not counted, so text wrapped over several lines decodes too.
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            continue;
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else if (c == '=') {
            // Padding counts toward the multiple of four, and any data symbol after it is refused
            // below.
            ++padding;
            ++symbols;
            continue;
        } else
            return std::nullopt;
        if (padding > 0)
            return std::nullopt;
        ++symbols;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // A byte is emitted once eight bits are waiting; the rest stay in the low end of buffer.
        // Older bits shifted out at the top have already been written.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Padding is mandatory: "TQ==" decodes but "TQ" does not. Empty text yields an empty string,
    // not nullopt.
    if (symbols % 4 != 0 || padding > 2)
        return std::nullopt;
    return out;
}

namespace {

int digitAt(std::string_view text, std::size_t i)
{
    return text[i] - '0';
}

bool allSame(std::string_view text)
{
    for (const char c : text) {
        if (c != text.front())
            return false;
    }
    return true;
}

} // namespace

bool isValidCnpj(std::string_view cnpj)
{
    // Repeated digits are refused separately because some of them satisfy the check arithmetic,
    // such as a CPF of eleven ones.
    if (!isDigits(cnpj, 14, 14) || allSame(cnpj))
        return false;
    // The first check digit starts at the second weight (5), the second at the first (6), hence
    // the shifted index below.
    static constexpr std::array<int, 13> weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int check = 0; check < 2; ++check) {
        const std::size_t length = 12 + static_cast<std::size_t>(check);
        int sum = 0;
        for (std::size_t i = 0; i < length; ++i)
            sum += digitAt(cnpj, i) * weights[i + 1 - static_cast<std::size_t>(check)];
        const int rest = sum % 11;
        // For 24680135000103 the first sum is 121, rest 0, digit 0; the second is 151, rest 8,
        // digit 3.
        const int digit = rest < 2 ? 0 : 11 - rest;
        if (digit != digitAt(cnpj, length))
            return false;
    }
    return true;
}

bool isValidCpf(std::string_view cpf)
{
    if (!isDigits(cpf, 11, 11) || allSame(cpf))
        return false;
    for (int check = 0; check < 2; ++check) {
        const std::size_t length = 9 + static_cast<std::size_t>(check);
        int sum = 0;
        // The weights fall to 2, starting from 10 for the first check digit and from 11 for the
        // second, which includes the first.
        for (std::size_t i = 0; i < length; ++i)
            sum += digitAt(cpf, i) * static_cast<int>(length + 1 - i);
        // Equals 11 minus the rest of sum by 11; the final % 10 turns a result of 10 into 0.
        const int digit = (sum * 10) % 11 % 10;
        if (digit != digitAt(cpf, length))
            return false;
    }
    return true;
}

bool isValidUfCode(int cUF)
{
    // The codes have gaps, so a range test would not do: 33 and 35 are accepted, 34 is not.
    static constexpr std::array<int, 27> codes{11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                                               28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};
    for (const int code : codes) {
        if (code == cUF)
            return true;
    }
    return false;
}

} // namespace kovrex::sat
