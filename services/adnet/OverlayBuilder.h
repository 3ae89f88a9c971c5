#pragma once
// Builds the overlay's UI objects (canvas, panels, labels, buttons) in code.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace rk
{
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class UiImage;
class World;
} // namespace rk

namespace services
{

// Placement of a rectangle in its parent.
struct OverlayRect
{
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// Small factory of engine UI objects kept across scene loads.
class OverlayBuilder
{
public:
    // A root canvas drawn above canvases of a lower `sortingOrder`, kept across scene loads.
    static rk::Canvas* Canvas(rk::World& world, const std::string& name, int sortingOrder);
    // A rectangle under `parent`.
    static rk::RectTransform* Rect(rk::GameObject& parent, const std::string& name, const OverlayRect& rect);
    // A filled, optionally rounded panel.
    static rk::UiImage* Panel(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                              glm::vec4 color, float cornerRadius = 0.0f);
    // A label in bold white with a dark outline.
    static rk::Text* Label(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                           const std::string& text, float fontSize);
    // A button drawn as a rounded panel with a label.
    static rk::Button* Button(rk::GameObject& parent, const std::string& name, const OverlayRect& rect,
                              glm::vec4 color, const std::string& text, float fontSize);
    // A rectangle that fills its parent.
    static OverlayRect Fill();
};

} // namespace services
