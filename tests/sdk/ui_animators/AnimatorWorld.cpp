/*
 * Registers the types the animators need, wakes a game manager and steps the clock by whole
 * frames.
 */
#include "AnimatorWorld.h"

#include "engine/scene/RegisterSceneTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/ui/SdkUiTypes.h"

#include <cmath>

AnimatorWorld::AnimatorWorld()
{
    rk::RegisterSceneTypes();
    rk::RegisterUiTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterSdkUiTypes();
    gameManager = world.CreateGameObject("GameManager")->AddComponent<QuorvelSDKSlim::GameManager>();
    world.RunFrame(kFrame);
}

void AnimatorWorld::Run(double i_Seconds, float i_Frame)
{
    // Rounds to the nearest whole frame: 0.5 s at 1/128 s gives 64 frames.
    const auto frames = static_cast<long>(std::llround(i_Seconds / i_Frame));
    for (long i = 0; i < frames; ++i)
        world.RunFrame(i_Frame);
}
