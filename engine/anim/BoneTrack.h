#pragma once
// The keys one clip holds for one bone.

#include "engine/anim/KeyframeTrack.h"

#include <string>

namespace rk
{

// Animation of one bone, found by name on the animated model.
struct BoneTrack
{
    // Name of the bone's object.
    std::string bone;
    // Local rotation as Euler angles in degrees; empty leaves the rest rotation.
    KeyframeTrack rotation;
    // Displacement from the bone's rest position; empty leaves the rest position.
    KeyframeTrack positionOffset;
};

} // namespace rk
