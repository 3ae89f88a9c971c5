/*
 * Builds a small scene description as JSON text, loads it into the session's world and gives tests
 * access to the objects in it. The screen starts at 1080x1920 and may be changed, and another
 * store installed, before Load. Load inserts the pool size, optionally adds the menu manager and
 * screens, and runs one frame. Lookups by name start at the HUD manager's instance, so they need a
 * loaded scene.
 */
#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/PoolManager.h"
#include "sdk/core/InputManager.h"
#include "sdk/util/ExtensionMethods.h"

namespace
{
// The managers the HUD reaches, the coin pool and the HUD itself, as the game scene has them.
std::string SceneText(int i_CoinPool, bool i_WithScreens)
{
    // The leading comma belongs to this fragment because it follows the last object of the array.
    // Without screens an empty string is appended and the JSON stays valid.
    const std::string screens = R"(,
        {"name": "MenuManager", "components": [{"type": "MenuManager"}]},
        {"prefab": "ui/Screens.json"})";
    return R"({"format": 1, "objects": [
        {"name": "Managers", "components": [{"type": "Managers", "Storage": "@Managers/Storage:StorageManager",
                                             "GameManager": "@Managers/GameManager:GameManager"}],
         "children": [{"name": "Storage", "components": [{"type": "StorageManager"}]},
                      {"name": "GameManager", "components": [{"type": "GameManager"}]}]},
        {"name": "InputManager", "components": [{"type": "InputManager"}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "PoolItemsDefinition": {
            "keyData": ["CoinUI"],
            "valueData": [{"UseList": false, "Template": "prefabs/CoinUI.json", "InitialQuantity": )" +
           std::to_string(i_CoinPool) + R"(}]}}]},
        {"prefab": "ui/HUD.json"})" +
           (i_WithScreens ? screens : std::string()) + "]}";
}
} // namespace

HudScene::HudScene()
{
    SetScreen(1080, 1920);
}

void HudScene::UseStore(std::unique_ptr<rk::KeyValueStore> i_Store)
{
    rk::PlayerPrefs::Install(world, std::move(i_Store));
}

void HudScene::SetScreen(int i_Width, int i_Height)
{
    world.screen().width = i_Width;
    world.screen().height = i_Height;
}

void HudScene::Load(int i_CoinPool, bool i_WithScreens)
{
    rk::SceneManager::LoadSceneFromText(SceneText(i_CoinPool, i_WithScreens), "HudScene");
    Frame();
}

rk::GameObject* HudScene::Find(const std::string& i_Name) const
{
    return QuorvelSDKSlim::ExtensionMethods::FindDeepChild<rk::GameObject>(Hud()->transform(), i_Name);
}

// A missing object is reported as a non-fatal failure and null is returned, so the calling test
// keeps running.
rk::RectTransform* HudScene::Rect(const std::string& i_Name) const
{
    rk::GameObject* object = Find(i_Name);
    EXPECT_NE(object, nullptr) << i_Name;
    return object ? object->GetComponent<rk::RectTransform>() : nullptr;
}

// The centre is the mean of the four corners, each weighing 0.25, which also holds for a rotated
// rectangle. Corners are in canvas units, so the root canvas converts the result to pixels.
glm::vec2 HudScene::CentrePixel(const rk::RectTransform& i_Rect)
{
    glm::vec2 centre(0.f);
    for (const glm::vec2& corner : i_Rect.WorldCorners())
        centre += corner * 0.25f;
    return i_Rect.RootCanvas()->CanvasToScreen(centre);
}

QuorvelSDKSlim::UI::HUDManager* HudScene::Hud() const
{
    return QuorvelSDKSlim::UI::HUDManager::Instance();
}

QuorvelSDKSlim::StorageManager* HudScene::Storage() const
{
    return QuorvelSDKSlim::StorageManager::Instance();
}

QuorvelSDKSlim::InputManager* HudScene::Input() const
{
    return QuorvelSDKSlim::InputManager::Instance();
}

QuorvelSDKSlim::PoolManager* HudScene::Pools() const
{
    return QuorvelSDKSlim::PoolManager::Instance();
}
