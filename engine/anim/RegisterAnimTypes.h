#pragma once
// Registration of the animation module's component and asset types with the scene's type registry.

namespace rk
{

// Registers Animator and the AnimationClip, AnimatorController and CharacterSkin asset types; safe to call
// again.
void RegisterAnimTypes();

} // namespace rk
