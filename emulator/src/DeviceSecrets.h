#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovrex::sat {

// The device's secrets: the activation code and the emergency code. The memory keeps them only as
// salted PBKDF2-SHA256 hashes ("pbkdf2-sha256$iterations$salt$hash"); the emergency code is
// printed once on the device's label, a file only its owner reads.
class DeviceSecrets
{
public:
    static std::string hash(std::string_view secret);
    static bool matches(const std::string &stored, std::string_view secret);
    // An activation code: 8 to 32 printable characters.
    static bool isWellFormedCode(std::string_view code);
    // The emergency code on the label in folder; a new one is printed there when it holds none.
    static std::string labelEmergencyCode(const std::string &folder);

    // Whether code is the activation code whose hash is stored. Codes verified lately are
    // recognised without the slow hash; they are remembered only as a digest of hash and code.
    bool codeMatches(const std::string &stored, std::string_view code);
    // After a change of the code.
    void forgetVerifiedCodes() { m_verifiedCodes.clear(); }

private:
    std::vector<std::string> m_verifiedCodes;
};

} // namespace kovrex::sat
