#pragma once
// A handle to a sequence: the tween controls plus the timeline-building calls.

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

#include <functional>
#include <memory>

namespace rk
{

// Builds and controls a sequence. Steps can be added only before it starts; tweens added must be fresh.
// Nested tweens follow the sequence's clock and update pass, and are killed with it.
class SequenceHandle : public TweenHandle
{
public:
    // An empty handle.
    SequenceHandle() = default;
    // A handle to `sequence`.
    explicit SequenceHandle(const std::shared_ptr<TweenSequence>& sequence) : TweenHandle(sequence) {}

    // Places `tween` at the current end.
    SequenceHandle& Append(const TweenHandle& tween);
    // Places `tween` where the last placed tween starts, so both play together.
    SequenceHandle& Join(const TweenHandle& tween);
    // Places `tween` at `seconds`; a tween ending past the current end extends the sequence.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    // Adds `seconds` of nothing at the current end.
    SequenceHandle& AppendInterval(float seconds);
    // Places `callback` at the current end.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    // Places `callback` at `seconds`; a time past the current end extends the sequence.
    SequenceHandle& InsertCallback(float seconds, std::function<void()> callback);

private:
    // The sequence behind the handle, or null once it is gone.
    std::shared_ptr<TweenSequence> LockSequence() const;
};

} // namespace rk
