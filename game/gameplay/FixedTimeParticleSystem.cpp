#include "game/gameplay/FixedTimeParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTable.h"

namespace QuorvelSDKSlim
{

void FixedTimeParticleSystem::Play()
{
    // Simulating leaves the effect paused, so its own per-frame advance never adds to the fixed steps.
    if (ps)
        ps->Simulate(0.f, true, true);
    playing = true;
}

void FixedTimeParticleSystem::Stop()
{
    playing = false;
}

void FixedTimeParticleSystem::FixedUpdate()
{
    if (playing && ps)
        ps->Simulate(rk::Time::fixedDeltaTime(), true, false);
}

void FixedTimeParticleSystem::DescribeFields(rk::Fields<FixedTimeParticleSystem>& f)
{
    f("ps", &FixedTimeParticleSystem::ps)("playing", &FixedTimeParticleSystem::playing);
}

} // namespace QuorvelSDKSlim
