#pragma once
// Base of the UI controls the pointer operates: interactable switch and state tints.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

namespace rk
{

// Tints its target graphic by state: normal, highlighted (hovered), pressed (held) or disabled.
class Selectable : public Component, public PointerHandler
{
public:
    // The visual state the tint shows.
    enum class State
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

    // Whether the control reacts to the pointer.
    bool interactable = true;
    // Tints per state.
    ColorBlock colors;
    // The graphic tinted; empty means the Graphic on the same object.
    Ref<Graphic> targetGraphic;

    // Interactable and enabled on an active object.
    bool IsInteractable() const;
    // Switches interactability (the tint follows).
    void SetInteractable(bool value);
    // The state shown now.
    State CurrentState() const;
    // The graphic tinted: `targetGraphic`, else the Graphic on this object, else null.
    Graphic* TargetGraphic() const;

    // Picks the own Graphic when no target was set and shows the state at once.
    void OnEnable() override;
    // Drops the press and hover and shows the normal tint at once.
    void OnDisable() override;
    // Follows state changes made by writing the fields directly, and fades the tint.
    void Update() override;
    // Marks the control held.
    void OnPointerDown(const PointerEventData& data) override;
    // Releases the hold.
    void OnPointerUp(const PointerEventData& data) override;
    // Marks the control hovered.
    void OnPointerEnter(const PointerEventData& data) override;
    // Clears the hover.
    void OnPointerExit(const PointerEventData& data) override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Selectable>& fields);

private:
    // The tint of `state` from the colour block.
    glm::vec4 StateTint(State state) const;
    // Starts fading to the current state's tint; with `instant` jumps there.
    void RefreshTint(bool instant);

    // Held by the pointer.
    bool m_Pressed = false;
    // Under the pointer.
    bool m_Hovered = false;
    // Tint the fade started from.
    glm::vec4 m_FadeFrom{1.0f};
    // Tint the fade goes to.
    glm::vec4 m_FadeTo{1.0f};
    // Real seconds into the fade.
    float m_FadeElapsed = 0.0f;
    // The state the current fade goes to.
    State m_Shown = State::Normal;
};

} // namespace rk
