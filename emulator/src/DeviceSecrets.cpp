#include "DeviceSecrets.h"

#include "Crypto.h"
#include "Database.h"
#include "Platform.h"
#include "Text.h"

#include <cstdio>

namespace kovrex::sat {

namespace {

constexpr int kHashIterations = 10000;
constexpr const char *kEmergencyFile = "codigo-emergencia.txt";

std::string generateEmergencyCode()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (int i = 0; i < 16; ++i)
        code += kAlphabet[crypto::randomBelow(sizeof kAlphabet - 1)];
    return code;
}

} // namespace

std::string DeviceSecrets::hash(std::string_view secret)
{
    const std::string salt = crypto::randomBytes(16);
    return "pbkdf2-sha256$" + std::to_string(kHashIterations) + "$" + base64Encode(salt) + "$" +
           base64Encode(crypto::pbkdf2(secret, salt, kHashIterations));
}

bool DeviceSecrets::matches(const std::string &stored, std::string_view secret)
{
    const std::size_t a = stored.find('$');
    const std::size_t b = a == std::string::npos ? a : stored.find('$', a + 1);
    const std::size_t c = b == std::string::npos ? b : stored.find('$', b + 1);
    if (c == std::string::npos || stored.substr(0, a) != "pbkdf2-sha256")
        return false;
    const std::string iterations = stored.substr(a + 1, b - a - 1);
    const auto salt = base64Decode(stored.substr(b + 1, c - b - 1));
    const auto hash = base64Decode(stored.substr(c + 1));
    if (!isDigits(iterations, 1, 7) || !salt || !hash)
        return false;
    return crypto::equalConstantTime(crypto::pbkdf2(secret, *salt, std::stoi(iterations)), *hash);
}

bool DeviceSecrets::isWellFormedCode(std::string_view code)
{
    if (code.size() < 8 || code.size() > 32)
        return false;
    for (const char c : code) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::string DeviceSecrets::labelEmergencyCode(const std::string &folder)
{
    const std::string labelPath = folder + "/" + kEmergencyFile;
    std::string code;
    if (const auto existing = platform::readFile(labelPath, 4096))
        code = std::string(trimmed(*existing));
    if (!isWellFormedCode(code)) {
        code = generateEmergencyCode();
        std::remove(labelPath.c_str());
        if (!platform::writeNewPrivateFile(labelPath, code + "\n"))
            throw DatabaseError("não foi possível gravar o código de emergência");
    }
    return code;
}

bool DeviceSecrets::codeMatches(const std::string &stored, std::string_view code)
{
    if (stored.empty() || !isWellFormedCode(code))
        return false;
    const std::string fingerprint = crypto::sha256(stored + '\n' + std::string(code));
    for (const std::string &known : m_verifiedCodes) {
        if (crypto::equalConstantTime(known, fingerprint))
            return true;
    }
    if (!matches(stored, code))
        return false;
    if (m_verifiedCodes.size() >= 8)
        m_verifiedCodes.erase(m_verifiedCodes.begin());
    m_verifiedCodes.push_back(fingerprint);
    return true;
}

} // namespace kovrex::sat
