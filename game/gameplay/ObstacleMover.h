#pragma once
// A finish target: waits below its place, rises when the last teammate has the ball, swings sideways,
// and shatters when the ball flies through it, completing the level with its multiplier.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class ComboCirclesVariablesEditor;
namespace rk
{
class Collider;
class MeshRenderer;
class Rigidbody;
} // namespace rk

// One target of the finish row.
class ObstacleMover : public rk::Component
{
public:
    // Most shards a target records.
    static constexpr std::size_t kMaxShards = 5;
    // How far below its place a target waits, in local units.
    static constexpr float kHiddenDepth = 3.f;
    // Index of the target that rises but never swings.
    static constexpr int kStillIndex = 3;

    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<ObstacleMover>& f);

    // The whole target; its material colour is the target's colour.
    rk::Ref<rk::MeshRenderer> m_Renderer;
    // Renderers of the shards.
    std::vector<rk::Ref<rk::MeshRenderer>> m_DestructableRenderer;
    // The shards' bodies, at most five.
    std::vector<rk::Ref<rk::Rigidbody>> m_Destructables;
    // Position in the row: colour index, rise delay and phase.
    int m_Index = 0;
    // The plain end piece: no rise, no motion, no shards.
    bool m_IsLastOne = false;
    // Multiplier this target awards.
    int m_Combo = 1;
    // Swing sense, 0 or 1, drawn at each reset.
    int m_Direction = 0;
    // World position when enabled: the raised pose.
    glm::vec3 m_StartPosition{0.f};
    // Swinging.
    bool m_IsMove = false;
    // Time origin of the swing.
    float m_EnabledTime = 0.f;
    // The shards' initial local positions.
    std::array<glm::vec3, kMaxShards> m_DestructablePositions{};
    // The shards' initial local rotations.
    std::array<glm::quat, kMaxShards> m_DestructableRotations{};

    // The finish-target group of the configuration.
    static const ComboCirclesVariablesEditor& m_Parameters();

    // Records the shards and the raised pose, colours the target, hides it below and follows the events.
    void OnEnable() override;
    // Stops following the events.
    void OnDisable() override;
    // Swings while the level is being played.
    void Update() override;
    // The ball flying through shatters the target and completes the level.
    void OnTriggerEnter(rk::Collider* i_Other) override;

    // Records each shard's local pose.
    void SetDestructableTransformValues();
    // Draws a new swing sense, gathers the shards and puts the target back below its place, hidden.
    void ResetTransform();
    // Shows the target and raises it into place after its index's delay.
    void LevelManager_OnLastPlayer();
    // Starts the swing from phase 0, except for the still target.
    void EnableTransformMovement();

private:
    // Number of shards handled: the bodies listed, at most five.
    std::size_t ShardCount() const;
    // Shows or hides the target's renderer (its object, unless that is this target's own object).
    void ShowRenderer(bool i_Visible);
    // Frees the shards and pushes each away from the ball.
    void Shatter();
};
