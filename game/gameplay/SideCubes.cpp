/*
 * Draws a random size and bob speed on each enable, moves the cube every frame, and pulses it on
 * some catches until disabling unsubscribes it.
 */
#include "game/gameplay/SideCubes.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/gameplay/LevelManager.h"

#include <cmath>

namespace
{

// Percentage of catches that pulse a cube.
constexpr int kPulseChancePercent = 40;
// Added scale at the pulse's peak.
constexpr float kPulseSize = 0.5f;
// Seconds of the pulse.
constexpr float kPulseSeconds = 0.5f;
// Pulse swings.
constexpr int kPulseVibrato = 5;

} // namespace

void SideCubes::OnEnable()
{
    // Cubes share one clock, so differing frequencies keep their bobs out of step.
    SinValue = rk::Random::Range(1.f, 2.f);
    m_Scale = rk::Random::Range(1.f, 1.5f);
    transform()->SetLocalScale(glm::vec3(m_Scale));
    LevelManager::OnBallCatch.Subscribe(this, &SideCubes::LevelManager_OnBallCatch);
}

void SideCubes::OnDisable()
{
    LevelManager::OnBallCatch.Unsubscribe(this, &SideCubes::LevelManager_OnBallCatch);
}

void SideCubes::Update()
{
    glm::vec3 local = transform()->localPosition();
    // The sine is a step added to the current height, not an offset from a stored rest height.
    local.y += std::sin(rk::Time::time() * SinValue) * MultiplierValue;
    transform()->SetLocalPosition(local);
}

void SideCubes::LevelManager_OnBallCatch()
{
    // Each cube rolls separately for the same catch.
    if (rk::Random::Range(0, 100) < kPulseChancePercent)
        rk::TransformTweens::PunchScale(transform(), glm::vec3(kPulseSize), kPulseSeconds, kPulseVibrato,
                                        1.f);
}
