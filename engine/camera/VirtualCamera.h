#pragma once
// A camera shot: follows and aims at targets; the brain on the rendering camera shows the live one.

#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTable.h"

#include <cstdint>

namespace rk
{

class Transform;

// Axes a follow offset is measured in.
enum class FollowSpace
{
    // World axes.
    World,
    // The followed target's heading (its yaw only), so the camera stays behind it as it turns.
    TargetHeading,
};

// Scene files name the follow spaces.
template <>
struct EnumNames<FollowSpace>
{
    // "World", "TargetHeading".
    static constexpr EnumName<FollowSpace> entries[] = {{FollowSpace::World, "World"},
                                                        {FollowSpace::TargetHeading, "TargetHeading"}};
};

// One virtual camera. Its own transform carries the pose it computes each frame.
//
// Body: with a follow target the camera sits at target + followOffset; with the framing stage on and no
// look-at target it keeps its rotation and sits `cameraDistance` along its view from the followed target,
// which appears at the framing height. Aim: with a look-at target it turns to it (yaw and pitch, no roll),
// keeping it at the framing height when the stage is on, at the centre otherwise.
class VirtualCamera : public Component
{
public:
    // Higher wins among enabled cameras; the most recently enabled wins a tie.
    int priority = 10;
    // Target the camera moves with; empty for none.
    Ref<Transform> follow;
    // Target the camera aims at; empty for none.
    Ref<Transform> lookAt;
    // Offset from the followed target.
    glm::vec3 followOffset{0.f, 5.f, -8.f};
    // Axes of the offset.
    FollowSpace followSpace = FollowSpace::World;
    // Seconds for the position to close about two thirds of the gap to its goal; 0 moves at once.
    float positionDamping = 0.f;
    // Seconds for the rotation to close about two thirds of the gap to its goal; 0 turns at once.
    float rotationDamping = 0.f;
    // Vertical field of view in degrees.
    float fieldOfView = 60.f;
    // The framing stage.
    CameraFraming framing;

    // Declares the serialised fields.
    static void DescribeFields(Fields<VirtualCamera>& fields);

    // Puts the camera at a pose now, so it takes over from there without a jump.
    void ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation);
    // The pose computed last (the transform's world pose and this camera's lens).
    CameraPose State() const;
    // Order of the last enabling among all virtual cameras (larger is more recent).
    std::uint64_t activationStamp() const { return m_ActivationStamp; }

    // Moves the camera towards its goals over `deltaSeconds`; called by the camera rig every frame.
    void UpdateCamera(float deltaSeconds);

    // Joins the world's camera rig.
    void Awake() override;
    // Stamps the activation for tie breaks.
    void OnEnable() override;
    // Forgets the damping history: enabled again without a forced pose, it starts at its goal.
    void OnDisable() override;

private:
    // Where the camera wants to be: behind its follow target (or framing it), or where it is.
    glm::vec3 BodyGoal(const glm::vec3& current, const glm::quat& rotation) const;
    // How the camera wants to face: at its look-at target, or as it does now.
    glm::quat AimGoal(const glm::vec3& position, const glm::quat& current) const;

    // When the camera was last enabled, to break priority ties towards the newest.
    std::uint64_t m_ActivationStamp = 0;
    // Whether it has moved since enabled; without that the first move jumps to the goal.
    bool m_HasHistory = false;
};

} // namespace rk
