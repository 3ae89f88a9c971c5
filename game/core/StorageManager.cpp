/*
 * Keeps the game's own integers in PlayerPrefs, with nothing cached here: every read goes to the
 * preferences and gives 0 for a key that was not stored.
 */
#include "game/core/StorageManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QuorvelSDKSlim
{

namespace
{
// These strings are the stored keys; renaming one makes existing saves read as 0.
const std::string STR_ExtendedVariablePersistent = "ExtendedVariablePersistent";
const std::string STR_IsHintDone = "IsHintDone";
} // namespace

int StorageManager::ExtendedVariablePersistent() const
{
    return rk::PlayerPrefs::GetInt(STR_ExtendedVariablePersistent, 0);
}

void StorageManager::SetExtendedVariablePersistent(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_ExtendedVariablePersistent, i_Value);
}

int StorageManager::IsHintDone() const
{
    return rk::PlayerPrefs::GetInt(STR_IsHintDone, 0);
}

void StorageManager::SetIsHintDone(int i_Value)
{
    rk::PlayerPrefs::SetInt(STR_IsHintDone, i_Value);
}

} // namespace QuorvelSDKSlim
