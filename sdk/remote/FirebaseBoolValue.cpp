/*
 * Maps a switch onto the integer store; the default takes the same 1-or-0 form, so one comparison
 * covers both cases.
 */
#include "sdk/remote/FirebaseBoolValue.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QuorvelSDKSlim
{

bool FirebaseBoolValue::Value() const
{
    return rk::PlayerPrefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}

void FirebaseBoolValue::SetValue(bool i_Value)
{
    rk::PlayerPrefs::SetInt(Key, i_Value ? 1 : 0);
}

} // namespace QuorvelSDKSlim
