#include "game/gameplay/end_cubes.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameManager.h"

using QuorvelSDKSlim::GameManager;

namespace
{

// Added scale at a pulse's peak.
constexpr float kWavePulseSize = 0.25f;
// Seconds of one pulse.
constexpr float kWavePulseSeconds = 0.25f;
// Pulse swings.
constexpr int kWavePulseVibrato = 3;
// Cubes per group of the wave.
constexpr std::size_t kGroupSize = 5;
// Game seconds between two groups.
constexpr float kGroupDelay = 0.15f;

} // namespace

void end_cubes::OnEnable()
{
    GameManager::OnLevelCompleted.Subscribe(this, &end_cubes::GameManager_OnLevelCompleted);
}

void end_cubes::OnDisable()
{
    GameManager::OnLevelCompleted.Unsubscribe(this, &end_cubes::GameManager_OnLevelCompleted);
}

void end_cubes::GameManager_OnLevelCompleted()
{
    StartCoroutine(PulseWave());
}

rk::Routine end_cubes::PulseWave()
{
    for (std::size_t i = 0; i < Cubes.size(); ++i)
    {
        if (Cubes[i])
            rk::TransformTweens::PunchScale(Cubes[i].Get(), glm::vec3(kWavePulseSize), kWavePulseSeconds,
                                            kWavePulseVibrato, 1.f);
        if (i % kGroupSize == 0)
            co_await rk::WaitForSeconds{kGroupDelay};
    }
}
