#pragma once
// The outcome of one fetch of the remote values.

#include <nlohmann/json.hpp>

#include <string>

namespace services
{

// Either a JSON object of remote values, or the reason there is none.
struct RemoteConfigResult
{
    // Whether `values` holds the fetched object.
    bool ok = false;
    // Key -> value as the document gave them; an empty object when the fetch failed.
    nlohmann::json values = nlohmann::json::object();
    // One line saying why the fetch failed; empty on success.
    std::string error;

    // A failed fetch with its reason.
    static RemoteConfigResult Failure(std::string i_Error)
    {
        RemoteConfigResult result;
        result.error = std::move(i_Error);
        return result;
    }
};

} // namespace services
