#pragma once
// The real game drawn by the real OpenGL renderer into an offscreen window, played through the scripted
// pointer on the simulated clock, so each test can stop at a moment and keep the picture.

#include "engine/core/World.h"
#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace rk
{
class Font;
class ScriptedPointer;
class Window;
} // namespace rk

// One fresh world rendering into `window` (which outlives it).
class RenderedGame
{
public:
    // A world drawing through a new renderer in `window`'s context; null when no renderer can be made.
    static std::unique_ptr<RenderedGame> Create(rk::Window& window, std::shared_ptr<const rk::Font> font);

    // Loads the scene file (a path under assets/) and runs its first frame.
    void Load(const std::string& i_Scene);
    // Runs one frame of 1/60 s.
    void Frame();
    // Runs frames until `i_Done` holds or `i_Seconds` of game time passed; whether it held.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds);
    // Runs frames for `i_Seconds` of game time.
    void Wait(float i_Seconds);
    // Taps the centre of the named control once it is on screen; false when it never shows in `i_Seconds`.
    bool Tap(const char* i_Control, float i_Seconds = 3.f);
    // Presses and releases the finger at `i_Pixel` and lets the tap be handled.
    void TapAt(glm::vec2 i_Pixel);
    // Kicks off with the start player turned by `i_Degrees` about the ball (positive: to the right).
    void KickTurnedBy(float i_Degrees);
    // The last frame's picture, also written as `i_Name`.png into `i_Folder`.
    rk::Image Shot(const std::string& i_Folder, const std::string& i_Name) const;

    // The world played.
    rk::World& World() { return m_World; }
    // The finger.
    rk::ScriptedPointer& Pointer() { return *m_Pointer; }

private:
    // Takes the screen size from `window`.
    explicit RenderedGame(glm::ivec2 i_Drawable);

    // The world, created first so every system belongs to it.
    rk::World m_World{1};
    // The finger the tests move.
    rk::ScriptedPointer* m_Pointer = nullptr;
};
