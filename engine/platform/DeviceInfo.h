#pragma once
// Facts about the device the game runs on.

#include <string>

namespace rk
{

// Device facts as the platform reports them.
class DeviceInfo
{
public:
    // A stable identifier of this device, the same on every run: derived from the system's machine id
    // (never the id itself), or "unknown" when the system has none.
    static const std::string& deviceUniqueIdentifier();
    // The identifier derived from a machine id text; "unknown" for an empty text.
    static std::string IdentifierFromMachineId(const std::string& i_MachineId);
};

} // namespace rk
