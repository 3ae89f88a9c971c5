/*
 * Plays haptic feedback when the game and the player both allow it. Calls using the SDK's own
 * haptic kinds are translated to service patterns and join the pattern overload, where permission
 * is checked before the player is reached.
 */
#include "sdk/core/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

namespace QuorvelSDKSlim
{

// The player receives a clock to call, not a fixed time, so it can read the current time whenever
// it needs to.
HapticManager::HapticManager() : m_Player([] { return double(rk::Time::realtimeSinceStartup()); }) {}

void HapticManager::Haptic(services::HapticPattern i_Kind, bool i_DefaultToRegularVibrate,
                           bool i_AllowVibrationOnLegacyDevices)
{
    if (!IsAllowed())
        return;
    m_Player.Play(i_Kind, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices);
}

void HapticManager::Haptic(eHapticType i_Kind)
{
    // Regular vibration is not the default here, but legacy devices may still vibrate.
    Haptic(ToPattern(i_Kind), false, true);
}

void HapticManager::DummyFunction()
{
    m_Player.Vibrate();
}

services::HapticPattern HapticManager::ToPattern(eHapticType i_Kind)
{
    switch (i_Kind)
    {
    case eHapticType::Selection:
        return services::HapticPattern::Selection;
    case eHapticType::Success:
        return services::HapticPattern::Success;
    case eHapticType::Warning:
        return services::HapticPattern::Warning;
    case eHapticType::Failure:
        return services::HapticPattern::Failure;
    case eHapticType::LightImpact:
        return services::HapticPattern::LightImpact;
    case eHapticType::MediumImpact:
        return services::HapticPattern::MediumImpact;
    case eHapticType::HeavyImpact:
        return services::HapticPattern::HeavyImpact;
    }
    // Reached only by a value outside the listed kinds, such as one cast from an integer.
    return services::HapticPattern::Success;
}

bool HapticManager::IsAllowed()
{
    // Asking the holder for its instance would create an empty one; a missing holder means no haptics.
    if (Managers::IsInstanceNull())
        return false;
    ManagersBase* managers = Managers::Instance();
    if (!managers->IsHapticEnabled)
        return false;
    StorageManagerBase* storage = managers->Storage.Get();
    if (!storage)
    {
        RK_LOG_WARN(
            "HapticManager: the managers holder has no storage; vibration setting unknown, nothing played");
        return false;
    }
    // The holder's switch has already passed, so the player's saved setting decides.
    return storage->IsVibrationOn();
}

} // namespace QuorvelSDKSlim
