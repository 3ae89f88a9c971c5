/*
 * Converts mesh kinds to and from their names through one table indexed by enumerator value.
 */
#include "engine/render/MeshKind.h"

#include <array>

namespace rk
{
namespace
{

// Must keep the enumerators' order, and the same spellings as EnumNames in the header.
constexpr std::array<std::string_view, kMeshKindCount> kNames{"Box",      "Sphere", "Capsule",
                                                              "Cylinder", "Plane",  "Ring"};

} // namespace

std::string_view MeshKindName(MeshKind kind)
{
    return kNames[static_cast<std::size_t>(kind)];
}

// Matches exactly, including case.
std::optional<MeshKind> ParseMeshKind(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<MeshKind>(i);
        }
    }
    return std::nullopt;
}

} // namespace rk
