#pragma once
// Shows one of two images for an on/off state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiImage.h"

namespace QuorvelSDKSlim
{

// Keeps exactly one of its two images active: the on image for true, the off image for false.
class ImageToggle : public rk::Component
{
public:
    // The state shown.
    bool m_State = false;
    // Shown while the state is true.
    rk::Ref<rk::UiImage> OnImage;
    // Shown while the state is false.
    rk::Ref<rk::UiImage> OffImage;

    // Stores the state and shows the matching image only.
    void Set(bool i_State);
    // Set with the inverse of the stored state.
    void Toggle();

    // The toggle's serialised fields.
    static void DescribeFields(rk::Fields<ImageToggle>& f)
    {
        f("m_State", &ImageToggle::m_State)("OnImage", &ImageToggle::OnImage)("OffImage",
                                                                              &ImageToggle::OffImage);
    }
};

} // namespace QuorvelSDKSlim
