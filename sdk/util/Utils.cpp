#include "sdk/util/Utils.h"

#include "engine/core/Application.h"

namespace QuorvelSDKSlim
{

namespace
{
const std::string STR_StoreDetailsPage = "https://play.google.com/store/apps/details?id=";
} // namespace

std::string Utils::GetFuncName(std::string i_FuncName)
{
    return i_FuncName;
}

std::string Utils::GetUrlStore(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/)
{
    // The game ships on the Android store only; the App Store id is kept for the callers' signature.
    return i_GooglePlayId.empty() ? std::string() : STR_StoreDetailsPage + i_GooglePlayId;
}

void Utils::OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)
{
    OpenStorePage(i_GooglePlayId, i_AppStoreId);
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)
{
    OpenStorePage(i_GooglePlayId, i_AppStoreId);
}

bool Utils::OpenStorePage(const std::string& i_GooglePlayId, const std::string& i_AppStoreId)
{
    if (i_GooglePlayId.empty())
        return false;
    rk::Application::OpenURL(GetUrlStore(i_GooglePlayId, i_AppStoreId));
    return true;
}

} // namespace QuorvelSDKSlim
