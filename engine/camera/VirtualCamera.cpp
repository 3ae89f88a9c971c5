#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace rk
{

namespace
{

std::uint64_t g_NextActivationStamp = 1;

// Steepest pitch the aim takes, so the up vector never flips.
constexpr float kMaxPitchRadians = glm::radians(89.f);

// Fraction of the gap closed over `dt` by exponential damping with time constant `damping`.
float DampingFactor(float damping, float dt)
{
    return damping <= 0.f ? 1.f : 1.f - std::exp(-dt / damping);
}

// Angle above the view axis at which a point appears at `screenY` (0 bottom, 1 top) of the screen.
float ScreenAngle(float screenY, float fieldOfViewDegrees)
{
    return std::atan((2.f * screenY - 1.f) * std::tan(glm::radians(fieldOfViewDegrees) * 0.5f));
}

glm::quat Heading(const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.f, 1.f, 0.f));
}

} // namespace

void VirtualCamera::DescribeFields(Fields<VirtualCamera>& fields)
{
    fields("priority", &VirtualCamera::priority)("follow", &VirtualCamera::follow)(
        "lookAt", &VirtualCamera::lookAt)("followOffset", &VirtualCamera::followOffset)(
        "followSpace", &VirtualCamera::followSpace)("positionDamping", &VirtualCamera::positionDamping)(
        "rotationDamping", &VirtualCamera::rotationDamping)("fieldOfView", &VirtualCamera::fieldOfView)(
        "framing", &VirtualCamera::framing);
}

void VirtualCamera::ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation)
{
    transform()->SetPosition(position);
    transform()->SetRotation(rotation);
    m_HasHistory = true;
}

CameraPose VirtualCamera::State() const
{
    return {transform()->position(), transform()->rotation(), fieldOfView};
}

glm::vec3 VirtualCamera::BodyGoal(const glm::vec3& current, const glm::quat& rotation) const
{
    const Transform* target = follow.Get();
    if (!target)
        return current;
    if (framing.enabled && !lookAt)
    {
        const float angle = ScreenAngle(framing.screenY, fieldOfView);
        const glm::vec3 local(0.f, std::tan(angle) * framing.cameraDistance, framing.cameraDistance);
        return target->position() - rotation * local;
    }
    const glm::vec3 offset =
        followSpace == FollowSpace::TargetHeading ? Heading(target->rotation()) * followOffset : followOffset;
    return target->position() + offset;
}

glm::quat VirtualCamera::AimGoal(const glm::vec3& position, const glm::quat& current) const
{
    const Transform* target = lookAt.Get();
    if (!target)
        return current;
    const glm::vec3 toTarget = target->position() - position;
    const float horizontal = std::hypot(toTarget.x, toTarget.z);
    if (horizontal < 1e-5f && std::abs(toTarget.y) < 1e-5f)
        return current;
    const float elevation = std::atan2(toTarget.y, horizontal);
    const float screenAngle = framing.enabled ? ScreenAngle(framing.screenY, fieldOfView) : 0.f;
    const float pitchUp = std::clamp(elevation - screenAngle, -kMaxPitchRadians, kMaxPitchRadians);
    // Straight above or below, the heading cannot come from the target: keep the current one.
    const glm::vec3 heading = horizontal < 1e-5f ? current * glm::vec3(0.f, 0.f, 1.f) : toTarget;
    const float yaw = std::atan2(heading.x, heading.z);
    // A positive turn about X points +Z downwards, so looking up is a negative one.
    return glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)) * glm::angleAxis(-pitchUp, glm::vec3(1.f, 0.f, 0.f));
}

void VirtualCamera::UpdateCamera(float deltaSeconds)
{
    Transform* own = transform();
    glm::vec3 position = own->position();
    glm::quat rotation = own->rotation();
    // Without history (fresh or re-enabled without a forced pose) the camera starts at its goal.
    const float move = m_HasHistory ? DampingFactor(positionDamping, deltaSeconds) : 1.f;
    const float turn = m_HasHistory ? DampingFactor(rotationDamping, deltaSeconds) : 1.f;
    position += (BodyGoal(position, rotation) - position) * move;
    rotation = glm::slerp(rotation, AimGoal(position, rotation), turn);
    own->SetPosition(position);
    own->SetRotation(rotation);
    m_HasHistory = true;
}

void VirtualCamera::Awake()
{
    CameraRig::In(World::Current()).Add(this);
}

void VirtualCamera::OnEnable()
{
    m_ActivationStamp = g_NextActivationStamp++;
}

void VirtualCamera::OnDisable()
{
    m_HasHistory = false;
}

} // namespace rk
