#pragma once
// What the player sees of the menus: which named controls are on screen, where, and whether they respond.

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace rk
{
class GameObject;
class RectTransform;
} // namespace rk

// Looks controls up by their object names in every loaded scene, as a player scans the screen. A name
// may be "Outer/Inner" for a control whose own name repeats (the track of the "Music" toggle).
class ScreenControls
{
public:
    // The named control that is on screen now (active, fully scaled in, not faded out), or null.
    static rk::GameObject* Visible(std::string_view i_Name);
    // Whether the named control is active (its screen is open), however far it has scaled in.
    static bool IsOpen(std::string_view i_Name);
    // Whether the named control is on screen and takes taps.
    static bool IsTappable(std::string_view i_Name);
    // Pixel (from the bottom-left) of the centre of the named control when it is on screen and nothing
    // covers that centre.
    static std::optional<glm::vec2> CentrePixel(std::string_view i_Name);

private:
    // Whether `i_Object` and its ancestors are scaled in and drawn.
    static bool IsShown(const rk::GameObject& i_Object);
    // Whether a tap at `i_Pixel` reaches `i_Control` (or a part of it) rather than whatever lies above.
    static bool IsOnTop(const rk::GameObject& i_Control, glm::vec2 i_Pixel);
    // Centre pixel of `i_Rect` through its canvas.
    static std::optional<glm::vec2> CentreOf(const rk::RectTransform& i_Rect);
};
