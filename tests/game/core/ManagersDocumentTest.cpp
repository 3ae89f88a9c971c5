/*
 * Loads the managers from a scene document and checks that fields, references by path and wake
 * order come out right, then that the holder can find its children again after its references are
 * emptied.
 */
#include "GameScene.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>

namespace
{

// The managers holder as the game scene writes it: fields by name, managers referenced by path.
constexpr const char* k_ManagersDocument = R"({
  "format": 1,
  "objects": [{
    "name": "Managers",
    "components": [{"type": "Managers", "IsHapticEnabled": true,
                    "Storage": "@Managers/Storage:StorageManager",
                    "GameManager": "@Managers/GameManager"}],
    "children": [
      {"name": "GameManager", "components": [{"type": "GameManager", "ShowLogs": true}]},
      {"name": "Storage", "components": [{"type": "StorageManager", "DefaultStartlevel": 3,
                                          "InterstitialCoolDownCounter": 2,
                                          "ExtendedVariableNonPersistent": 5}]}
    ]
  }]
})";

// The document lists the game manager before storage, so the order in the file cannot be what
// wakes storage first.
TEST(ManagersDocumentTest, TheRegisteredTypesLoadTheirFieldsAndReferencesAndWakeStorageFirst)
{
    GameScene scene;
    rk::GameObject* holder = rk::Instantiate(*rk::Prefab::FromText(k_ManagersDocument));
    ASSERT_NE(holder, nullptr);
    auto* managers = holder->GetComponent<QuorvelSDKSlim::Managers>();
    ASSERT_NE(managers, nullptr);
    ASSERT_TRUE(managers->Storage);
    ASSERT_TRUE(managers->GameManager);

    // The cast is needed to reach the StorageManager fields through the holder's reference.
    auto* storage = dynamic_cast<QuorvelSDKSlim::StorageManager*>(managers->Storage.Get());
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(managers->IsHapticEnabled);
    EXPECT_TRUE(managers->GameManager->ShowLogs);
    // The document's 3 differs from the default of 1, so the value must have been loaded. With no
    // high score level stored, it is also the level the game resumes at below.
    EXPECT_EQ(storage->DefaultStartlevel, 3);
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 2);
    EXPECT_EQ(storage->ExtendedVariableNonPersistent, 5);
    // The game manager woke after storage had counted the launch, and resumed at the start level.
    EXPECT_EQ(storage->GameLaunchCount(), 1);
    EXPECT_EQ(storage->CurrentLevel(), 3);
    EXPECT_EQ(QuorvelSDKSlim::Managers::Instance(), managers);
}

TEST(ManagersDocumentTest, ResetFillsEmptyManagerReferencesFromTheChildren)
{
    GameScene scene;
    scene.Launch();
    // These two calls empty the references themselves, while the Reset on the component afterwards
    // searches the children and fills them again.
    scene.managers->Storage.Reset();
    scene.managers->GameManager.Reset();
    scene.managers->Reset();
    EXPECT_EQ(scene.managers->Storage.Get(), scene.storage);
    EXPECT_EQ(scene.managers->GameManager.Get(), scene.game);
}

} // namespace
