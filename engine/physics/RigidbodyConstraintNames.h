#pragma once
// Names scene files use for the rigid body constraint sets (other combinations are written as integers).

#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/EnumNames.h"

namespace rk
{

// The named constraint sets.
template <>
struct EnumNames<RigidbodyConstraints>
{
    // Every named value.
    static constexpr EnumName<RigidbodyConstraints> entries[] = {
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
        {RigidbodyConstraints::FreezePosition, "FreezePosition"},
        {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
};

} // namespace rk
