/*
 * Keeps the integer in the store alone, so a replaced default shows only while the key is absent.
 */
#include "sdk/remote/FirebaseIntValue.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QuorvelSDKSlim
{

int FirebaseIntValue::Value() const
{
    return rk::PlayerPrefs::GetInt(Key, m_DefaultValue);
}

void FirebaseIntValue::SetValue(int i_Value)
{
    rk::PlayerPrefs::SetInt(Key, i_Value);
}

} // namespace QuorvelSDKSlim
