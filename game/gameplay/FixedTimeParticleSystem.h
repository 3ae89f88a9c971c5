#pragma once
// A particle effect advanced in fixed physics steps, so its speed follows the simulation, not the frame rate.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace rk
{
class ParticleSystem;
} // namespace rk

namespace QuorvelSDKSlim
{

// Drives `ps` (and its child effects) by the fixed step while playing.
class FixedTimeParticleSystem : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<FixedTimeParticleSystem>& f);

    // The effect driven.
    rk::Ref<rk::ParticleSystem> ps;
    // Advancing every fixed step.
    bool playing = false;

    // Restarts the effect at time 0 and starts advancing it.
    void Play();
    // Stops advancing it.
    void Stop();
    // Advances the effect by one fixed step while playing.
    void FixedUpdate() override;
};

} // namespace QuorvelSDKSlim
