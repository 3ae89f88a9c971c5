#pragma once
// Builds a character model from a skin description: named bones with primitive shapes on them.

#include "engine/anim/SkinDescription.h"

#include <glm/vec4.hpp>

namespace rk
{

class GameObject;

// Turns skin data into objects; generic, it knows no particular skin.
class CharacterBuilder
{
public:
    // Builds `skin` under `parent` (a scene root when null): a root named after the skin holding the bones,
    // each shape as a child object of its bone with a MeshRenderer, tinted shapes in `tint`, and an Animator
    // on the root when the skin names a controller (loaded through the world's asset cache; throws
    // SceneError).
    static GameObject* Build(const SkinDescription& skin, GameObject* parent, const glm::vec4& tint);
};

} // namespace rk
