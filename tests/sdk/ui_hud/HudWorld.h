#pragma once
// A headless world holding the heads-up display document with just what it talks to: the managers
// holder with storage and the game manager, the input manager and a pool of coin sprites.

#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/integration/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace QuorvelSDKSlim
{
class StorageManager;
class InputManager;
class PoolManager;
namespace UI
{
class HUDManager;
}
} // namespace QuorvelSDKSlim

// One world with the HUD scene; the store is in memory unless another is installed before Load.
class HudScene : public GameSession
{
public:
    // A 1080x1920 session (current while this object lives) with no scene yet.
    HudScene();

    // Replaces the world's store (before Load), e.g. by a file that outlives the world.
    void UseStore(std::unique_ptr<rk::KeyValueStore> i_Store);
    // Sets the screen size in pixels.
    void SetScreen(int i_Width, int i_Height);
    // Loads the scene with the HUD and runs its first frame; `i_CoinPool` sprites are made ahead. With
    // `i_WithScreens` the menu manager and the game's screens join it, as in the game scene.
    void Load(int i_CoinPool = 4, bool i_WithScreens = false);

    // The HUD's object called `i_Name` (anywhere below it), or null.
    rk::GameObject* Find(const std::string& i_Name) const;
    // The rectangle of the HUD's object called `i_Name`; fails the test when there is none.
    rk::RectTransform* Rect(const std::string& i_Name) const;
    // The pixel at the centre of `i_Rect`.
    static glm::vec2 CentrePixel(const rk::RectTransform& i_Rect);

    // The scene's managers.
    QuorvelSDKSlim::UI::HUDManager* Hud() const;
    QuorvelSDKSlim::StorageManager* Storage() const;
    QuorvelSDKSlim::InputManager* Input() const;
    QuorvelSDKSlim::PoolManager* Pools() const;
};

// Each test builds its own world.
class HudWorld : public ::testing::Test, public HudScene
{
};
