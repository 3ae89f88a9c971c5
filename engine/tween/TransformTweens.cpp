/*
 * Builds tweens over a transform in two layers: the public methods choose a property and an axis,
 * and the helpers above them make the tween with the transform as its target. A Vec3Property pairs
 * the getter and setter of one vector property, so the same helpers serve position, scale and
 * Euler angles. The lambdas hold the raw transform pointer and must not be called once the
 * transform is gone, which is why each tween needs the transform as target. Null is checked before
 * any lambda is called.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/RotationTrack.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/VibrationTrack.h"

#include <functional>

namespace rk
{

namespace
{
using Vec3Getter = std::function<glm::vec3()>;
using Vec3Setter = std::function<void(glm::vec3)>;

struct Vec3Property
{
    Vec3Getter get;
    Vec3Setter set;
};

// Accepts null, because the lambdas only store the pointer; the helpers return an empty handle
// before either one is called.
Vec3Property WorldPosition(Transform* t)
{
    return {[t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }};
}

Vec3Property LocalPosition(Transform* t)
{
    return {[t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }};
}

Vec3Property LocalScale(Transform* t)
{
    return {[t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }};
}

// Angles rather than a quaternion, so punches and shakes can treat rotation as a plain vector,
// just like position.
Vec3Property LocalEuler(Transform* t)
{
    return {[t] { return t->localEulerAngles(); }, [t](glm::vec3 v) { t->SetLocalEulerAngles(v); }};
}

// Sets all three axes at every write, so it can overwrite what an axis tween does to the same
// property at the same time.
TweenHandle VectorTween(Transform* t, const Vec3Property& property, glm::vec3 end, float duration)
{
    if (!t)
        return {};
    return Tweens::To<glm::vec3>(t, property.get, property.set, end, duration);
}

// One axis of a vector property; the other axes are read at every write, so tweens on other axes combine.
TweenHandle AxisTween(Transform* t, const Vec3Property& property, int axis, float end, float duration)
{
    if (!t)
        return {};
    return Tweens::To<float>(
        t, [get = property.get, axis] { return get()[axis]; },
        [property, axis](float value)
        {
            // Reading the vector afresh keeps changes made by others: if y has moved to 3 since
            // the last write, an x tween reaching 5 turns (4, 3, 0) into (5, 3, 0) and leaves y
            // alone.
            glm::vec3 current = property.get();
            current[axis] = value;
            property.set(current);
        },
        end, duration);
}

TweenHandle RotationTween(Transform* t, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                          glm::vec3 endEuler, float duration, RotateMode mode)
{
    if (!t)
        return {};
    // The path is prepared in RotationTrack::Capture from the start rotation and the mode, so
    // nothing here depends on the transform's present pose.
    return Tweens::Play(std::make_unique<RotationTrack>(std::move(get), std::move(set), endEuler, mode),
                        duration, t);
}

TweenHandle PunchTween(Transform* t, const Vec3Property& property, glm::vec3 punch, float duration,
                       int vibrato, float elasticity)
{
    if (!t)
        return {};
    // Vibrato is a rate per second, so the duration is needed too: a longer punch swings more
    // often, not more slowly.
    const int steps = VibrationTrack::StepCount(static_cast<float>(vibrato), duration);
    // Captures by value, since the track may call this after the function has returned and its
    // parameters are gone.
    auto path = [=] { return VibrationTrack::PunchPath(punch, steps, elasticity); };
    return Tweens::Play(std::make_unique<VibrationTrack>(property.get, property.set, path), duration, t);
}

TweenHandle ShakeTween(Transform* t, const Vec3Property& property, float duration, glm::vec3 strength,
                       int vibrato, float randomness, bool fadeOut)
{
    if (!t)
        return {};
    const int steps = VibrationTrack::StepCount(static_cast<float>(vibrato), duration);
    auto path = [=] { return VibrationTrack::ShakePath(strength, steps, randomness, fadeOut); };
    return Tweens::Play(std::make_unique<VibrationTrack>(property.get, property.set, path), duration, t);
}
} // namespace

TweenHandle TransformTweens::Move(Transform* transform, glm::vec3 end, float duration)
{
    return VectorTween(transform, WorldPosition(transform), end, duration);
}

TweenHandle TransformTweens::MoveX(Transform* transform, float end, float duration)
{
    // The index selects the glm component: 0 is x, 1 is y and 2 is z.
    return AxisTween(transform, WorldPosition(transform), 0, end, duration);
}

TweenHandle TransformTweens::MoveY(Transform* transform, float end, float duration)
{
    return AxisTween(transform, WorldPosition(transform), 1, end, duration);
}

TweenHandle TransformTweens::MoveZ(Transform* transform, float end, float duration)
{
    return AxisTween(transform, WorldPosition(transform), 2, end, duration);
}

TweenHandle TransformTweens::LocalMove(Transform* transform, glm::vec3 end, float duration)
{
    // Written relative to the parent, so the object still follows a parent that moves during the
    // tween.
    return VectorTween(transform, LocalPosition(transform), end, duration);
}

TweenHandle TransformTweens::LocalMoveX(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalPosition(transform), 0, end, duration);
}

TweenHandle TransformTweens::LocalMoveY(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalPosition(transform), 1, end, duration);
}

TweenHandle TransformTweens::LocalMoveZ(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalPosition(transform), 2, end, duration);
}

TweenHandle TransformTweens::Rotate(Transform* transform, glm::vec3 endEuler, float duration, RotateMode mode)
{
    Transform* t = transform;
    return RotationTween(
        t, [t] { return t->rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, endEuler, duration, mode);
}

TweenHandle TransformTweens::LocalRotate(Transform* transform, glm::vec3 endEuler, float duration,
                                         RotateMode mode)
{
    Transform* t = transform;
    return RotationTween(
        t, [t] { return t->localRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, endEuler,
        duration, mode);
}

TweenHandle TransformTweens::LookAt(Transform* transform, glm::vec3 worldPoint, float duration,
                                    glm::vec3 worldUp)
{
    Transform* t = transform;
    // Needs its own null check, because it builds the track for a ready orientation directly and
    // does not pass through RotationTween.
    if (!t)
        return {};
    // The transform computes its own look-at pose; we borrow it and put the rotation back.
    auto endRotation = [t, worldPoint, worldUp]
    {
        // Saved first, as LookAt overwrites the rotation; without the restore below, the transform
        // would be left in its final pose before the turn has begun.
        const glm::quat before = t->rotation();
        t->LookAt(worldPoint, worldUp);
        const glm::quat facing = t->rotation();
        t->SetRotation(before);
        return facing;
    };
    // The function is passed, not its result, so the facing is worked out from where the transform
    // stands when the track asks, not from its position now.
    auto track = std::make_unique<RotationTrack>([t] { return t->rotation(); },
                                                 [t](glm::quat q) { t->SetRotation(q); }, endRotation);
    return Tweens::Play(std::move(track), duration, t);
}

TweenHandle TransformTweens::Scale(Transform* transform, glm::vec3 end, float duration)
{
    return VectorTween(transform, LocalScale(transform), end, duration);
}

TweenHandle TransformTweens::Scale(Transform* transform, float end, float duration)
{
    // Fills every axis, so 2 becomes (2, 2, 2).
    return Scale(transform, glm::vec3(end), duration);
}

TweenHandle TransformTweens::ScaleX(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalScale(transform), 0, end, duration);
}

TweenHandle TransformTweens::ScaleY(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalScale(transform), 1, end, duration);
}

TweenHandle TransformTweens::ScaleZ(Transform* transform, float end, float duration)
{
    return AxisTween(transform, LocalScale(transform), 2, end, duration);
}

TweenHandle TransformTweens::PunchPosition(Transform* transform, glm::vec3 punch, float duration, int vibrato,
                                           float elasticity)
{
    return PunchTween(transform, LocalPosition(transform), punch, duration, vibrato, elasticity);
}

TweenHandle TransformTweens::PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato,
                                        float elasticity)
{
    return PunchTween(transform, LocalScale(transform), punch, duration, vibrato, elasticity);
}

TweenHandle TransformTweens::PunchRotation(Transform* transform, glm::vec3 punch, float duration, int vibrato,
                                           float elasticity)
{
    return PunchTween(transform, LocalEuler(transform), punch, duration, vibrato, elasticity);
}

TweenHandle TransformTweens::ShakePosition(Transform* transform, float duration, glm::vec3 strength,
                                           int vibrato, float randomness, bool fadeOut)
{
    return ShakeTween(transform, LocalPosition(transform), duration, strength, vibrato, randomness, fadeOut);
}

TweenHandle TransformTweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                                           float randomness, bool fadeOut)
{
    // The explicit vector selects the other overload; passing the float on would call this same
    // method without end.
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle TransformTweens::ShakeRotation(Transform* transform, float duration, glm::vec3 strength,
                                           int vibrato, float randomness, bool fadeOut)
{
    // The property is the Euler triple, so strength is in degrees; a value that suits
    // ShakePosition, such as 1, gives only a slight turn here.
    return ShakeTween(transform, LocalEuler(transform), duration, strength, vibrato, randomness, fadeOut);
}

TweenHandle TransformTweens::ShakeScale(Transform* transform, float duration, glm::vec3 strength, int vibrato,
                                        float randomness, bool fadeOut)
{
    return ShakeTween(transform, LocalScale(transform), duration, strength, vibrato, randomness, fadeOut);
}

} // namespace rk
