#pragma once
// The loading scene's one component: it loads the game scene in the background behind a progress bar and
// switches to it once the load is ready and a fixed extra delay has passed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Slider.h"

#include <memory>
#include <string>

namespace rk
{
class AsyncOperation;
class RefFinder;
} // namespace rk

// Loads `SceneName` with activation held back and allows it `DelayToSwitchScene` seconds after it is ready.
class Loader : public rk::Component
{
public:
    // The scene to load ("scenes/Game.json", or a bare name for scenes/<name>.json).
    std::string SceneName;
    // The progress bar, 0..1.
    rk::Ref<rk::Slider> Slider;
    // Seconds of game time between the load being ready and the switch.
    float DelayToSwitchScene = 2.f;

    // Starts the loading and the progress routines.
    void Awake() override;
    // A loader without a progress bar stops the load of its file.
    void SetRefs(rk::RefFinder& i_Refs);
    // The running load, or null before it started.
    const rk::AsyncOperation* LoadOperation() const { return m_Operation.get(); }

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<Loader>& f);

private:
    // Waits a frame, starts the held-back load, then watches it until it is done.
    rk::Routine LoadingRoutine();
    // Fills the bar by 0.01 a frame up to 0.9.
    rk::Routine ProgressRoutine();
    // Waits the extra delay, fills the bar and allows the switch.
    rk::Routine FinalPhaseRoutine();

    // The final phase has been started.
    bool m_IsInitStop = false;
    // The switch may happen.
    bool m_IsSwitchAllowed = false;
    // The load in progress.
    std::shared_ptr<rk::AsyncOperation> m_Operation;
};
