#include "DeviceTime.h"

#include <cstdio>
#include <ctime>

namespace kovrex::sat {

DeviceTime DeviceTime::now(std::int64_t offsetSeconds)
{
    return fromEpoch(static_cast<std::int64_t>(std::time(nullptr)) + offsetSeconds);
}

DeviceTime DeviceTime::fromEpoch(std::int64_t epoch)
{
    DeviceTime t;
    t.m_epoch = epoch;
    const std::time_t value = static_cast<std::time_t>(epoch);
    std::tm parts{};
#if defined(_WIN32)
    localtime_s(&parts, &value);
#else
    localtime_r(&value, &parts);
#endif
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    t.m_stamp = buffer;
    return t;
}

} // namespace kovrex::sat
