#pragma once
// The libcurl functions the HTTP clients call, found in the library at the first request.

#include "engine/platform/SharedLibrary.h"
#include "engine/platform/SharedTable.h"

#include <curl/curl.h>

#include <memory>
#include <string>

#define RK_CURL_FUNCTIONS(X)                                                                                 \
    X(curl_global_init)                                                                                      \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_cleanup)                                                                                     \
    X(curl_easy_reset)                                                                                       \
    X(curl_easy_setopt)                                                                                      \
    X(curl_easy_perform)                                                                                     \
    X(curl_easy_getinfo)                                                                                     \
    X(curl_easy_strerror)                                                                                    \
    X(curl_slist_append)                                                                                     \
    X(curl_slist_free_all)

namespace services
{

// Pointers to the libcurl functions, each named as the function it points to; made only complete, with
// curl's global set-up done.
class CurlLibrary
{
public:
    // The runtime name of the library.
    struct Names
    {
        std::string libcurl;
    };

    // Frees an easy handle through the table that made it.
    struct EasyCleanup
    {
        const CurlLibrary* library = nullptr;
        void operator()(CURL* curl) const { library->curl_easy_cleanup(curl); }
    };
    // Frees a header list through the table that made it.
    struct ListFree
    {
        const CurlLibrary* library = nullptr;
        void operator()(curl_slist* list) const { library->curl_slist_free_all(list); }
    };
    using Easy = std::unique_ptr<CURL, EasyCleanup>;
    using List = std::unique_ptr<curl_slist, ListFree>;

#define RK_CURL_POINTER(function) decltype(&::function) function = nullptr;
    RK_CURL_FUNCTIONS(RK_CURL_POINTER)
#undef RK_CURL_POINTER

    // The library of the curl headers this build was compiled against.
    static Names BuiltNames();
    // Opens the library, finds every function and sets curl up; null, with `error` saying why, otherwise.
    static std::unique_ptr<CurlLibrary> Load(const Names& names, std::string& error);
    // The process's table, loaded at the first Get.
    static rk::SharedTable<CurlLibrary>& Shared();

    // A fresh easy handle; null when curl cannot make one.
    Easy NewEasy() const
    {
        return Easy(curl_easy_init(), {this});
    }
    // A header list of the one `header`.
    List NewList(const char* header) const
    {
        return List(curl_slist_append(nullptr, header), {this});
    }

private:
    // The opened library.
    std::unique_ptr<rk::SharedLibrary> m_Library;
};

} // namespace services
