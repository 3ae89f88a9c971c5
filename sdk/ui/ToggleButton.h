#pragma once
// A labelled on/off switch whose knob slides between two marks and which reports every state change
// to its one callback.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <string>

namespace rk
{
class RefFinder;
}

namespace QuorvelSDKSlim
{
class ImageToggle;
}

namespace QuorvelSDKSlim::UI
{

// Switch made of a push button, a title, a knob (an ImageToggle) and two resting marks.
class ToggleButton : public rk::Component
{
public:
    // Signature of the state callback.
    using ToggleCallback = void(bool i_State);

    // Seconds the knob slides.
    static constexpr float k_SlideDuration = 0.25f;

    // The pressable area.
    rk::Ref<rk::Button> m_Button;
    // The label.
    rk::Ref<rk::RichText> m_Title;
    // The knob, which also shows the on/off image.
    rk::Ref<ImageToggle> m_ToggleImage;
    // Where the knob rests while off (its local position).
    rk::Ref<rk::RectTransform> m_OffPosition;
    // Where the knob rests while on (its local position).
    rk::Ref<rk::RectTransform> m_OnPosition;
    // The one subscriber, told every state change (Subscribe / Unsubscribe swap it atomically).
    rk::Event<ToggleCallback> OnToggle;
    // The current state.
    bool m_isOn = false;
    // The resting mark chosen by the last state change.
    rk::Ref<rk::RectTransform> m_DummyTransform;

    // Wires the click, then shows and reports the current state without sliding.
    void OnEnable() override;
    // Removes every click listener of the push button.
    void OnDisable() override;
    // Sets the label and the state (still reported to the old callback), then makes the callback the
    // only subscriber.
    virtual void Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback);
    // Moves the knob to the state's mark (sliding when `i_Animate`), shows the state, reports it.
    virtual void SetState(bool i_SetTrue, bool i_Animate);
    // The click: slides to the other state.
    virtual void OnButtonDown();

    // Finds the first button and toggle image below, "Title", "offPosition" and "onPosition".
    void SetRefs(rk::RefFinder& i_Refs);

    // The toggle's serialised fields.
    static void DescribeFields(rk::Fields<ToggleButton>& f) { f("m_isOn", &ToggleButton::m_isOn); }

private:
    // The knob's rectangle, or null.
    rk::RectTransform* KnobRect() const;
};

} // namespace QuorvelSDKSlim::UI
