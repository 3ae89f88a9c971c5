/*
 * Sets up and tears down the world that the advertising screen tests run in, and drives it frame
 * by frame. The constructor registers the scene types, installs the input and render systems,
 * picks a 1080 x 1920 screen and routes the SDK's configuration loader to the fixture's own
 * object. Tests then build UI trees with the Make functions and advance them with Run and Tap,
 * both of which go through Frame.
 */
#include "AdsScreensWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "game/core/GameCoreTypes.h"
#include "sdk/core/SdkCoreTypes.h"

#include <fstream>
#include <iterator>

namespace
{
// The loader lambda captures nothing, so it reaches the current fixture's configuration through
// this pointer.
TestConfig* s_Config = nullptr;
} // namespace

std::string ReadAll(const std::string& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

AdsScreensWorld::AdsScreensWorld()
{
    rk::RegisterSceneTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterGameCoreTypes();
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    // Taken before the move below, after which `scripted` is empty; the fixture only borrows the
    // object.
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
    world.application().isDevelopmentBuild = true;
    SetScreen(1080, 1920, 160.0f);
    s_Config = &config;
    QuorvelSDKSlim::GameConfigBase::SetLoader([]() -> QuorvelSDKSlim::GameConfigBase* { return s_Config; });
}

AdsScreensWorld::~AdsScreensWorld()
{
    // The configuration dies with the fixture, so the loader must go too.
    QuorvelSDKSlim::GameConfigBase::SetLoader(nullptr);
    s_Config = nullptr;
}

void AdsScreensWorld::SetScreen(int width, int height, float dpi)
{
    world.screen().width = width;
    world.screen().height = height;
    world.screen().dpi = dpi;
}

rk::Canvas* AdsScreensWorld::MakeCanvas(const std::string& name, int sortingOrder)
{
    return rk::Canvas::CreateFullScreen(world, name, sortingOrder);
}

rk::RectTransform* AdsScreensWorld::MakeRect(const std::string& name, rk::GameObject* parent, glm::vec2 size)
{
    rk::RectTransform* rect = world.CreateGameObject(name, parent)->AddComponent<rk::RectTransform>();
    rect->sizeDelta = size;
    return rect;
}

void AdsScreensWorld::Run(float seconds)
{
    // The tolerance absorbs rounding in the summed steps: 0.1 seconds should give six frames, not
    // a seventh because `t` ended just below 0.1.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
        Frame();
}

void AdsScreensWorld::Tap(const rk::RectTransform& rect)
{
    glm::vec2 centre(0.0f);
    for (const glm::vec2& corner : rect.WorldCorners())
        centre += corner * 0.25f;
    const glm::vec2 pixel = rect.RootCanvas()->CanvasToScreen(centre);
    pointer->PressAt(pixel).ReleaseAt(pixel);
    Frame();
    Frame();
}
