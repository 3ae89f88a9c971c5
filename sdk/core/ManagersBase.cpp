/*
 * Wires up the managers holder: on waking it applies the debug setting to the log, on request it
 * fills its references from its children, and it forwards the two level shortcuts to the game
 * manager. The shortcuts do nothing while the GameManager reference is empty.
 */
#include "sdk/core/ManagersBase.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/GameSettings.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/ui/InteractionManager.h"

namespace QuorvelSDKSlim
{

namespace
{
template <class T>
void FillFromChildren(rk::GameObject& i_Holder, rk::Ref<T>& i_Reference)
{
    // A reference that is already set is kept, so running Reset again changes only the empty ones.
    if (!i_Reference)
        i_Reference = i_Holder.GetComponentInChildren<T>(true);
}
} // namespace

void ManagersBase::OnWakeEvent()
{
    Singleton<Managers>::OnWakeEvent();
    // Without a settings asset the log stays in whatever state it had.
    if (const GameSettings* settings = GameSettings::Instance())
        rk::Log::SetEnabled(settings->General.IsDebugEnabled);
}

void ManagersBase::Reset()
{
    // T is deduced from each field, so this one searches for the singleton layer and not for
    // SplashScreenManager, which is only declared here.
    FillFromChildren(*gameObject(), SplashScreen);
    FillFromChildren(*gameObject(), RemoteSettings);
    FillFromChildren(*gameObject(), Ads);
    FillFromChildren(*gameObject(), Storage);
    FillFromChildren(*gameObject(), GameManager);
    FillFromChildren(*gameObject(), HapticManager);
    FillFromChildren(*gameObject(), Analytics);
    FillFromChildren(*gameObject(), InteractionManager);
}

void ManagersBase::SimulateLevelCompleted()
{
    if (GameManager)
        GameManager->SimulateGameLoop(Debugging::eGameLoopDebugType::Complete);
}

void ManagersBase::SimulateLevelFailed()
{
    if (GameManager)
        GameManager->SimulateGameLoop(Debugging::eGameLoopDebugType::Failed);
}

} // namespace QuorvelSDKSlim
