#pragma once
// What a value tween animates: reads its start once, then writes values along the way.

namespace rk
{

// The property side of a tween; the tween owns the timing, the track owns the values.
class TweenTrack
{
public:
    virtual ~TweenTrack() = default;
    // Reads the start value when the tween starts; with `relative` the end value is an offset from it.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress `eased` of a cycle after `loopOffset` whole changes (incremental
    // loops).
    virtual void Apply(float eased, int loopOffset) = 0;
};

} // namespace rk
