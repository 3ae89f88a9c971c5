#pragma once
// A floating-point remote value kept in the persistent store under its key.

#include "sdk/remote/FirebaseGenericValueType.h"

namespace QuorvelSDKSlim
{

// Reads and writes the float under `Key` on every access; nothing is cached.
class FirebaseFloatValue : public FirebaseGenericValueType<float>
{
public:
    // Stores the key and the default.
    FirebaseFloatValue(std::string i_Key, float i_DefaultValue)
        : FirebaseGenericValueType<float>(std::move(i_Key), i_DefaultValue)
    {
    }

    // The stored float, or the default when the key is absent.
    float Value() const override;
    // Stores the float under the key.
    void SetValue(float i_Value) override;
};

} // namespace QuorvelSDKSlim
