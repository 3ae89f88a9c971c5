/*
 * Flattens the canvases' object trees into one list, parents ahead of their children, for drawing
 * and hit tests to share. The recursive walk hands each object's resolved layout down as its
 * children's parent rectangle, so placement accumulates along a branch. Gathering replaces the
 * previous list, and hit tests answer from the last one gathered.
 */
#include "engine/ui/UiElementList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace rk
{

void UiElementList::Gather(const std::vector<Canvas*>& canvases)
{
    m_Elements.clear();
    for (const Canvas* canvas : canvases)
        GatherObject(*canvas->gameObject(), *canvas, canvas->ScaleFactor(), canvas->Area());
}

GameObject* UiElementList::Raycast(glm::vec2 pixel) const
{
    // Runs backwards because later entries are drawn on top. With a scale factor of 2, pixel (300,
    // 200) is tested as canvas point (150, 100).
    for (auto element = m_Elements.rbegin(); element != m_Elements.rend(); ++element)
        if (element->graphic->raycastTarget && element->layout.Contains(pixel / element->scaleFactor))
            return element->graphic->gameObject();
    return nullptr;
}

void UiElementList::GatherObject(const GameObject& object, const Canvas& canvas, float scaleFactor,
                                 const RectLayout& parent)
{
    if (!object.activeSelf() || object.IsDestroyRequested())
        return;
    // One pass over the components finds the rectangle and the graphics (casts dominate this walk).
    const RectTransform* rect = nullptr;
    const std::size_t firstGraphic = m_Elements.size();
    for (const auto& component : object.components())
    {
        if (component->IsDestroyRequested())
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
        {
            if (graphic->enabled())
                m_Elements.push_back({graphic, &canvas, {}, scaleFactor});
        }
        else if (!rect)
        {
            rect = dynamic_cast<const RectTransform*>(component.get());
        }
    }
    // Resolved after the loop, since the rectangle may follow a graphic in the component list. An
    // object without one takes its parent's layout unchanged.
    const RectLayout layout = rect ? rect->LayoutIn(parent) : parent;
    // A subtree scaled to nothing is neither drawn nor hit.
    const glm::vec2 scale = layout.Scale();
    if (scale.x <= 0.0f || scale.y <= 0.0f)
    {
        // Drops just this object's entries, as its children have not been visited yet.
        m_Elements.resize(firstGraphic);
        return;
    }
    for (std::size_t i = firstGraphic; i < m_Elements.size(); ++i)
        m_Elements[i].layout = layout;
    for (const auto& child : object.children())
        GatherObject(*child, canvas, scaleFactor, layout);
}

} // namespace rk
