/*
 * Builds the headless world that the menu tests run in and gives them ways to load a scene, step
 * time, find objects and tap. The constructor registers the component types first, because a
 * scene's JSON names them when Load reads it. Time moves only through Frame, in fixed steps, which
 * keeps results independent of the real clock.
 */
#include "MenuWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sdk/ui/SdkUiTypes.h"

#include <cmath>
#include <memory>

namespace menu_test
{

namespace
{
constexpr float kFrame = 1.f / 60.f;
}

// One log for the whole process, created on first use; the MenuWorld constructor empties it so
// that tests do not see each other's entries.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

MenuWorld::MenuWorld()
{
    rk::RegisterSceneTypes();
    rk::RegisterUiTypes();
    QuorvelSDKSlim::RegisterSdkUiTypes();
    rk::TypeRegistry::Instance().RegisterComponent<TestScreenA>("TestScreenA");
    rk::TypeRegistry::Instance().RegisterComponent<TestScreenB>("TestScreenB");
    Log().clear();
    rk::TweenManager::Of(world);
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    // The raw pointer is taken before ownership moves to the input system, which lives in the
    // world, so it must not be used after the world is gone.
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
    world.screen().width = 540;
    world.screen().height = 960;
}

void MenuWorld::Load(const std::string& text)
{
    rk::SceneManager::LoadSceneFromText(text, "menus");
    Frame();
}

void MenuWorld::Frame()
{
    world.RunFrame(kFrame);
}

void MenuWorld::Run(float seconds)
{
    // Rounds to the nearest whole frame, so float error cannot drop one: 0.5 s gives 30 frames,
    // while 0.008 s is 0.48 of a frame and gives none.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
        Frame();
}

rk::GameObject* MenuWorld::At(const std::string& path)
{
    // Rebuilt on each call, so roots added or removed since the last one are taken into account.
    rk::DocumentRoots roots;
    for (const auto& root : world.ActiveScene().roots())
        roots.emplace_back(root->name, root.get());
    return rk::ObjectPath::FindObject(path, roots);
}

void MenuWorld::Tap(const std::string& path)
{
    const rk::RectTransform* rect = At(path)->GetComponent<rk::RectTransform>();
    glm::vec2 centre(0.f);
    // A quarter of each of the four corners sums to the centre: (0,0), (0,40), (100,40) and
    // (100,0) give (50,20).
    for (const glm::vec2& corner : rect->WorldCorners())
        centre += corner * 0.25f;
    const glm::vec2 pixel = rect->RootCanvas()->CanvasToScreen(centre);
    pointer->PressAt(pixel).ReleaseAt(pixel);
    Frame();
    Frame();
}

} // namespace menu_test
