/*
 * Passes each read and write straight to the persistent store, leaving the base class's in-memory
 * value unused.
 */
#include "sdk/remote/FirebaseFloatValue.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QuorvelSDKSlim
{

float FirebaseFloatValue::Value() const
{
    return rk::PlayerPrefs::GetFloat(Key, m_DefaultValue);
}

void FirebaseFloatValue::SetValue(float i_Value)
{
    rk::PlayerPrefs::SetFloat(Key, i_Value);
}

} // namespace QuorvelSDKSlim
