/*
 * Forwards pointer and drag events to replaceable actions, and recolours the button's content when
 * interactability changes. Presses and releases go through the toolkit's button first, while drags
 * only raise their action. Tinting reads parallel lists of graphics and stored normal colours,
 * which must stay in the same order.
 */
#include "sdk/ui/ExtendedButton.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

void ExtendedButton::OnPointerDown(const rk::PointerEventData& i_EventData)
{
    rk::Button::OnPointerDown(i_EventData);
    // The actions are called without a check; their defaults do nothing, and an empty
    // std::function here would throw. Silence one by assigning a function that does nothing, not
    // nullptr.
    OnDownEvent(i_EventData);
    onDown();
}

void ExtendedButton::OnPointerUp(const rk::PointerEventData& i_EventData)
{
    rk::Button::OnPointerUp(i_EventData);
    OnUpEvent(i_EventData);
    onUp();
}

void ExtendedButton::OnBeginDrag(const rk::PointerEventData& i_EventData)
{
    OnBeginDragEvent(i_EventData);
}

void ExtendedButton::OnDrag(const rk::PointerEventData& i_EventData)
{
    OnDragEvent(i_EventData);
}

void ExtendedButton::OnEndDrag(const rk::PointerEventData& i_EventData)
{
    OnEndDragEvent(i_EventData);
}

void ExtendedButton::SetInteractable(bool i_Value)
{
    rk::Button::SetInteractable(i_Value);
    // A colour list shorter than its graphics list leaves the unmatched graphics as they are.
    for (std::size_t i = 0; i < std::min(m_Images.size(), m_ImagesOriginalColors.size()); ++i)
        if (m_Images[i] && m_Images[i] != m_OriginalImage)
            m_Images[i]->SetColor(ContentColor(m_ImagesOriginalColors[i], i_Value));
    // Colours are computed from the stored normals and not from what is shown, so disabling twice
    // does not darken the content twice.
    for (std::size_t i = 0; i < std::min(m_Texts.size(), m_TextsOriginalColors.size()); ++i)
        if (m_Texts[i])
            m_Texts[i]->SetColor(ContentColor(m_TextsOriginalColors[i], i_Value));
    // A label needs both of its colours: with 3 labels, 3 face colours and 2 outline colours, only
    // the first 2 labels are tinted.
    const std::size_t richCount = std::min(
        {m_RichTexts.size(), m_RichTextsOriginalColors.size(), m_RichTextsOutlineOriginalColors.size()});
    for (std::size_t i = 0; i < richCount; ++i)
    {
        if (!m_RichTexts[i])
            continue;
        m_RichTexts[i]->SetColor(ContentColor(m_RichTextsOriginalColors[i], i_Value));
        m_RichTexts[i]->SetOutlineColor(ContentColor(m_RichTextsOutlineOriginalColors[i], i_Value));
    }
}

glm::vec4 ExtendedButton::ContentColor(glm::vec4 i_Normal, bool i_Interactable) const
{
    // The product is per channel, alpha included: (1, 0.8, 0.6, 1) times (0.5, 0.5, 0.5, 0.5)
    // gives (0.5, 0.4, 0.3, 0.5).
    return i_Interactable ? i_Normal : i_Normal * colors.disabledColor;
}

void ExtendedButton::DescribeFields(rk::Fields<ExtendedButton>& f)
{
    rk::Button::DescribeFields(f);
    using B = ExtendedButton;
    f("m_OriginalImage", &B::m_OriginalImage)("m_Images", &B::m_Images)(
        "m_ImagesOriginalColors", &B::m_ImagesOriginalColors)("m_Texts", &B::m_Texts)(
        "m_TextsOriginalColors", &B::m_TextsOriginalColors)("m_RichTexts", &B::m_RichTexts)(
        "m_RichTextsOriginalColors", &B::m_RichTextsOriginalColors)("m_RichTextsOutlineOriginalColors",
                                                                    &B::m_RichTextsOutlineOriginalColors);
}

} // namespace QuorvelSDKSlim
