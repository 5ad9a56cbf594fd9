#include "NetworkConfig.h"

#include "Text.h"
#include "XmlTree.h"

#include <array>
#include <set>

namespace kovrex::sat {

namespace {

constexpr std::array<const char *, 17> kKnown{
    "tipoInter", "SSID",    "seg",   "codigo", "tipoLan",  "lanIP",       "lanMask",    "lanGW",      "lanDNS1",
    "lanDNS2",   "usuario", "senha", "proxy",  "proxy_ip", "proxy_porta", "proxy_user", "proxy_senha"};
// Secrets and the setting that records only whether they were given.
constexpr std::array<std::pair<const char *, const char *>, 3> kSecrets{
    {{"codigo", "codigo_informado"}, {"senha", "senha_informado"}, {"proxy_senha", "proxy_senha_informado"}}};

const char *secretFlag(const std::string &key)
{
    for (const auto &[name, flag] : kSecrets) {
        if (key == name)
            return flag;
    }
    return nullptr;
}

bool isHostName(std::string_view text)
{
    if (text.empty() || text.size() > 253)
        return false;
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return false;
    }
    return true;
}

} // namespace

bool isIpv4Address(std::string_view text)
{
    int parts = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        if (!isDigits(part, 1, 3) || std::stoi(std::string(part)) > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts == 4;
}

NetworkConfig NetworkConfig::defaults()
{
    NetworkConfig config;
    config.m_values = {{"tipoInter", "ETHE"}, {"tipoLan", "DHCP"}, {"proxy", "0"}};
    return config;
}

std::optional<NetworkConfig> NetworkConfig::parse(std::string_view document, std::string &error)
{
    const std::optional<XmlTree> tree = XmlTree::parse(document, error);
    if (!tree)
        return std::nullopt;
    if (tree->name != "config") {
        error = "o elemento raiz deve ser config";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    std::set<std::string> given;
    for (const XmlTree &child : tree->children) {
        bool known = false;
        for (const char *k : kKnown)
            known = known || child.name == k;
        if (!known) {
            error = "elemento não esperado: " + child.name;
            return std::nullopt;
        }
        if (!child.children.empty() || !given.insert(child.name).second) {
            error = "elemento repetido ou com filhos: " + child.name;
            return std::nullopt;
        }
        const std::string value(trimmed(child.text));
        if (codePoints(value) > 64) {
            error = "valor longo demais em " + child.name;
            return std::nullopt;
        }
        values[child.name] = value;
    }
    const auto get = [&](const char *key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const std::string inter = get("tipoInter");
    if (inter != "ETHE" && inter != "WIFI") {
        error = "tipoInter deve ser ETHE ou WIFI";
        return std::nullopt;
    }
    if (inter == "WIFI" && (get("SSID").empty() || codePoints(get("SSID")) > 32)) {
        error = "rede WIFI exige SSID de 1 a 32 caracteres";
        return std::nullopt;
    }
    const std::string lan = get("tipoLan");
    if (lan != "DHCP" && lan != "PPPoE" && lan != "IPFIX") {
        error = "tipoLan deve ser DHCP, PPPoE ou IPFIX";
        return std::nullopt;
    }
    if (lan == "IPFIX") {
        for (const char *key : {"lanIP", "lanMask", "lanGW"}) {
            if (!isIpv4Address(get(key))) {
                error = std::string(key) + " não é um endereço IPv4";
                return std::nullopt;
            }
        }
        for (const char *key : {"lanDNS1", "lanDNS2"}) {
            if (!get(key).empty() && !isIpv4Address(get(key))) {
                error = std::string(key) + " não é um endereço IPv4";
                return std::nullopt;
            }
        }
    }
    if (lan == "PPPoE" && (get("usuario").empty() || get("senha").empty())) {
        error = "PPPoE exige usuario e senha";
        return std::nullopt;
    }
    const std::string proxy = values.count("proxy") != 0 ? get("proxy") : "0";
    if (proxy != "0" && proxy != "1" && proxy != "2") {
        error = "proxy deve ser 0, 1 ou 2";
        return std::nullopt;
    }
    if (proxy == "1") {
        const std::string port = get("proxy_porta");
        if (!isIpv4Address(get("proxy_ip")) && !isHostName(get("proxy_ip"))) {
            error = "proxy_ip inválido";
            return std::nullopt;
        }
        if (!isDigits(port, 1, 5) || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            error = "proxy_porta deve estar entre 1 e 65535";
            return std::nullopt;
        }
    }
    values["proxy"] = proxy;

    NetworkConfig config;
    for (auto &[key, value] : values) {
        if (const char *flag = secretFlag(key))
            config.m_values[flag].assign(1, value.empty() ? '0' : '1');
        else
            config.m_values[key] = value;
    }
    return config;
}

std::string NetworkConfig::serialize() const
{
    std::string out;
    for (const auto &[key, value] : m_values) {
        out += key;
        out += '=';
        out += fieldSafe(value);
        out += '\n';
    }
    return out;
}

NetworkConfig NetworkConfig::deserialize(std::string_view text)
{
    NetworkConfig config;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos)
            config.m_values[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
        start = end + 1;
    }
    if (config.m_values.empty())
        return defaults();
    return config;
}

std::string NetworkConfig::value(const std::string &key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

} // namespace kovrex::sat
