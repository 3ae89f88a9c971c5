#include "game/autoplay/ScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>

namespace
{
// A control still scaling in (or out) is not yet something a player would tap.
constexpr float kShownScale = 0.98f;
// Below this alpha a control has faded away.
constexpr float kShownAlpha = 0.05f;

// The first active object at or under `i_Root` that is named `i_Name` and accepted by `i_Accept`.
template <class Accept>
rk::GameObject* FindUnder(rk::GameObject& i_Root, std::string_view i_Name, Accept&& i_Accept)
{
    rk::GameObject* found = nullptr;
    i_Root.VisitHierarchy(
        [&](rk::GameObject& i_Object)
        {
            if (!found && i_Object.name == i_Name && i_Object.activeInHierarchy() && i_Accept(i_Object))
                found = &i_Object;
        },
        false);
    return found;
}

// The first active object matching "Name", or "Outer/Inner" (an Inner under an Outer), in any scene.
rk::GameObject* FindActive(std::string_view i_Path)
{
    const std::size_t slash = i_Path.find('/');
    const std::string_view outer = i_Path.substr(0, slash);
    const std::string_view inner =
        slash == std::string_view::npos ? std::string_view() : i_Path.substr(slash + 1);
    rk::GameObject* innerFound = nullptr;
    const auto holdsInner = [&](rk::GameObject& i_Outer)
    {
        innerFound =
            inner.empty() ? &i_Outer : FindUnder(i_Outer, inner, [](rk::GameObject&) { return true; });
        return innerFound != nullptr;
    };
    for (const auto& scene : rk::World::Current().Scenes())
    {
        for (const auto& root : scene->roots())
        {
            if (FindUnder(*root, outer, holdsInner))
                return innerFound;
        }
    }
    return nullptr;
}
} // namespace

rk::GameObject* ScreenControls::Visible(std::string_view i_Name)
{
    rk::GameObject* control = FindActive(i_Name);
    return control && IsShown(*control) ? control : nullptr;
}

bool ScreenControls::IsOpen(std::string_view i_Name)
{
    return FindActive(i_Name) != nullptr;
}

bool ScreenControls::IsTappable(std::string_view i_Name)
{
    const rk::GameObject* control = Visible(i_Name);
    const rk::Button* button = control ? control->GetComponent<rk::Button>() : nullptr;
    return button && button->IsInteractable();
}

std::optional<glm::vec2> ScreenControls::CentrePixel(std::string_view i_Name)
{
    const rk::GameObject* control = Visible(i_Name);
    const rk::RectTransform* rect = control ? control->GetComponent<rk::RectTransform>() : nullptr;
    const std::optional<glm::vec2> centre = rect ? CentreOf(*rect) : std::nullopt;
    return centre && IsOnTop(*control, *centre) ? centre : std::nullopt;
}

bool ScreenControls::IsOnTop(const rk::GameObject& i_Control, glm::vec2 i_Pixel)
{
    // A control under the splash or another screen's backdrop is not what the finger would touch.
    const rk::UiSystem* ui = rk::UiSystem::Current();
    for (const rk::GameObject* hit = ui ? ui->Raycast(i_Pixel) : nullptr; hit; hit = hit->parent())
    {
        if (hit == &i_Control)
            return true;
    }
    return false;
}

bool ScreenControls::IsShown(const rk::GameObject& i_Object)
{
    for (const rk::GameObject* object = &i_Object; object; object = object->parent())
    {
        const glm::vec3 scale = object->transform()->localScale();
        if (glm::min(scale.x, scale.y) < kShownScale)
            return false;
    }
    const rk::Graphic* graphic = i_Object.GetComponent<rk::Graphic>();
    return !graphic || graphic->Color().a >= kShownAlpha;
}

std::optional<glm::vec2> ScreenControls::CentreOf(const rk::RectTransform& i_Rect)
{
    const rk::Canvas* canvas = i_Rect.RootCanvas();
    if (!canvas)
        return std::nullopt;
    glm::vec2 centre{0.f};
    for (const glm::vec2& corner : i_Rect.WorldCorners())
        centre += corner * 0.25f;
    return canvas->CanvasToScreen(centre);
}
