#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kovrex::sat {

// The network settings of a ConfigurarInterfaceDeRede document (root config). Passwords and the
// Wi-Fi key are checked but never kept: the device's memory records only that they were given.
class NetworkConfig
{
public:
    static std::optional<NetworkConfig> parse(std::string_view document, std::string &error);
    // The settings of a device that was never configured: Ethernet with DHCP, no proxy.
    static NetworkConfig defaults();

    // One "key=value" line per setting, as stored in the device's memory.
    std::string serialize() const;
    static NetworkConfig deserialize(std::string_view text);

    std::string value(const std::string &key) const;

private:
    std::map<std::string, std::string> m_values;
};

bool isIpv4Address(std::string_view text);

} // namespace kovrex::sat
