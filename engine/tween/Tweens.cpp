/*
 * Offers tweening as static calls that work on the current world's TweenManager. Creating calls
 * build a tween, hand it to the manager and return a handle that only refers to it weakly. Kill
 * and query calls forward to the manager. Without a world, each call logs an error and gives an
 * empty handle, zero or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweener.h"

namespace rk
{

TweenManager* Tweens::Manager()
{
    if (!World::HasCurrent())
    {
        RK_LOG_ERROR("tweens need a world; none exists");
        return nullptr;
    }
    return &TweenManager::Of(World::Current());
}

TweenHandle Tweens::Play(std::unique_ptr<TweenTrack> track, float duration, Object* target)
{
    TweenManager* manager = Manager();
    if (!manager)
        return {};
    auto tween = std::make_shared<Tweener>(std::move(track), duration);
    // Only value tweens take the manager's default ease; Sequence leaves its tween linear.
    tween->settings().ease = manager->defaultEase;
    // Add comes before the handle is returned, so settings the caller chains on override the
    // manager's auto-kill default.
    manager->Add(tween);
    TweenHandle handle(tween);
    if (target)
        handle.SetTarget(target);
    return handle;
}

SequenceHandle Tweens::Sequence()
{
    TweenManager* manager = Manager();
    if (!manager)
        return {};
    auto sequence = std::make_shared<TweenSequence>();
    manager->Add(sequence);
    return SequenceHandle(sequence);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale)
{
    // A null track makes a plain timer whose completion is the call, and a negative delay becomes
    // zero. If no world exists the handle is empty and the callback is dropped without running.
    TweenHandle handle = Play(nullptr, seconds);
    handle.SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return handle;
}

int Tweens::Kill(int id, bool complete)
{
    TweenManager* manager = Manager();
    return manager ? manager->Kill(id, complete) : 0;
}

int Tweens::Kill(const Object* object, bool complete)
{
    TweenManager* manager = Manager();
    return manager ? manager->Kill(object, complete) : 0;
}

int Tweens::KillAll(bool complete)
{
    TweenManager* manager = Manager();
    return manager ? manager->KillAll(complete) : 0;
}

int Tweens::KillAllExcept(const std::vector<int>& sparedIds)
{
    TweenManager* manager = Manager();
    return manager ? manager->KillAllExcept(sparedIds) : 0;
}

bool Tweens::IsTweening(int id, bool alsoPlaying)
{
    TweenManager* manager = Manager();
    return manager && manager->IsTweening(id, alsoPlaying);
}

bool Tweens::IsTweening(const Object* object, bool alsoPlaying)
{
    TweenManager* manager = Manager();
    return manager && manager->IsTweening(object, alsoPlaying);
}

int Tweens::ActiveCount()
{
    TweenManager* manager = Manager();
    return manager ? manager->ActiveCount() : 0;
}

} // namespace rk
