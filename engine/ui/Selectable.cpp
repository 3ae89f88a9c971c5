/*
 * Derives a control's visual state from its flags and fades a graphic's tint towards that state's
 * colour. Pointer and enable events change the flags and call RefreshTint, which records the state
 * in m_Shown and sets up the fade; Update then advances it frame by frame. Update also compares
 * CurrentState with m_Shown, which catches changes made without a call to RefreshTint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/scene/FieldTable.h"

#include <algorithm>

namespace rk
{

bool Selectable::IsInteractable() const
{
    return interactable && isActiveAndEnabled();
}

void Selectable::SetInteractable(bool value)
{
    if (interactable == value)
        return;
    interactable = value;
    RefreshTint(false);
}

Selectable::State Selectable::CurrentState() const
{
    // The order of the tests is the priority: disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable())
        return State::Disabled;
    if (m_Pressed)
        return State::Pressed;
    return m_Hovered ? State::Highlighted : State::Normal;
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* target = targetGraphic.Get())
        return target;
    return GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    if (!targetGraphic.Get())
        targetGraphic = GetComponent<Graphic>();
    RefreshTint(true);
}

void Selectable::OnDisable()
{
    m_Pressed = false;
    m_Hovered = false;
    // The normal tint is set directly because CurrentState gives Disabled for a component that is
    // not active and enabled.
    if (Graphic* target = TargetGraphic())
        target->SetTint(StateTint(State::Normal));
}

void Selectable::Update()
{
    if (CurrentState() != m_Shown)
        RefreshTint(false);
    Graphic* target = TargetGraphic();
    if (!target || m_FadeElapsed >= colors.fadeDuration)
        return;
    // Unscaled time keeps the fade independent of the game's time scale.
    m_FadeElapsed += World::Current().time().unscaledDeltaTime;
    const float t = colors.fadeDuration > 0.0f ? std::min(m_FadeElapsed / colors.fadeDuration, 1.0f) : 1.0f;
    target->SetTint(m_FadeFrom + (m_FadeTo - m_FadeFrom) * t);
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_Pressed = true;
    RefreshTint(false);
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    // Tests the hold rather than IsInteractable, so a release still counts if the control was
    // switched off while held.
    if (!m_Pressed)
        return;
    m_Pressed = false;
    RefreshTint(false);
}

void Selectable::OnPointerEnter(const PointerEventData&)
{
    // Recorded even when not interactable, so the highlight appears as soon as the control is
    // switched on under the pointer.
    m_Hovered = true;
    RefreshTint(false);
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    m_Hovered = false;
    RefreshTint(false);
}

glm::vec4 Selectable::StateTint(State state) const
{
    glm::vec4 tint = colors.normalColor;
    switch (state)
    {
    case State::Normal:
        break;
    case State::Highlighted:
        tint = colors.highlightedColor;
        break;
    case State::Pressed:
        tint = colors.pressedColor;
        break;
    case State::Disabled:
        tint = colors.disabledColor;
        break;
    }
    // The multiplier also scales alpha; with 2, a channel of 0.4 becomes 0.8 and one of 0.7 is
    // capped at 1.
    return glm::clamp(tint * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Selectable::RefreshTint(bool instant)
{
    // Set before the target check, so that Update does not see a state change every frame when
    // there is no graphic.
    m_Shown = CurrentState();
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    m_FadeTo = StateTint(m_Shown);
    // Starting from the tint on show lets a fade be interrupted midway without a jump.
    m_FadeFrom = target->Tint();
    m_FadeElapsed = 0.0f;
    if (instant || colors.fadeDuration <= 0.0f)
    {
        // Marks the fade as finished, so Update leaves the tint alone.
        m_FadeElapsed = colors.fadeDuration;
        target->SetTint(m_FadeTo);
    }
}

void Selectable::DescribeFields(Fields<Selectable>& fields)
{
    fields("interactable", &Selectable::interactable)("colors", &Selectable::colors)(
        "targetGraphic", &Selectable::targetGraphic);
}

} // namespace rk
