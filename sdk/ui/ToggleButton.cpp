/*
 * Runs an on/off switch in which each change of state goes through SetState. Enabling, Set and a
 * click all end there; only the click asks for a slide. SetState moves the knob, updates the
 * image, stores the state and then tells the subscriber.
 */
#include "sdk/ui/ToggleButton.h"

#include "engine/scene/RefFinder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "sdk/ui/ImageToggle.h"

namespace QuorvelSDKSlim::UI
{

void ToggleButton::OnEnable()
{
    if (m_Button)
        m_Button->onClick.AddListener([this] { OnButtonDown(); });
    SetState(m_isOn, false);
}

void ToggleButton::OnDisable()
{
    // Without this, enabling again would add a second listener and one click would toggle twice.
    if (m_Button)
        m_Button->onClick.RemoveAllListeners();
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback)
{
    if (m_Title)
        m_Title->SetText(i_Title);
    // Runs before the new callback is subscribed, so that callback first hears of the next change,
    // not of this initial state.
    SetState(i_State, false);
    OnToggle.Reset();
    if (i_Callback)
        OnToggle.Subscribe(this, std::move(i_Callback));
}

void ToggleButton::SetState(bool i_SetTrue, bool i_Animate)
{
    // Stops an unfinished slide, which would otherwise keep pulling the knob towards the old mark.
    rk::Tweens::Kill(this);
    m_DummyTransform = i_SetTrue ? m_OnPosition : m_OffPosition;
    rk::RectTransform* knob = KnobRect();
    if (knob && m_DummyTransform)
    {
        const glm::vec2 rest = m_DummyTransform->LocalPosition();
        if (i_Animate)
            rk::UiTweens::LocalMove(knob, rest, k_SlideDuration).SetEase(rk::Ease::OutCirc).SetId(this);
        else
            knob->SetLocalPosition(rest);
    }
    if (m_ToggleImage)
        m_ToggleImage->Set(i_SetTrue);
    // Stored before the event, so a callback that reads m_isOn sees the new value. The event is
    // raised even when the state is unchanged.
    m_isOn = i_SetTrue;
    OnToggle.Invoke(i_SetTrue);
}

void ToggleButton::OnButtonDown()
{
    rk::Tweens::Kill(this);
    SetState(!m_isOn, true);
}

void ToggleButton::SetRefs(rk::RefFinder& i_Refs)
{
    m_Button = i_Refs.RequireInChildren<rk::Button>();
    m_Title = i_Refs.Require<rk::RichText>("Title");
    m_ToggleImage = i_Refs.RequireInChildren<ImageToggle>();
    m_OffPosition = i_Refs.Require<rk::RectTransform>("offPosition");
    m_OnPosition = i_Refs.Require<rk::RectTransform>("onPosition");
}

rk::RectTransform* ToggleButton::KnobRect() const
{
    return m_ToggleImage ? m_ToggleImage->GetComponent<rk::RectTransform>() : nullptr;
}

} // namespace QuorvelSDKSlim::UI
