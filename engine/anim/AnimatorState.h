#pragma once
// One named state of an animator controller: the clip it plays and how fast.

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace rk
{

// A state the animator can play or cross-fade into.
struct AnimatorState
{
    // The name Play and CrossFade select it by.
    std::string name;
    // The clip the state plays.
    std::shared_ptr<const AnimationClip> clip;
    // Playback rate of the clip.
    float speed = 1.f;
    // A float parameter multiplying the rate; empty for none.
    std::string speedParameter;
    // State cross-faded into when a non-looping clip ends; empty to hold the last pose.
    std::string next;
    // Seconds of that cross-fade.
    float exitTransition = 0.15f;
};

} // namespace rk
