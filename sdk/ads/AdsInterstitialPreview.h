#pragma once
// The countdown overlay shown before an interstitial: a number counts down in real time and the advert is
// asked for as the step showing 1 ends.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"

#include <functional>

namespace rk
{
class GameObject;
class RefFinder;
class Text;
} // namespace rk

namespace QuorvelSDKSlim
{

// Sits on an object that stays active; its "Root" child is the overlay.
class AdsInterstitialPreview : public rk::Component
{
public:
    // A callback without arguments.
    using Action = std::function<void()>;

    // When false, Show runs its callbacks at once without any overlay.
    bool IsEnabled = true;
    // The first number shown.
    int StepCount = 3;
    // Seconds of real time each number stays.
    float DelayPerStep = 0.5f;
    // The overlay shown and hidden.
    rk::Ref<rk::GameObject> Root;
    // The number display.
    rk::Ref<rk::Text> CountText;

    // Shows the overlay without callbacks.
    void Show() { Show(nullptr, nullptr); }
    // Starts the countdown (restarting a running one, whose show callback is dropped); `i_ShowAdCallback`
    // runs as the step showing 1 ends, `i_CloseCallback` when the overlay closes.
    void Show(Action i_ShowAdCallback, Action i_CloseCallback = nullptr);
    // Runs the close callback, hides the overlay and stops the countdown.
    void Close();
    // Whether a countdown runs.
    bool IsCounting() const { return !m_Countdown.IsDone(); }
    // Resolves Root and CountText by the names "Root" and "Count" when the scene left them empty.
    void SetRefs(rk::RefFinder& i_Refs);

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<AdsInterstitialPreview>& f);

private:
    // The countdown from StepCount to 0.
    rk::Routine Countdown();
    // Writes the step number.
    void SetCount(int i_Step);

    // Callbacks of the running countdown.
    Action m_ShowAdCallback;
    Action m_CloseCallback;
    // Real time left on the current step.
    float m_DelayNow = 0.0f;
    // The running countdown.
    rk::Coroutine m_Countdown;
};

} // namespace QuorvelSDKSlim
