#include "services/http/CurlLibrary.h"

namespace services
{

CurlLibrary::Names CurlLibrary::BuiltNames()
{
    return {RK_SONAME_LIBCURL};
}

std::unique_ptr<CurlLibrary> CurlLibrary::Load(const Names& names, std::string& error)
{
    auto table = std::make_unique<CurlLibrary>();
    table->m_Library = std::make_unique<rk::SharedLibrary>(names.libcurl);
    rk::SharedLibrary& library = *table->m_Library;
#define RK_CURL_FIND(function) library.Find(table->function, #function);
    RK_CURL_FUNCTIONS(RK_CURL_FIND)
#undef RK_CURL_FIND
    error = library.Error();
    if (!error.empty())
        return nullptr;
    // Once per load, before the first handle; curl counts its set-ups, so a second load is harmless.
    if (const CURLcode code = table->curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
    {
        error = names.libcurl + " could not set up: " + table->curl_easy_strerror(code);
        return nullptr;
    }
    return table;
}

rk::SharedTable<CurlLibrary>& CurlLibrary::Shared()
{
    // Never destroyed: see SharedTable.
    static auto* const shared = new rk::SharedTable<CurlLibrary>(BuiltNames());
    return *shared;
}

} // namespace services
