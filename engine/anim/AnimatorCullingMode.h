#pragma once
// Whether an animator poses its bones while nobody can see them.

#include "engine/scene/EnumNames.h"

namespace rk
{

// What an animator does while its model cannot be seen.
enum class AnimatorCullingMode
{
    // Poses the bones every frame, seen or not.
    AlwaysAnimate,
    // Keeps playing (time, fades, events) but leaves the bones alone until the model can be seen again,
    // when it shows the pose of that moment at once. Only for models whose bones nothing else reads.
    CullUpdateTransforms,
};

// Scene files name culling modes.
template <>
struct EnumNames<AnimatorCullingMode>
{
    // The names, in enumerator order.
    static constexpr EnumName<AnimatorCullingMode> entries[] = {
        {AnimatorCullingMode::AlwaysAnimate, "AlwaysAnimate"},
        {AnimatorCullingMode::CullUpdateTransforms, "CullUpdateTransforms"}};
};

} // namespace rk
