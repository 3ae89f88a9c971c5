/*
 * Builds UI objects in layers: Rect makes a child object with its placement, Panel and Label each
 * add a graphic to such an object, and Button combines a panel, a label filling it and the button
 * component. The returned pointers are to components of the new objects, so a caller can go on
 * adjusting them.
 */
#include "services/adnet/OverlayBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace services
{

rk::Canvas* OverlayBuilder::Canvas(rk::World& world, const std::string& name, int sortingOrder)
{
    rk::Canvas* canvas = rk::Canvas::CreateFullScreen(world, name, sortingOrder);
    world.DontDestroyOnLoad(canvas->gameObject());
    return canvas;
}

rk::RectTransform* OverlayBuilder::Rect(rk::GameObject& parent, const std::string& name,
                                        const OverlayRect& rect)
{
    // Created in World::Current(), as no world is passed here, whereas Canvas uses the one it is
    // given.
    rk::GameObject* object = rk::World::Current().CreateGameObject(name, &parent);
    rk::RectTransform* transform = object->AddComponent<rk::RectTransform>();
    transform->anchorMin = rect.anchorMin;
    transform->anchorMax = rect.anchorMax;
    transform->anchoredPosition = rect.position;
    transform->sizeDelta = rect.size;
    transform->pivot = rect.pivot;
    return transform;
}

rk::UiImage* OverlayBuilder::Panel(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                                   glm::vec4 color, float cornerRadius)
{
    rk::UiImage* image = Rect(parent, name, rect)->gameObject()->AddComponent<rk::UiImage>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

rk::Text* OverlayBuilder::Label(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                                const std::string& text, float fontSize)
{
    rk::Text* label = Rect(parent, name, rect)->gameObject()->AddComponent<rk::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // The outline grows with the text: a font size of 50 gives a width of 3.
    label->outlineWidth = fontSize * 0.06f;
    // Labels never take the tap from the control under them.
    label->raycastTarget = false;
    return label;
}

rk::Button* OverlayBuilder::Button(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                                   glm::vec4 color, const std::string& text, float fontSize)
{
    // The corner radius is a quarter of the height, so a button 80 high gets 20. It reads size.y
    // alone, so a rectangle stretched by its anchors with zero size gets square corners.
    rk::UiImage* face = Panel(parent, name, rect, color, rect.size.y * 0.25f);
    Label(*face->gameObject(), "Label", Fill(), text, fontSize);
    return face->gameObject()->AddComponent<rk::Button>();
}

OverlayRect OverlayBuilder::Fill()
{
    // The anchors sit on the parent's opposite corners and the size adds nothing to that span, so
    // the rectangle follows the parent's size.
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}};
}

} // namespace services
