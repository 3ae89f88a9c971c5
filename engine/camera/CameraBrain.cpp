/*
 * Carries a rendering camera to the pose of the winning virtual camera, at once or over an eased
 * blend. When UpdateBrain picks a different camera it records the starting pose and blend length;
 * Show then writes each pose to the transform and lens and keeps it in m_Output.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace rk
{

void CameraBrain::DescribeFields(Fields<CameraBrain>& fields)
{
    fields("defaultBlend", &CameraBrain::defaultBlend);
}

VirtualCamera* CameraBrain::PickLive(const std::vector<VirtualCamera*>& cameras)
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras)
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationStamp() > best->activationStamp()))
            best = camera;
    return best;
}

void CameraBrain::UpdateBrain(float deltaSeconds, const std::vector<VirtualCamera*>& cameras)
{
    VirtualCamera* live = PickLive(cameras);
    if (live != m_Live.Get())
    {
        // A blend needs a shot to leave; coming from no live camera is a cut.
        const bool blend = m_Live.Get() != nullptr && live && defaultBlend > 0.f;
        // The blend leaves from what the camera shows now, even if something else moved it meanwhile.
        m_BlendFrom = {transform()->position(), transform()->rotation(), m_Output.fieldOfView};
        m_BlendElapsed = 0.f;
        m_BlendDuration = blend ? defaultBlend : 0.f;
        m_Live = live;
    }
    if (!live)
        return;
    // Read anew on each update, so a blend also follows a target that is moving.
    const CameraPose target = live->State();
    if (!IsBlending())
    {
        Show(target);
        return;
    }
    m_BlendElapsed += deltaSeconds;
    const float t = std::clamp(m_BlendElapsed / m_BlendDuration, 0.f, 1.f);
    // Smoothstep easing: t = 0.25 gives 0.0625 * 2.5, about 0.16, and t = 0.5 gives 0.5.
    Show(CameraPose::Blend(m_BlendFrom, target, t * t * (3.f - 2.f * t)));
    // The full target pose has just been shown, so clearing the length makes the next update
    // follow the camera directly.
    if (t >= 1.f)
        m_BlendDuration = 0.f;
}

void CameraBrain::Show(const CameraPose& pose)
{
    m_Output = pose;
    transform()->SetPosition(pose.position);
    transform()->SetRotation(pose.rotation);
    if (auto* lens = GetComponent<Camera>())
        lens->fieldOfView = pose.fieldOfView;
}

void CameraBrain::Awake()
{
    m_Output = {transform()->position(), transform()->rotation(), m_Output.fieldOfView};
    CameraRig::In(World::Current()).Add(this);
}

} // namespace rk
