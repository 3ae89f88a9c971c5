/*
 * Goes to PlayerPrefs on each access, so a write elsewhere under the same key shows at the next
 * read.
 */
#include "sdk/remote/FirebaseStringValue.h"

#include "engine/prefs/PlayerPrefs.h"

namespace QuorvelSDKSlim
{

std::string FirebaseStringValue::Value() const
{
    return rk::PlayerPrefs::GetString(Key, m_DefaultValue);
}

void FirebaseStringValue::SetValue(std::string i_Value)
{
    rk::PlayerPrefs::SetString(Key, i_Value);
}

} // namespace QuorvelSDKSlim
