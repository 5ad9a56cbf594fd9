/*
 * Keeps the settings that steer the emulator: a fixed list of names, each with a default and a
 * check, plus one latency per device function. change validates a value and writes it to the table
 * configuracao, while load copies that table into a Settings object whose getters fall back to the
 * defaults. change does not touch loaded objects, so a new value is seen only after another load.
 * The numeric getters parse without checks of their own and depend on what change let in.
 */
#include "Settings.h"

#include "Database.h"
#include "Platform.h"
#include "Text.h"

#include <array>
#include <functional>

namespace kovrex::sat {

namespace {

// One named setting. accepts must refuse any text that the typed getters cannot parse, because
// they call stoll and stoi directly.
struct Definition
{
    const char *name;
    const char *defaultValue;
    std::function<bool(std::string_view)> accepts;
};

// Checks the form before the range: an optional minus and 1 to 12 digits. So "-5" can pass, while
// "+5", " 5", "-" and empty text cannot.
bool integerIn(std::string_view v, long long low, long long high)
{
    std::string_view digits = v;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    if (!isDigits(digits, 1, 12))
        return false;
    // Twelve digits fit in a long long, so stoll cannot throw here.
    const long long n = std::stoll(std::string(v));
    return n >= low && n <= high;
}

// In milliseconds, so the upper limit is ten minutes.
const auto kLatency = [](std::string_view v) { return integerIn(v, 0, 600000); };
const auto kFlag = [](std::string_view v) { return v == "0" || v == "1"; };
// Length is counted in code points, so an accented letter counts once although it takes two bytes.
const auto kName = [](std::string_view v) { return codePoints(v) >= 2 && codePoints(v) <= 60 && isValidUtf8(v); };

// A function missing from this list still has a latency, but change cannot set it and describe
// does not show it. The array size must grow with the list.
const std::array<DeviceFunction, 16> kFunctions{
    DeviceFunction::AtivarSAT,
    DeviceFunction::ComunicarCertificadoICPBRASIL,
    DeviceFunction::EnviarDadosVenda,
    DeviceFunction::CancelarUltimaVenda,
    DeviceFunction::ConsultarSAT,
    DeviceFunction::TesteFimAFim,
    DeviceFunction::ConsultarStatusOperacional,
    DeviceFunction::ConsultarNumeroSessao,
    DeviceFunction::ConfigurarInterfaceDeRede,
    DeviceFunction::AssociarAssinatura,
    DeviceFunction::AtualizarSoftwareSAT,
    DeviceFunction::ExtrairLogs,
    DeviceFunction::BloquearSAT,
    DeviceFunction::DesbloquearSAT,
    DeviceFunction::TrocarCodigoDeAtivacao,
    DeviceFunction::ConsultarUltimaSessaoFiscal,
};

long defaultLatency(DeviceFunction function)
{
    switch (function) {
    case DeviceFunction::AtivarSAT: return 2000;
    case DeviceFunction::TesteFimAFim: return 1500;
    case DeviceFunction::EnviarDadosVenda:
    case DeviceFunction::CancelarUltimaVenda: return 800;
    case DeviceFunction::AssociarAssinatura:
    case DeviceFunction::ComunicarCertificadoICPBRASIL:
    case DeviceFunction::AtualizarSoftwareSAT: return 1000;
    case DeviceFunction::ConsultarSAT: return 100;
    default: return 300;
    }
}

// Built once, on the first call, and shared afterwards. The order of the entries is the order in
// which describe prints them.
const std::vector<Definition> &definitions()
{
    static const std::vector<Definition> list = [] {
        // PrazoCancelamento is in minutes, so 525600 is 365 days; AjusteRelogio is in seconds, so
        // its limits are 3650 days either way. UFContribuinte is tested for digits first, which
        // keeps stoi from throwing.
        std::vector<Definition> d{
            {"PrazoCancelamento", "30", [](std::string_view v) { return integerIn(v, 0, 525600); }},
            {"AjusteRelogio", "0", [](std::string_view v) { return integerIn(v, -315360000, 315360000); }},
            {"FalhaSEFAZ", "0", kFlag},
            {"EmProcessamento", "0", kFlag},
            {"Ambiente", "2", [](std::string_view v) { return v == "1" || v == "2"; }},
            {"NumeroSerie", "900012345", [](std::string_view v) { return isDigits(v, 9, 9); }},
            {"CNPJContribuinte", "24680135000103", [](std::string_view v) { return isValidCnpj(v); }},
            {"IEContribuinte", "246801357110", [](std::string_view v) { return isDigits(v, 12, 12); }},
            {"UFContribuinte", "35",
             [](std::string_view v) { return isDigits(v, 2, 2) && isValidUfCode(std::stoi(std::string(v))); }},
            {"RazaoSocial", "KOVREX COMERCIO DE EQUIPAMENTOS DE TESTE LTDA", kName},
            {"NomeFantasia", "KOVREX TESTES", kName},
            {"RegimeTributario", "3", [](std::string_view v) { return v == "1" || v == "2" || v == "3"; }},
            {"Logradouro", "RUA DAS AMOSTRAS", kName},
            {"NumeroEndereco", "100", [](std::string_view v) { return codePoints(v) >= 1 && codePoints(v) <= 60; }},
            {"Bairro", "CENTRO", kName},
            {"Municipio", "SAO PAULO", kName},
            {"CEP", "01001000", [](std::string_view v) { return isDigits(v, 8, 8); }},
        };
        return d;
    }();
    return list;
}

// The same text is the name change accepts, the key in the table and the label in describe.
// Altering its form would orphan latencies already stored.
std::string latencyKey(DeviceFunction function)
{
    return std::string("Latencia.") + functionName(function);
}

} // namespace

Settings Settings::load(Database &db)
{
    Settings settings;
    Statement query = db.prepare("SELECT chave, valor FROM configuracao");
    // A setting that was never changed has no row and so no map entry, which is how get knows to
    // use the default.
    while (query.step())
        settings.m_values[query.text(0)] = query.text(1);
    return settings;
}

Settings::Change Settings::change(Database &db, std::string_view name, std::string_view value)
{
    // Updating on conflict keeps one row per key, so changing a setting again replaces its value.
    // This needs chave to be unique in the table.
    const auto store = [&db](const std::string &key, std::string_view v) {
        db.prepare("INSERT INTO configuracao(chave, valor) VALUES(?, ?) "
                   "ON CONFLICT(chave) DO UPDATE SET valor = excluded.valor")
            .bind(1, key)
            .bind(2, v)
            .run();
    };
    if (name == "Latencia") {
        if (!kLatency(value))
            return Change::BadValue;
        // The general name is expanded into one row per function and is not stored itself. A
        // single latency set later overrides its own row, and another general change overwrites
        // them all.
        for (const DeviceFunction f : kFunctions)
            store(latencyKey(f), value);
        return Change::Done;
    }
    for (const DeviceFunction f : kFunctions) {
        if (name == latencyKey(f)) {
            if (!kLatency(value))
                return Change::BadValue;
            store(latencyKey(f), value);
            return Change::Done;
        }
    }
    for (const Definition &d : definitions()) {
        if (name == d.name) {
            if (!d.accepts(value))
                return Change::BadValue;
            store(d.name, value);
            return Change::Done;
        }
    }
    return Change::UnknownName;
}

std::string Settings::describe() const
{
    std::string out;
    // Latencies come first, so out is not empty when the second loop starts and can put a
    // semicolon before each entry. They are the effective values, with the environment override
    // included.
    for (const DeviceFunction f : kFunctions) {
        if (!out.empty())
            out += ';';
        out += latencyKey(f) + "=" + std::to_string(latencyMilliseconds(f));
    }
    for (const Definition &d : definitions())
        out += std::string(";") + d.name + "=" + fieldSafe(get(d.name));
    return out;
}

// A stored value wins over the default; a name that is in neither place gives empty text.
std::string Settings::get(const std::string &name) const
{
    const auto it = m_values.find(name);
    if (it != m_values.end())
        return it->second;
    for (const Definition &d : definitions()) {
        if (name == d.name)
            return d.defaultValue;
    }
    return {};
}

// The environment variable overrides the stored value, which overrides the default. A value that
// fails kLatency is passed over for the next source, so stol only sees valid digits.
long Settings::latencyMilliseconds(DeviceFunction function) const
{
    if (const auto forced = platform::environment("KOVREX_SAT_LATENCIA"); forced && kLatency(*forced))
        return std::stol(*forced);
    const auto it = m_values.find(latencyKey(function));
    if (it != m_values.end() && kLatency(it->second))
        return std::stol(it->second);
    return defaultLatency(function);
}

// Converts minutes to seconds: the default of 30 gives 1800.
std::int64_t Settings::cancelDeadlineSeconds() const
{
    return std::stoll(get("PrazoCancelamento")) * 60;
}

// May be negative, which sets the clock back.
std::int64_t Settings::clockOffsetSeconds() const
{
    return std::stoll(get("AjusteRelogio"));
}

bool Settings::sefazUnreachable() const
{
    return get("FalhaSEFAZ") == "1";
}

bool Settings::stuckBusy() const
{
    return get("EmProcessamento") == "1";
}

std::string Settings::environment() const
{
    return get("Ambiente");
}

std::string Settings::serial() const
{
    return get("NumeroSerie");
}

Taxpayer Settings::taxpayer() const
{
    Taxpayer t;
    t.cnpj = get("CNPJContribuinte");
    t.ie = get("IEContribuinte");
    t.name = get("RazaoSocial");
    t.tradeName = get("NomeFantasia");
    t.street = get("Logradouro");
    t.number = get("NumeroEndereco");
    t.district = get("Bairro");
    t.city = get("Municipio");
    t.cep = get("CEP");
    t.regime = get("RegimeTributario");
    // Relies on the check in change, which admits only two digits forming a known code.
    t.cUF = std::stoi(get("UFContribuinte"));
    return t;
}

} // namespace kovrex::sat
