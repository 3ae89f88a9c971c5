/*
 * Opens the store page by handing both ids to Utils.
 */
#include "sdk/core/GeneralSettings.h"

#include "sdk/util/Utils.h"

namespace QuorvelSDKSlim
{

void GeneralSettings::OpenAppStoreURL() const
{
    Utils::OpenUrlStore(GooglePlayId, AppStoreId);
}

} // namespace QuorvelSDKSlim
