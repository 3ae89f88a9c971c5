#pragma once
// Store pages and small naming helpers.

#include <string>

namespace QuorvelSDKSlim
{

// Static helpers for store pages and event naming.
class Utils
{
public:
    // Returns its argument unchanged; event categories are named with it.
    static std::string GetFuncName(std::string i_FuncName = "");
    // The store page address of the application id, or "" when the id is empty.
    static std::string GetUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // Opens the store page of the application id; does nothing for an empty id.
    static void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // Opens the store page of a cross-promoted application; does nothing for an empty id.
    static void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);

private:
    static bool OpenStorePage(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
};

} // namespace QuorvelSDKSlim
