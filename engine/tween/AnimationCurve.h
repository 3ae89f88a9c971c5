#pragma once
// A curve of keyframes evaluated by cubic Hermite interpolation, used to ease tweens by hand-made shapes.

#include <vector>

namespace rk
{

// One point of an animation curve with the slopes on either side of it.
struct Keyframe
{
    // Position of the key on the curve's time axis.
    float time = 0.f;
    // Value of the curve at `time`.
    float value = 0.f;
    // Slope arriving at the key; an infinite slope makes the segment before it hold its start value.
    float inTangent = 0.f;
    // Slope leaving the key; an infinite slope makes the segment after it hold this key's value.
    float outTangent = 0.f;
};

// Keyframes ordered by time; outside the first and last key the curve holds their values.
class AnimationCurve
{
public:
    // An empty curve, which evaluates to 0 everywhere.
    AnimationCurve() = default;
    // A curve through `keys` (sorted by time here, so any order is accepted).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key keeping the order by time; returns its index.
    int AddKey(const Keyframe& key);
    // The keys in time order.
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    // Number of keys.
    int length() const { return static_cast<int>(m_Keys.size()); }

    // Value of the curve at `time`.
    float Evaluate(float time) const;

private:
    // Keys in time order.
    std::vector<Keyframe> m_Keys;
};

} // namespace rk
