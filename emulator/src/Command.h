#pragma once

#include "DeviceFunction.h"
#include "DeviceRecord.h"
#include "DeviceTime.h"

#include <string>

namespace kovrex::sat {

class DeviceMemory;
class Settings;

// What one command works with: the memory in the command's open transaction, the settings, the
// device clock at the start of the command and the device record as the command found it.
struct Command
{
    DeviceMemory &memory;
    const Settings &settings;
    DeviceFunction function;
    int session;
    DeviceTime time;
    DeviceRecord record;
    std::string note;    // what the log line adds about the outcome
    bool fiscal = false; // a sale or cancellation session
};

} // namespace kovrex::sat
