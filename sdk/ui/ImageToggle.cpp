/*
 * Stores an on/off state, activates the matching image and deactivates the other, skipping either
 * when it is unset.
 */
#include "sdk/ui/ImageToggle.h"

#include "engine/core/GameObject.h"

namespace QuorvelSDKSlim
{

void ImageToggle::Set(bool i_State)
{
    m_State = i_State;
    if (OffImage)
        OffImage->gameObject()->SetActive(!i_State);
    if (OnImage)
        OnImage->gameObject()->SetActive(i_State);
}

void ImageToggle::Toggle()
{
    Set(!m_State);
}

} // namespace QuorvelSDKSlim
