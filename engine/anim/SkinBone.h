#pragma once
// One bone of a character skin: its name, parent and rest pose.

#include "engine/scene/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace rk
{

// A bone as a skin file declares it; bones are listed parents first.
struct SkinBone
{
    // The bone's object name (clips find it by this name).
    std::string name;
    // Name of the parent bone; empty for a bone directly under the skin's root.
    std::string parent;
    // Rest position relative to the parent.
    glm::vec3 position{0.f};
    // Rest rotation relative to the parent.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};

    // name, parent, position, rotation.
    static void DescribeFields(Fields<SkinBone>& fields)
    {
        fields("name", &SkinBone::name)("parent", &SkinBone::parent)("position", &SkinBone::position)(
            "rotation", &SkinBone::rotation);
    }
};

} // namespace rk
