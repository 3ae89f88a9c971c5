/*
 * Derives a fixed-length device identifier by hashing the first readable machine id with
 * libsodium, giving "unknown" when there is no id or the library cannot start.
 */
#include "engine/platform/DeviceInfo.h"

#include <sodium.h>

#include <array>
#include <fstream>
#include <string_view>

namespace rk
{

namespace
{
// The machine id is private to the system: only a keyed hash of it leaves the device.
constexpr std::string_view k_HashKey = "relay-kick-device-identifier-v1";
constexpr std::size_t k_IdentifierBytes = 16;

std::string ReadMachineId()
{
    // The first file with a non-empty first line wins; getline drops the newline, so it never
    // enters the hash.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        std::ifstream file(path);
        std::string id;
        if (file && std::getline(file, id) && !id.empty())
            return id;
    }
    return std::string();
}
} // namespace

std::string DeviceInfo::IdentifierFromMachineId(const std::string& i_MachineId)
{
    if (i_MachineId.empty())
        return "unknown";
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        return "unknown";
    std::array<unsigned char, k_IdentifierBytes> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(i_MachineId.data()), i_MachineId.size(),
                       reinterpret_cast<const unsigned char*>(k_HashKey.data()), k_HashKey.size());
    // Two hex digits per byte plus the terminator: 16 bytes need 33 characters.
    std::array<char, k_IdentifierBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

const std::string& DeviceInfo::deviceUniqueIdentifier()
{
    // Initialised once, even with several threads calling; later calls reuse the string.
    static const std::string s_Identifier = IdentifierFromMachineId(ReadMachineId());
    return s_Identifier;
}

} // namespace rk
