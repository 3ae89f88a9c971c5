#pragma once
// Which object layers collide with which.

#include <array>
#include <cstdint>

namespace rk
{

// Symmetric 32 x 32 table of layer pairs that collide; every pair collides by default.
class LayerMatrix
{
public:
    // Number of layers.
    static constexpr int kLayerCount = 32;

    // Every pair collides.
    LayerMatrix();
    // Makes layers `a` and `b` ignore (or again see) each other; out-of-range layers are ignored.
    void SetIgnore(int a, int b, bool ignore);
    // Whether layers `a` and `b` ignore each other.
    bool Ignores(int a, int b) const;

private:
    // Whether `layer` is 0..31.
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    // Per layer, a bit per layer it collides with.
    std::array<std::uint32_t, kLayerCount> m_Collides;
};

} // namespace rk
