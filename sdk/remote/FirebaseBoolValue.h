#pragma once
// A switch remote value kept in the persistent store as the integer 1 or 0.

#include "sdk/remote/FirebaseGenericValueType.h"

namespace QuorvelSDKSlim
{

// True exactly when the integer under `Key` is 1, so any other stored number reads as false.
class FirebaseBoolValue : public FirebaseGenericValueType<bool>
{
public:
    // Stores the key and the default.
    FirebaseBoolValue(std::string i_Key, bool i_DefaultValue)
        : FirebaseGenericValueType<bool>(std::move(i_Key), i_DefaultValue)
    {
    }

    // Whether the stored integer (the default as 1 or 0 when absent) equals 1.
    bool Value() const override;
    // Stores 1 for true, 0 for false.
    void SetValue(bool i_Value) override;
};

} // namespace QuorvelSDKSlim
