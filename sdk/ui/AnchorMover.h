#pragma once
// Moves an interface rectangle from the anchored position it first had to a fixed one.

#include "engine/core/Ref.h"
#include "sdk/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace rk
{
class RectTransform;
}

namespace QuorvelSDKSlim
{

// An anchored-position tween from the captured anchored position to FinalPosition.
class AnchorMover : public AnimatorBase
{
public:
    // Kept for scenes that set it; an anchored position has no world variant.
    bool IsLocal = false;
    // Where the move ends, in anchored units (an offset when IsRelative); z is not used on a canvas.
    glm::vec3 FinalPosition{0.f};

    // Captures the rectangle and its anchored position.
    void Awake() override;
    // Stops, then puts the rectangle back at the captured anchored position.
    void ResetValues() override;
    // Drops a running move, goes back to the captured anchored position and moves again.
    void StartAnimation() override;

    // The mover's serialised fields.
    static void DescribeFields(rk::Fields<AnchorMover>& f);

private:
    // Captures the rectangle and its anchored position the first time either is needed.
    void EnsureInit();

    // The anchored position read on first use.
    glm::vec3 m_InitialPosition{0.f};
    // The object's rectangle.
    rk::Ref<rk::RectTransform> m_rectTransform;
    // Whether the capture happened.
    bool m_WasInit = false;
};

} // namespace QuorvelSDKSlim
