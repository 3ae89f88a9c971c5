#pragma once
// Where the remote values come from and the limits every fetch obeys.

#include <cstddef>
#include <string>

namespace services
{

// A source (a file path, or an http or https address) and the fetch's limits.
struct RemoteConfigOptions
{
    // A file path, or an "http://" or "https://" address.
    std::string source;
    // Largest document accepted, in bytes.
    std::size_t maxBytes = 1024 * 1024;
    // Longest wait for a connection, in milliseconds.
    long connectTimeoutMs = 2000;
    // Longest whole transfer, in milliseconds.
    long totalTimeoutMs = 5000;
};

} // namespace services
