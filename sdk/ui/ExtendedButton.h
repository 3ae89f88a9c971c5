#pragma once
// A push button that also reports pointer down, up and drags, and greys out all of its content when it
// is made non-interactable.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace QuorvelSDKSlim
{

// The toolkit's button plus pointer actions and content tinting from stored normal colours.
class ExtendedButton : public rk::Button
{
public:
    // An action without arguments.
    using Action = std::function<void()>;
    // An action taking the pointer event.
    using PointerAction = std::function<void(const rk::PointerEventData&)>;

    // Raised on pointer down, after OnDownEvent.
    Action onDown = [] {};
    // Raised on pointer up, after OnUpEvent.
    Action onUp = [] {};
    // Raised on pointer down with the event.
    PointerAction OnDownEvent = [](const rk::PointerEventData&) {};
    // Raised on pointer up with the event.
    PointerAction OnUpEvent = [](const rk::PointerEventData&) {};
    // Raised when a drag begins.
    PointerAction OnBeginDragEvent = [](const rk::PointerEventData&) {};
    // Raised on every drag step.
    PointerAction OnDragEvent = [](const rk::PointerEventData&) {};
    // Raised when a drag ends.
    PointerAction OnEndDragEvent = [](const rk::PointerEventData&) {};

    // The button's own background, which the toolkit tints by itself.
    rk::Ref<rk::UiImage> m_OriginalImage;
    // Images belonging to the button (may include the background).
    std::vector<rk::Ref<rk::UiImage>> m_Images;
    // Their normal colours, parallel to m_Images.
    std::vector<glm::vec4> m_ImagesOriginalColors;
    // Plain texts on the button.
    std::vector<rk::Ref<rk::Text>> m_Texts;
    // Their normal colours, parallel to m_Texts.
    std::vector<glm::vec4> m_TextsOriginalColors;
    // Rich-text labels on the button.
    std::vector<rk::Ref<rk::RichText>> m_RichTexts;
    // Their normal face colours, parallel to m_RichTexts.
    std::vector<glm::vec4> m_RichTextsOriginalColors;
    // Their normal outline colours, parallel to m_RichTexts.
    std::vector<glm::vec4> m_RichTextsOutlineOriginalColors;

    // The toolkit's press handling, then OnDownEvent and onDown.
    void OnPointerDown(const rk::PointerEventData& i_EventData) override;
    // The toolkit's release handling, then OnUpEvent and onUp.
    void OnPointerUp(const rk::PointerEventData& i_EventData) override;
    // Raises OnBeginDragEvent.
    void OnBeginDrag(const rk::PointerEventData& i_EventData) override;
    // Raises OnDragEvent.
    void OnDrag(const rk::PointerEventData& i_EventData) override;
    // Raises OnEndDragEvent.
    void OnEndDrag(const rk::PointerEventData& i_EventData) override;

    // Switches the button and tints every listed graphic from its stored normal colour: as stored when
    // interactable, times the colour block's disabled colour otherwise.
    void SetInteractable(bool i_Value);

    // The button's serialised fields.
    static void DescribeFields(rk::Fields<ExtendedButton>& f);

private:
    // The stored normal colour when interactable, else that colour times the disabled colour.
    glm::vec4 ContentColor(glm::vec4 i_Normal, bool i_Interactable) const;
};

} // namespace QuorvelSDKSlim
