#pragma once

#include "DeviceFunction.h"
#include "Emission.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kovrex::sat {

class Database;

// The emulator's own settings (SetDriver), kept in the device's memory. Each has a default;
// the stored table holds only the values that were changed.
class Settings
{
public:
    enum class Change { Done, UnknownName, BadValue };

    static Settings load(Database &db);
    // Checks and stores one setting; "Latencia" alone sets every function's latency.
    static Change change(Database &db, std::string_view name, std::string_view value);
    // Every setting with its value, "Nome=valor" joined by ";".
    std::string describe() const;

    long latencyMilliseconds(DeviceFunction function) const;
    std::int64_t cancelDeadlineSeconds() const;
    std::int64_t clockOffsetSeconds() const;
    bool sefazUnreachable() const;
    bool stuckBusy() const;
    std::string environment() const;
    std::string serial() const;
    Taxpayer taxpayer() const;

private:
    std::string get(const std::string &name) const;
    std::map<std::string, std::string> m_values;
};

} // namespace kovrex::sat
