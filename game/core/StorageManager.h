#pragma once
// The game's storage manager: the SDK's persistent data plus the game's own keys.

#include "sdk/core/StorageManagerBase.h"

namespace QuorvelSDKSlim
{

// Adds the game's keys to the SDK's storage.
class StorageManager final : public StorageManagerBase
{
public:
    // Spare in-memory value; nothing reads it.
    int ExtendedVariableNonPersistent = 0;

    // Spare persistent value under "ExtendedVariablePersistent".
    int ExtendedVariablePersistent() const;
    // Stores the spare persistent value.
    void SetExtendedVariablePersistent(int i_Value);
    // 1 once the first-play hint was closed, else 0.
    int IsHintDone() const;
    // Stores the hint flag.
    void SetIsHintDone(int i_Value);

    // The manager's serialised fields.
    static void DescribeFields(rk::Fields<StorageManager>& f)
    {
        StorageManagerBase::DescribeFields(f);
        f("ExtendedVariableNonPersistent", &StorageManager::ExtendedVariableNonPersistent);
    }
};

} // namespace QuorvelSDKSlim
