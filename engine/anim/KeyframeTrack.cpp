/*
 * Holds keys sorted by time and samples between them. The constructor's sort is what Sample's end
 * checks and binary search rely on.
 */
#include "engine/anim/KeyframeTrack.h"

#include <algorithm>

namespace rk
{

std::optional<Interpolation> ParseInterpolation(std::string_view name)
{
    if (name == "linear")
        return Interpolation::Linear;
    if (name == "smooth")
        return Interpolation::Smooth;
    return std::nullopt;
}

KeyframeTrack::KeyframeTrack(std::vector<VectorKey> keys, Interpolation interpolation)
    : m_Keys(std::move(keys)), m_Interpolation(interpolation)
{
    // Stable, so keys sharing a time keep their given order and can form a step.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });
}

glm::vec3 KeyframeTrack::Sample(float time) const
{
    if (m_Keys.empty())
        return glm::vec3(0.f);
    if (time <= m_Keys.front().time)
        return m_Keys.front().value;
    if (time >= m_Keys.back().time)
        return m_Keys.back().value;
    // Finds the first key strictly later than `time`. The end checks guarantee it exists and has a
    // predecessor, and the divisor below is positive even with duplicate times.
    const auto after = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                        [](float t, const VectorKey& key) { return t < key.time; });
    const VectorKey& next = *after;
    const VectorKey& previous = *(after - 1);
    float t = (time - previous.time) / (next.time - previous.time);
    // Smoothstep: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay put.
    if (m_Interpolation == Interpolation::Smooth)
        t = t * t * (3.f - 2.f * t);
    return previous.value + (next.value - previous.value) * t;
}

} // namespace rk
