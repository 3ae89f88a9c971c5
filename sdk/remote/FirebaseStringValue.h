#pragma once
// A text remote value kept in the persistent store under its key.

#include "sdk/remote/FirebaseGenericValueType.h"

#include <string>

namespace QuorvelSDKSlim
{

// Reads and writes the string under `Key` on every access; nothing is cached.
class FirebaseStringValue : public FirebaseGenericValueType<std::string>
{
public:
    // Stores the key and the default.
    FirebaseStringValue(std::string i_Key, std::string i_DefaultValue)
        : FirebaseGenericValueType<std::string>(std::move(i_Key), std::move(i_DefaultValue))
    {
    }

    // The stored string, or the default when the key is absent.
    std::string Value() const override;
    // Stores the string under the key.
    void SetValue(std::string i_Value) override;
};

} // namespace QuorvelSDKSlim
