/*
 * Keeps keyframes ordered by time and computes the curve between them with a cubic that matches
 * both keys' values and slopes. The constructor and AddKey establish the order, and Evaluate's
 * binary search relies on it. Evaluate answers times outside the keys itself and hands the rest to
 * Hermite, one segment at a time.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace rk
{

namespace
{
bool EarlierKey(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

// Cubic Hermite segment between two keys; the tangents are slopes per unit of curve time.
float Hermite(const Keyframe& a, const Keyframe& b, float time)
{
    const float span = b.time - a.time;
    // Keys at equal times would divide by zero below. One non-finite tangent on either side is
    // enough to turn the segment into a step.
    if (span <= 0.f || !std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys))
{
    std::stable_sort(m_Keys.begin(), m_Keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    // Equal times keep insertion order, as the constructor's stable sort does.
    const auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key, EarlierKey);
    const auto inserted = m_Keys.insert(at, key);
    return static_cast<int>(inserted - m_Keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
        return 0.f;
    if (time <= m_Keys.front().time)
        return m_Keys.front().value;
    if (time >= m_Keys.back().time)
        return m_Keys.back().value;
    // For a time strictly between the end keys this finds the first later key, so next - 1 exists.
    // With keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), Keyframe{time, 0.f, 0.f, 0.f}, EarlierKey);
    return Hermite(*(next - 1), *next, time);
}

} // namespace rk
