#pragma once
// Small enumerations shared by every part of the tweening library.

namespace rk
{

// Easing functions that shape a tween's progress over one cycle.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How a looping tween begins its next cycle.
enum class LoopType
{
    // Jumps back to the start value.
    Restart,
    // Plays the next cycle backwards.
    Yoyo,
    // Continues from the end value, adding the same change again.
    Incremental,
};

// Which frame pass advances a tween.
enum class UpdateType
{
    // After Update, named timers and routines.
    Normal,
    // After LateUpdate.
    Late,
    // Once per physics step, by the fixed step length.
    Fixed,
};

// How a rotation tween interprets its end value.
enum class RotateMode
{
    // To the end orientation along the shortest path.
    Fast,
    // Interpolates the Euler angles themselves, so a turn may exceed 360 degrees.
    FastBeyond360,
    // Adds the Euler angles about the parent's (or world's) axes.
    WorldAxisAdd,
    // Adds the Euler angles about the object's own axes.
    LocalAxisAdd,
};

} // namespace rk
