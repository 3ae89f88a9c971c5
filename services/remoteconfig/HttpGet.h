#pragma once
// One bounded HTTP GET: http and https only, no redirect to another scheme, a size cap, time-outs, and
// a cancel flag that ends the transfer early.

#include "services/remoteconfig/RemoteConfigOptions.h"

#include <atomic>
#include <string>

namespace services
{

// Downloads one document with libcurl under the options' limits.
class HttpGet
{
public:
    // The body, or the reason there is none.
    struct Response
    {
        // Whether the server answered 2xx with a body within the limits.
        bool ok = false;
        // The body of a successful answer.
        std::string body;
        // One line saying why the download failed; empty on success.
        std::string error;
    };

    // Whether `i_Url` starts with "http://" or "https://" (case-insensitive).
    static bool IsHttpUrl(const std::string& i_Url);
    // Downloads `i_Url`; blocks the calling thread for at most the total time-out (less once cancelled).
    static Response Fetch(const std::string& i_Url, const RemoteConfigOptions& i_Limits,
                          const std::atomic<bool>& i_Cancel);
};

} // namespace services
