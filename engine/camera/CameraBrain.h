#pragma once
// Sits on the rendering camera and carries it to the live virtual camera, blending between shots.

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTable.h"

#include <vector>

namespace rk
{

class VirtualCamera;

// Drives its object's transform (and the field of view of a Camera on it) from the highest-priority enabled
// virtual camera.
class CameraBrain : public Component
{
public:
    // Seconds of game time a switch between two live cameras blends over (eased in and out); 0 cuts.
    float defaultBlend = 1.f;

    // Declares the serialised fields.
    static void DescribeFields(Fields<CameraBrain>& fields);

    // The camera shown (the target of a running blend), or null.
    VirtualCamera* ActiveVirtualCamera() const { return m_Live.Get(); }
    // Whether a blend is running.
    bool IsBlending() const { return m_BlendDuration > 0.f; }
    // The pose the brain showed last.
    const CameraPose& Output() const { return m_Output; }

    // Picks the live camera among `cameras` and moves towards it over `deltaSeconds`; run by the rig.
    void UpdateBrain(float deltaSeconds, const std::vector<VirtualCamera*>& cameras);

    // Joins the world's camera rig and takes the object's pose as the first output.
    void Awake() override;

private:
    // The camera with the highest priority, the latest activated among equals; null for none.
    static VirtualCamera* PickLive(const std::vector<VirtualCamera*>& cameras);
    // Moves the object (and its lens) to `pose` and remembers it.
    void Show(const CameraPose& pose);

    // The camera being shown.
    Ref<VirtualCamera> m_Live;
    // The pose shown last.
    CameraPose m_Output;
    // The pose a running blend leaves from.
    CameraPose m_BlendFrom;
    // Seconds of the running blend gone by.
    float m_BlendElapsed = 0.f;
    // Length of the running blend; 0 when not blending.
    float m_BlendDuration = 0.f;
};

} // namespace rk
