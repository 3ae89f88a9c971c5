#pragma once
// The description of a tween: timing, shape, identity and callbacks, fixed before it starts.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <memory>
#include <optional>

namespace rk
{

// Plain settings a tween is built with; the running state lives in the tween itself.
struct TweenSettings
{
    // Seconds to wait before the first cycle.
    float delay = 0.f;
    // Number of cycles; -1 repeats forever.
    int loops = 1;
    // How each cycle after the first begins.
    LoopType loopType = LoopType::Restart;
    // Shape of a cycle's progress (ignored while `curve` is set).
    Ease ease = Ease::OutQuad;
    // Overshoot of Back eases, amplitude of Elastic ones.
    float overshootOrAmplitude = Easing::kDefaultOvershoot;
    // Period of Elastic eases (0: the ease's default).
    float period = 0.f;
    // When set, progress is this curve over its key span instead of `ease`.
    std::shared_ptr<const AnimationCurve> curve;
    // The end value is an offset from the start value captured when the tween starts.
    bool relative = false;
    // Advance by real time, ignoring the world's time scale.
    bool independentUpdate = false;
    // The frame pass that advances the tween.
    UpdateType updateType = UpdateType::Normal;
    // Kill the tween as soon as it completes.
    bool autoKill = true;
    // Integer id used by kill and query functions.
    std::optional<int> intId;
    // Object used as id by kill and query functions (an empty Ref when none or destroyed).
    Ref<Object> objectId;
    // The object whose destruction kills the tween.
    Ref<Object> target;
    // Whether a target was given, so a destroyed one can be told from none.
    bool hasTarget = false;
    // Runs once when the first cycle begins (after the delay).
    std::function<void()> onStart;
    // Runs after every update that moved the tween.
    std::function<void()> onUpdate;
    // Runs when the tween reaches its end.
    std::function<void()> onComplete;
    // Runs once when the tween is killed, by a call or by its auto-kill.
    std::function<void()> onKill;
};

} // namespace rk
