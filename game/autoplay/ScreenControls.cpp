#include "game/autoplay/ScreenControls.h"

#include "game/autoplay/NamedObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// What earlier scans found, kept while the scenes' trees stay as they were.
NamedObjects& Seen()
{
    thread_local NamedObjects seen;
    return seen;
}

// The first active object matching "Name", or "Outer/Inner" (an Inner under an Outer), in any scene.
rk::GameObject* FindActive(std::string_view i_Path)
{
    const std::size_t slash = i_Path.find('/');
    const std::string_view outer = i_Path.substr(0, slash);
    if (slash == std::string_view::npos)
        return Seen().FirstActive(outer);
    const std::string_view inner = i_Path.substr(slash + 1);
    // The first Outer in scene order that holds an Inner: another Outer may come first without one.
    rk::GameObject* innerFound = nullptr;
    const auto holdsInner = [&](const rk::GameObject& i_Outer)
    {
        innerFound = Seen().FirstActive(inner, [&](const rk::GameObject& i_Inner)
                                        { return i_Inner.transform()->IsChildOf(i_Outer.transform()); });
        return innerFound != nullptr;
    };
    return Seen().FirstActive(outer, holdsInner) ? innerFound : nullptr;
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
