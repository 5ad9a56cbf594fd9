#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovrex::sat {

// Small text helpers shared by the device's commands. All texts are UTF-8 byte strings.

std::string_view trimmed(std::string_view text);
// The number of Unicode code points of a UTF-8 text (the unit of the document's length rules).
std::size_t codePoints(std::string_view text);
bool isValidUtf8(std::string_view text);
// The text with every byte that does not start a well-formed UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);
// validUtf8(text), cut to at most maxCodePoints code points (maxCodePoints >= 1): a longer text
// keeps its beginning and ends with an ellipsis.
std::string boundedText(std::string_view text, std::size_t maxCodePoints);
bool isDigits(std::string_view text, std::size_t minLength, std::size_t maxLength);
std::string zeroPadded(std::int64_t value, int width);
// Replaces the field separator so that a text can travel inside one answer field.
std::string fieldSafe(std::string_view text);

std::string base64Encode(std::string_view bytes);
// Strict RFC 4648 decoding (line breaks and blanks skipped); nothing on a bad character.
std::optional<std::string> base64Decode(std::string_view text);

// Brazilian tax numbers: 14-digit CNPJ and 11-digit CPF with their check digits.
bool isValidCnpj(std::string_view cnpj);
bool isValidCpf(std::string_view cpf);

// IBGE code of a Brazilian state (11 Rondônia ... 53 Distrito Federal).
bool isValidUfCode(int cUF);

} // namespace kovrex::sat
