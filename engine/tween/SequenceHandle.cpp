/*
 * Builds a sequence's timeline through chainable calls. Each call locks the handle, passes a time
 * and a tween or callback to the sequence, and returns the handle itself. When the lock gives null
 * the call changes nothing, yet the chain can go on.
 */
#include "engine/tween/SequenceHandle.h"

namespace rk
{

std::shared_ptr<TweenSequence> SequenceHandle::LockSequence() const
{
    // Only sequences are ever wrapped by this handle.
    return std::static_pointer_cast<TweenSequence>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween)
{
    // The cycle length is the current end of the timeline: with 2 seconds placed, the tween goes
    // in at 2.
    if (const auto sequence = LockSequence())
        sequence->Insert(sequence->CycleDuration(), tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween)
{
    // A Join right after that Append uses 2 again, not the new end.
    if (const auto sequence = LockSequence())
        sequence->Insert(sequence->LastTweenStart(), tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween)
{
    if (const auto sequence = LockSequence())
        sequence->Insert(seconds, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds)
{
    if (const auto sequence = LockSequence())
        sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback)
{
    if (const auto sequence = LockSequence())
        sequence->InsertCallback(sequence->CycleDuration(), std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> callback)
{
    if (const auto sequence = LockSequence())
        sequence->InsertCallback(seconds, std::move(callback));
    return *this;
}

} // namespace rk
