#pragma once
// Bullet ray and sweep callbacks that resolve hits to colliders and honour a layer mask.

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include <vector>

namespace rk
{

class Collider;

// One collider met by a cast.
struct CastHit
{
    // The collider hit.
    Collider* collider = nullptr;
    // Fraction of the cast's length at the hit.
    float fraction = 1.f;
    // World normal at the hit.
    glm::vec3 normal{0.f};
    // World point of the hit (sweeps only; rays derive it from the fraction).
    glm::vec3 point{0.f};
};

// Collects the nearest hit, or every hit, of a ray.
class RayCollector final : public btCollisionWorld::RayResultCallback
{
public:
    // Keeps only colliders on layers of `layerMask`; `everyHit` keeps all of them, not just the nearest.
    RayCollector(int layerMask, bool everyHit)
        : m_LayerMask(static_cast<unsigned>(layerMask)), m_EveryHit(everyHit)
    {
    }
    // Skips objects whose every collider is off the mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // Records one hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    // The hits kept, nearest first once sorted by the caller.
    std::vector<CastHit>& hits() { return m_Hits; }

private:
    // Layers that count.
    unsigned m_LayerMask;
    // Keep every hit, not only the nearest.
    bool m_EveryHit;
    // Hits kept so far.
    std::vector<CastHit> m_Hits;
};

// Collects the nearest hit of a swept shape.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback
{
public:
    // Keeps only colliders on layers of `layerMask`.
    explicit SweepCollector(int layerMask) : m_LayerMask(static_cast<unsigned>(layerMask)) {}
    // Skips objects whose every collider is off the mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // Records one hit if it is nearer than the last.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;
    // The nearest hit, if any.
    const CastHit* nearest() const { return m_Found ? &m_Nearest : nullptr; }

private:
    // Layers that count.
    unsigned m_LayerMask;
    // Whether m_Nearest holds a hit.
    bool m_Found = false;
    // The nearest hit so far.
    CastHit m_Nearest;
};

} // namespace rk
