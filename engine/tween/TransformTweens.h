#pragma once
// Tween shortcuts for transforms: move, rotate, scale, look-at, punch and shake. Each tween has the
// transform as target, so it dies with the object; a null transform gives an empty handle.

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <glm/vec3.hpp>

namespace rk
{

class Transform;

// Static shortcuts building tweens over a Transform's position, rotation and scale.
class TransformTweens
{
public:
    // Moves to a world position.
    static TweenHandle Move(Transform* transform, glm::vec3 end, float duration);
    // Moves the world x only.
    static TweenHandle MoveX(Transform* transform, float end, float duration);
    // Moves the world height only.
    static TweenHandle MoveY(Transform* transform, float end, float duration);
    // Moves the world z only.
    static TweenHandle MoveZ(Transform* transform, float end, float duration);
    // Moves to a position relative to the parent.
    static TweenHandle LocalMove(Transform* transform, glm::vec3 end, float duration);
    // Moves the local x only.
    static TweenHandle LocalMoveX(Transform* transform, float end, float duration);
    // Moves the local y only.
    static TweenHandle LocalMoveY(Transform* transform, float end, float duration);
    // Moves the local z only.
    static TweenHandle LocalMoveZ(Transform* transform, float end, float duration);

    // Turns the world rotation towards (or, in the add modes, by) Euler angles in degrees.
    static TweenHandle Rotate(Transform* transform, glm::vec3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    // Turns the local rotation towards (or, in the add modes, by) Euler angles in degrees.
    static TweenHandle LocalRotate(Transform* transform, glm::vec3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Turns the forward axis towards a world point (the point is read when the tween starts).
    static TweenHandle LookAt(Transform* transform, glm::vec3 worldPoint, float duration,
                              glm::vec3 worldUp = glm::vec3(0.f, 1.f, 0.f));

    // Scales the local scale to `end`.
    static TweenHandle Scale(Transform* transform, glm::vec3 end, float duration);
    // Scales the local scale to `end` on every axis.
    static TweenHandle Scale(Transform* transform, float end, float duration);
    // Scales the local x only.
    static TweenHandle ScaleX(Transform* transform, float end, float duration);
    // Scales the local y only.
    static TweenHandle ScaleY(Transform* transform, float end, float duration);
    // Scales the local z only.
    static TweenHandle ScaleZ(Transform* transform, float end, float duration);

    // Pushes the local position by `punch` and springs back; `vibrato` swings per second, `elasticity` 0..1.
    static TweenHandle PunchPosition(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.f);
    // Pushes the local scale by `punch` and springs back.
    static TweenHandle PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.f);
    // Pushes the local rotation by Euler angles `punch` and springs back.
    static TweenHandle PunchRotation(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.f);

    // Shakes the local position up to `strength` per axis; `randomness` in degrees (0..180).
    static TweenHandle ShakePosition(Transform* transform, float duration, glm::vec3 strength,
                                     int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
    // Shakes the local position up to `strength` on every axis.
    static TweenHandle ShakePosition(Transform* transform, float duration, float strength = 1.f,
                                     int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
    // Shakes the local rotation up to `strength` degrees per axis.
    static TweenHandle ShakeRotation(Transform* transform, float duration, glm::vec3 strength,
                                     int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
    // Shakes the local scale up to `strength` per axis.
    static TweenHandle ShakeScale(Transform* transform, float duration, glm::vec3 strength, int vibrato = 10,
                                  float randomness = 90.f, bool fadeOut = true);
};

} // namespace rk
