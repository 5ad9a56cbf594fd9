#pragma once

#include <cstdint>
#include <string>

namespace kovrex::sat {

// A moment of the device's clock: seconds since the epoch and its local date and time.
class DeviceTime
{
public:
    // The device clock: the system clock moved by offsetSeconds (the clock adjustment setting).
    static DeviceTime now(std::int64_t offsetSeconds);
    static DeviceTime fromEpoch(std::int64_t epoch);

    std::int64_t epoch() const { return m_epoch; }
    // AAAAMMDDhhmmss
    const std::string &stamp() const { return m_stamp; }
    std::string date() const { return m_stamp.substr(0, 8); }
    std::string time() const { return m_stamp.substr(8, 6); }
    // AAMM, as in the access key
    std::string yearMonth() const { return m_stamp.substr(2, 4); }

private:
    std::int64_t m_epoch = 0;
    std::string m_stamp;
};

} // namespace kovrex::sat
