#pragma once
// The procedural shapes every mesh renderer chooses from.

#include "engine/scene/EnumNames.h"

#include <optional>
#include <string_view>

namespace rk
{

// One of the meshes the engine generates in code; values are stable (scenes store the names).
enum class MeshKind
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Ring,
};

// Number of mesh kinds, for tables indexed by kind.
inline constexpr int kMeshKindCount = 6;

// The name a scene file uses for `kind` ("Box", "Sphere", ...).
std::string_view MeshKindName(MeshKind kind);
// The kind a scene file names, or nothing for an unknown name.
std::optional<MeshKind> ParseMeshKind(std::string_view name);

// Scene files name mesh kinds ("Box", "Sphere", ...).
template <>
struct EnumNames<MeshKind>
{
    // The names, in enumerator order.
    static constexpr EnumName<MeshKind> entries[] = {
        {MeshKind::Box, "Box"},           {MeshKind::Sphere, "Sphere"}, {MeshKind::Capsule, "Capsule"},
        {MeshKind::Cylinder, "Cylinder"}, {MeshKind::Plane, "Plane"},   {MeshKind::Ring, "Ring"}};
};

} // namespace rk
