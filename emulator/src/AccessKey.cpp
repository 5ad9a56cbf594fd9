#include "AccessKey.h"

#include "Text.h"

namespace kovrex::sat {

int AccessKey::checkDigit(std::string_view digits43)
{
    int sum = 0;
    int weight = 2;
    for (auto it = digits43.rbegin(); it != digits43.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

std::string AccessKey::compose(int cUF, std::string_view yearMonth, std::string_view cnpj, std::string_view serial,
                               int number, int randomCode)
{
    std::string key = zeroPadded(cUF, 2);
    key += yearMonth;
    key += cnpj;
    key += "59";
    key += serial;
    key += zeroPadded(number, 6);
    key += zeroPadded(randomCode, 6);
    key += static_cast<char>('0' + checkDigit(key));
    return key;
}

} // namespace kovrex::sat
