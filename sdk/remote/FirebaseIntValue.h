#pragma once
// An integer remote value kept in the persistent store under its key.

#include "sdk/remote/FirebaseGenericValueType.h"

namespace QuorvelSDKSlim
{

// Reads and writes the 32-bit integer under `Key` on every access; nothing is cached.
class FirebaseIntValue : public FirebaseGenericValueType<int>
{
public:
    // Stores the key and the default.
    FirebaseIntValue(std::string i_Key, int i_DefaultValue)
        : FirebaseGenericValueType<int>(std::move(i_Key), i_DefaultValue)
    {
    }

    // The stored integer, or the default when the key is absent.
    int Value() const override;
    // Stores the integer under the key.
    void SetValue(int i_Value) override;
};

} // namespace QuorvelSDKSlim
