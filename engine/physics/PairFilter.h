#pragma once
// Decides which Bullet objects may form contact pairs.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace rk
{

class LayerMatrix;

// Broad-phase filter: the layer matrix, no pairs without a rigid body, none inside one body,
// and no solid pairs that nothing free takes part in.
class PairFilter final : public btOverlapFilterCallback
{
public:
    // Filters by `layers`, which must outlive the filter.
    explicit PairFilter(const LayerMatrix& layers) : m_Layers(layers) {}
    // Whether the two proxies may touch.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    // The layer matrix consulted.
    const LayerMatrix& m_Layers;
};

} // namespace rk
