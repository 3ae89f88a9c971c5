#pragma once
// Moves its object from the position it woke at to a fixed position, locally or in the world.

#include "sdk/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace QuorvelSDKSlim
{

// A position tween from the captured position to FinalPosition.
class Mover : public AnimatorBase
{
public:
    // Move the local position (else the world position).
    bool IsLocal = false;
    // Where the move ends (an offset when IsRelative).
    glm::vec3 FinalPosition{0.f};

    // Captures the position.
    void Awake() override;
    // Stops, then puts the object back at the captured position.
    void ResetValues() override;
    // Completes a running move, goes back to the captured position and moves again.
    void StartAnimation() override;

    // The mover's serialised fields.
    static void DescribeFields(rk::Fields<Mover>& f);

private:
    // The position read when the component woke.
    glm::vec3 m_InitialPosition{0.f};
};

} // namespace QuorvelSDKSlim
