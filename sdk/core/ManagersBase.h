#pragma once
// The root holder of the SDK's managers, reached as Managers::Instance().

#include "engine/core/Ref.h"
#include "sdk/core/Singleton.h"

namespace QuorvelSDKSlim
{

class AdsManagerBase;
class AnalyticsManagerBase;
class HapticManager;
class InteractionManager;
class Managers;
class RemoteSettingsManager;
class SplashScreenManager;
class StorageManagerBase;
namespace GameManagerV1
{
class GameManagerBase;
}

// Keeps references to the managers that sit under it in the scene.
class ManagersBase : public Singleton<Managers>
{
public:
    // Master switch of haptics; nothing vibrates while it is false.
    bool IsHapticEnabled = false;
    // The splash manager (set in the scene); held as its singleton layer, so the core compiles against the
    // interface type it only declares.
    rk::Ref<Singleton<SplashScreenManager>> SplashScreen;
    // The remote-settings manager (set in the scene).
    rk::Ref<QuorvelSDKSlim::RemoteSettingsManager> RemoteSettings;
    // The analytics manager (set in the scene).
    rk::Ref<AnalyticsManagerBase> Analytics;
    // The ads manager (set in the scene).
    rk::Ref<AdsManagerBase> Ads;
    // The storage manager (set in the scene).
    rk::Ref<StorageManagerBase> Storage;
    // The game manager (set in the scene).
    rk::Ref<GameManagerV1::GameManagerBase> GameManager;
    // The haptic manager (set in the scene).
    rk::Ref<QuorvelSDKSlim::HapticManager> HapticManager;
    // The interaction manager with the rate-us popup (set in the scene).
    rk::Ref<QuorvelSDKSlim::InteractionManager> InteractionManager;

    // Switches the log output according to the game settings.
    void OnWakeEvent() override;
    // Fills every empty manager reference from the holder's children (a scene-authoring aid).
    void Reset();
    // Developer shortcut: completes the level through the game manager's game-loop entry.
    void SimulateLevelCompleted();
    // Developer shortcut: fails the level through the game manager's game-loop entry.
    void SimulateLevelFailed();

    // The holder's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<Managers>::DescribeFields(f);
        f("IsHapticEnabled", &ManagersBase::IsHapticEnabled)("SplashScreen", &ManagersBase::SplashScreen)(
            "RemoteSettings",
            &ManagersBase::RemoteSettings)("Ads", &ManagersBase::Ads)("Storage", &ManagersBase::Storage)(
            "GameManager", &ManagersBase::GameManager)("HapticManager", &ManagersBase::HapticManager)(
            "Analytics", &ManagersBase::Analytics)("InteractionManager", &ManagersBase::InteractionManager);
    }
};

} // namespace QuorvelSDKSlim
