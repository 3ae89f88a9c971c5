#pragma once
// Scales its object to a fixed local scale, optionally from a fixed starting scale.

#include "sdk/ui/AnimatorBase.h"

#include <glm/vec3.hpp>

namespace QuorvelSDKSlim
{

// A local-scale tween to FinalScale, in the chosen update pass and clock.
class Scaler : public AnimatorBase
{
public:
    // Where the scale ends (an offset when IsRelative).
    glm::vec3 FinalScale{1.f};
    // Set the scale to InitialScale before each animation.
    bool SetInitialScaleStart = false;
    // The scale each animation starts from when SetInitialScaleStart.
    glm::vec3 InitialScale{1.f};

    // Captures the local scale.
    void Awake() override;
    // Stops, then puts the object back at the captured scale.
    void ResetValues() override;
    // Completes a running scale tween and scales again.
    void StartAnimation() override;

    // The scaler's serialised fields.
    static void DescribeFields(rk::Fields<Scaler>& f);

private:
    // The local scale read when the component woke.
    glm::vec3 m_InitialScale{1.f};
};

} // namespace QuorvelSDKSlim
