#pragma once
// Entry points of the tweening library for the current world: make tweens, sequences and delayed calls,
// kill and query them by id or target.
//
// Extending: a module with its own animatable properties (UI images, rect transforms, ...) adds shortcut
// functions that call To(component, getter, setter, end, duration), passing the component as target so
// the tween dies with it, exactly as TransformTweens does for transforms.

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/ValueTrack.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace rk
{

// Static facade over the current world's TweenManager (installed on first use).
class Tweens
{
public:
    // The current world's manager, installed on first use; null when no world exists.
    static TweenManager* Manager();

    // Tweens a float, glm::vec2, glm::vec3 or glm::vec4 (colour) from its current value to `end`.
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // The same, killed (with its setter never called again) once `target` is destroyed.
    template <class T>
    static TweenHandle To(Object* target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // A tween over any track, for shortcut modules with their own kind of value.
    static TweenHandle Play(std::unique_ptr<TweenTrack> track, float duration, Object* target = nullptr);

    // A new empty sequence.
    static SequenceHandle Sequence();
    // Runs `callback` after `seconds`, by real time unless `ignoreTimeScale` is false.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale = true);

    // Kills the tweens tagged `id`; returns how many.
    static int Kill(int id, bool complete = false);
    // Kills the tweens tagged with or animating `object` (or a component of it); returns how many.
    static int Kill(const Object* object, bool complete = false);
    // Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    // Kills every tween not tagged with one of `sparedIds`, without completing; returns how many.
    static int KillAllExcept(const std::vector<int>& sparedIds);
    // Whether a tween tagged `id` is alive (and playing, when asked).
    static bool IsTweening(int id, bool alsoPlaying = false);
    // Whether a tween tagged with or animating `object` is alive (and playing, when asked).
    static bool IsTweening(const Object* object, bool alsoPlaying = false);
    // Number of live top-level tweens.
    static int ActiveCount();
};

template <class T>
TweenHandle Tweens::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration)
{
    return To<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

template <class T>
TweenHandle Tweens::To(Object* target, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration)
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                      std::is_same_v<T, glm::vec4>,
                  "tweens animate float, glm::vec2, glm::vec3 or glm::vec4 values");
    return Play(std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end), duration, target);
}

} // namespace rk
