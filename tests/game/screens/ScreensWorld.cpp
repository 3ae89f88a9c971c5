/*
 * Drives the screens for the tests through a scripted pointer. A tap waits until its control can
 * be pressed, then presses and releases at the control's centre and runs two frames, so callers
 * can check the result at once. The remaining helpers look up objects and the game's managers.
 */
#include "ScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/autoplay/ScreenControls.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "sdk/ui/MenuManager.h"

void ScreensWorld::LoadPastTheSplash()
{
    Load();
    ASSERT_TRUE(RunUntil([] { return IsUncovered("Tap To Start"); }, 6.f)) << "the splash never cleared";
}

// Returns false on a time-out, without pressing anything.
bool ScreensWorld::Tap(const char* i_Control, float i_Seconds)
{
    if (!RunUntil([&] { return ScreenControls::IsTappable(i_Control) && IsUncovered(i_Control); }, i_Seconds))
        return false;
    TapNow(i_Control);
    return true;
}

// Skips the tappable check, so tests can press a greyed or already used button. The control must
// still have a centre on screen.
void ScreensWorld::TapNow(const char* i_Control)
{
    const std::optional<glm::vec2> centre = ScreenControls::CentrePixel(i_Control);
    ASSERT_TRUE(centre.has_value()) << i_Control << " is not on screen";
    pointer->PressAt(*centre).ReleaseAt(*centre);
    Frame();
    Frame();
}

bool ScreensWorld::IsUncovered(const char* i_Control)
{
    return ScreenControls::CentrePixel(i_Control).has_value();
}

bool ScreensWorld::IsOpen(const char* i_Control)
{
    return ScreenControls::IsOpen(i_Control);
}

// Returns the first match in scene order, or null. Closed screens are searched too, and names can
// repeat across screens.
rk::GameObject* ScreensWorld::Find(const char* i_Name)
{
    rk::GameObject* found = nullptr;
    for (const auto& scene : rk::World::Current().Scenes())
        for (const auto& root : scene->roots())
            root->VisitHierarchy(
                [&](rk::GameObject& i_Object)
                {
                    if (!found && i_Object.name == i_Name)
                        found = &i_Object;
                });
    return found;
}

QuorvelSDKSlim::GameManager* ScreensWorld::Game() const
{
    return QuorvelSDKSlim::GameManager::Instance();
}

QuorvelSDKSlim::StorageManager* ScreensWorld::Storage() const
{
    return QuorvelSDKSlim::StorageManager::Instance();
}

QuorvelSDKSlim::MenuManagerV1::MenuManager* ScreensWorld::Menus() const
{
    return QuorvelSDKSlim::MenuManagerV1::MenuManager::Instance();
}

GameConfig* ScreensWorld::Config() const
{
    return GameConfig::Instance();
}
