#pragma once
// The real game drawn by the real OpenGL renderer into an offscreen window, played through the scripted
// pointer on the simulated clock, so each test can stop at a moment and keep the picture.

#include "tests/game/integration/GameSession.h"

#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace rk
{
class Window;
} // namespace rk

// One game session drawing into `window` (which outlives it). Frames run undrawn until a picture is
// taken: software OpenGL makes every drawn frame costly, and only the moment of the picture matters.
class RenderedGame : public GameSession
{
public:
    // A session drawing through a new renderer in `window`'s context; null when no renderer can be made.
    static std::unique_ptr<RenderedGame> Create(rk::Window& window, std::shared_ptr<const rk::Font> font);

    // Draws the next frame and returns its picture, also written as `i_Name`.png into `i_Folder`.
    rk::Image Shot(const std::string& i_Folder, const std::string& i_Name);

private:
    explicit RenderedGame(GameSessionSetup i_Setup);
};
