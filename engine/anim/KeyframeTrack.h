#pragma once
// A track of three-component keys (Euler angles or position offsets) sampled at any time.

#include <glm/vec3.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace rk
{

// How values between two keys are found.
enum class Interpolation
{
    // Straight line from key to key.
    Linear,
    // Eases out of each key and into the next (flat at the keys).
    Smooth,
};

// The interpolation a file names ("linear", "smooth"), or nothing for an unknown name.
std::optional<Interpolation> ParseInterpolation(std::string_view name);

// One key of a track.
struct VectorKey
{
    // Seconds from the start of the clip.
    float time = 0.f;
    // The value at that time.
    glm::vec3 value{0.f};
};

// Keys in time order; before the first and after the last key the track holds their values.
class KeyframeTrack
{
public:
    // An empty track.
    KeyframeTrack() = default;
    // A track through `keys` (sorted by time here).
    KeyframeTrack(std::vector<VectorKey> keys, Interpolation interpolation);

    // The value at `time`; zero for an empty track.
    glm::vec3 Sample(float time) const;
    // Whether the track has no keys.
    bool empty() const { return m_Keys.empty(); }
    // The keys in time order.
    const std::vector<VectorKey>& keys() const { return m_Keys; }
    // How the track interpolates.
    Interpolation interpolation() const { return m_Interpolation; }

private:
    // Keys in time order.
    std::vector<VectorKey> m_Keys;
    // How values between keys are found.
    Interpolation m_Interpolation = Interpolation::Linear;
};

} // namespace rk
