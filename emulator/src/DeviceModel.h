#pragma once

namespace kovrex::sat {

// The device model the emulator is: the versions of its software and of the layout it emits, as
// documents carry them and as the status report shows them, and its factory activation code.
inline constexpr const char *kLayoutVersion = "0.08";
inline constexpr const char *kSoftwareVersion = "010000";
inline constexpr const char *kSoftwareVersionShown = "01.00.00";
inline constexpr const char *kLayoutShown = "00.08";
// The code that configures the network of a device not yet activated.
inline constexpr const char *kFactoryCode = "00000000";

} // namespace kovrex::sat
