/*
 * Drives one background scene load with up to three coroutines. The first starts the load with
 * activation held back and polls it each frame, the second moves the bar towards 0.9 without
 * looking at real progress, and the third, started once the load is ready, waits out the delay and
 * raises the flag that lets the first allow the switch.
 */
#include "sdk/ui/Loader.h"

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/RefFinder.h"
#include "engine/scene/SceneManager.h"

namespace
{
// The platform holds a ready load at this progress until its activation is allowed.
constexpr float k_ReadyProgress = 0.9f;
// What the bar gains each frame while the load runs.
constexpr float k_ProgressStep = 0.01f;
} // namespace

void Loader::DescribeFields(rk::Fields<Loader>& f)
{
    f("SceneName", &Loader::SceneName)("Slider", &Loader::Slider)("DelayToSwitchScene",
                                                                  &Loader::DelayToSwitchScene);
}

void Loader::Awake()
{
    StartCoroutine(LoadingRoutine());
    StartCoroutine(ProgressRoutine());
}

void Loader::SetRefs(rk::RefFinder& i_Refs)
{
    if (!Slider)
        i_Refs.Fail("the loader has no progress bar (field \"Slider\")");
}

rk::Routine Loader::LoadingRoutine()
{
    co_await rk::NextFrame{};
    m_Operation = rk::SceneManager::LoadSceneAsync(SceneName);
    m_Operation->allowSceneActivation = false;
    while (!m_Operation->isDone())
    {
        // Progress stays at the threshold for the whole wait, so without the flag every frame
        // would start another final phase.
        if (m_Operation->progress() >= k_ReadyProgress && !m_IsInitStop)
        {
            m_IsInitStop = true;
            StartCoroutine(FinalPhaseRoutine());
        }
        if (m_IsSwitchAllowed)
            m_Operation->allowSceneActivation = true;
        co_await rk::NextFrame{};
    }
}

rk::Routine Loader::ProgressRoutine()
{
    // Also ends once the final phase sets the bar to 1.
    while (Slider && Slider->Value() < k_ReadyProgress)
    {
        Slider->SetValue(Slider->Value() + k_ProgressStep);
        co_await rk::NextFrame{};
    }
    co_await rk::NextFrame{};
}

rk::Routine Loader::FinalPhaseRoutine()
{
    co_await rk::WaitForSeconds{DelayToSwitchScene};
    if (Slider)
        Slider->SetValue(1.f);
    m_IsSwitchAllowed = true;
}
