#pragma once

#include <string>
#include <string_view>

namespace kovrex::sat {

// The 44-digit access key of an emitted CF-e: cUF, AAMM, issuer CNPJ, model 59, serial number,
// document number, random code and the check digit.
class AccessKey
{
public:
    // Modulo 11 over the 43 digits, weights 2..9 repeating from the right; 10 and 11 become 0.
    static int checkDigit(std::string_view digits43);
    static std::string compose(int cUF, std::string_view yearMonth, std::string_view cnpj, std::string_view serial,
                               int number, int randomCode);
};

} // namespace kovrex::sat
