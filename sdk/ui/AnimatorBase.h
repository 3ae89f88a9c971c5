#pragma once
// The common part of the tween animation components: one tween built from shared settings, started on
// enable when asked, and reset when the game resets.

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"
#include "sdk/util/TweenIDsBase.h"

namespace QuorvelSDKSlim
{

// Animates its object with one tween; subclasses capture a start value, restore it and build the tween.
class AnimatorBase : public rk::Component
{
public:
    // The free id that leaves a tween untagged.
    static constexpr int k_NoId = -9999;

    // True from an animation's start until it stops; nothing reads it.
    bool m_IsPlaying = false;
    // The running tween.
    rk::TweenHandle Tween;
    // Start the animation whenever the component is enabled.
    bool PlayOnEnable = false;
    // Pick StartTime at random when the component wakes.
    bool RandomStartTime = false;
    // Where in the first cycle a new tween starts, as a fraction 0..1 of Duration.
    float StartTime = 0.f;
    // Tag the tween with TweenID instead of Id.
    bool UseTweenID = false;
    // Free tween id.
    int Id = k_NoId;
    // Tween id chosen from the registry.
    int TweenID = TweenIDsBase::Default;
    // Seconds of one cycle.
    float Duration = 1.f;
    // Easing of each cycle.
    rk::Ease Ease = rk::Ease::Linear;
    // The end value is an offset from the start value.
    bool IsRelative = false;
    // The tween's update pass (applied by Scaler only).
    rk::UpdateType UpdateType = rk::UpdateType::Normal;
    // Ignore the game's time scale (applied by Scaler only).
    bool UpdateFrameIndependant = false;
    // Loop count passed to the tween; -1 loops forever.
    int LoopCount = 0;
    // How cycles follow each other.
    rk::LoopType LoopType = rk::LoopType::Restart;

    // TweenID when UseTweenID, else Id.
    int FinalID() const { return UseTweenID ? TweenID : Id; }

    // Draws the random start time when asked.
    void Awake() override;
    // Runs SetRestartAction.
    void Start() override;
    // Hook for subclasses, called when the component starts; empty here.
    virtual void SetRestartAction() {}
    // Follows game resets, restores the start value and plays when PlayOnEnable.
    void OnEnable() override;
    // Stops following game resets and stops the animation.
    void OnDisable() override;
    // Resets to the captured value unless the id is one the game reset spares.
    virtual void OnGameReset();
    // Stops the animation; subclasses then restore their captured value.
    virtual void ResetValues();
    // Completes the running tween and marks the animation playing; subclasses then build their tween.
    virtual void StartAnimation();
    // Marks the animation stopped and completes the running tween.
    virtual void StopAnimation();
    // Tags `i_Tween` with FinalID unless that is k_NoId.
    virtual void SetId(rk::TweenHandle& i_Tween);

    // The shared settings' serialised fields.
    static void DescribeFields(rk::Fields<AnimatorBase>& f);

protected:
    // Gives a freshly built tween the shared settings (ease, relative mode when `i_ApplyRelative`, loops),
    // keeps it as Tween, tags it, and moves it to StartTime when that lies inside the first cycle.
    void Launch(rk::TweenHandle i_Tween, bool i_ApplyRelative = true);
};

} // namespace QuorvelSDKSlim
