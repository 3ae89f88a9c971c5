/*
 * Fetches base64 text over http or https, decodes it and leaves the bytes in one file, on a thread
 * the object owns. The constructor starts the worker, which fetches, decodes and writes in turn,
 * then hands one Result to the callback. Owner and worker share the cancel flag: the destructor
 * sets it and joins. DecodeToFile needs no object, so it also serves text already in memory.
 */
#include "sdk/ads/VideoAdDownload.h"

#include "services/remoteconfig/HttpGet.h"

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace QuorvelSDKSlim
{

namespace
{
constexpr long k_ConnectTimeoutMs = 5000;
constexpr long k_TotalTimeoutMs = 30000;
} // namespace

// The thread may read m_Cancel at once; this works because m_Cancel is declared before m_Worker
// and so is initialised first.
VideoAdDownload::VideoAdDownload(std::string i_Url, std::string i_FilePath,
                                 std::function<void(Result)> i_Done)
    : m_Worker([this, url = std::move(i_Url), path = std::move(i_FilePath), done = std::move(i_Done)]
               { done(Run(url, path, m_Cancel)); })
{
}

// Must not run on the worker, since a thread cannot join itself; the callback therefore may not
// destroy its own download.
VideoAdDownload::~VideoAdDownload()
{
    m_Cancel = true;
    if (m_Worker.joinable())
        m_Worker.join();
}

VideoAdDownload::Result VideoAdDownload::Run(const std::string& i_Url, const std::string& i_FilePath,
                                             const std::atomic<bool>& i_Cancel)
{
    if (!services::HttpGet::IsHttpUrl(i_Url))
        return {false, "not an http or https address: \"" + i_Url + "\""};
    services::RemoteConfigOptions limits;
    limits.maxBytes = k_MaxTextBytes;
    limits.connectTimeoutMs = k_ConnectTimeoutMs;
    limits.totalTimeoutMs = k_TotalTimeoutMs;
    const services::HttpGet::Response response = services::HttpGet::Fetch(i_Url, limits, i_Cancel);
    if (!response.ok)
        return {false, response.error};
    if (i_Cancel)
        return {false, "cancelled"};
    return DecodeToFile(response.body, i_FilePath);
}

VideoAdDownload::Result VideoAdDownload::DecodeToFile(const std::string& i_Base64,
                                                      const std::string& i_FilePath)
{
    // Four characters give three bytes, and the extra 3 covers an incomplete group: 10 characters
    // reserve 10 / 4 * 3 + 3 = 9 bytes.
    std::vector<unsigned char> bytes(i_Base64.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    const int decoded = sodium_base642bin(bytes.data(), bytes.size(), i_Base64.data(), i_Base64.size(),
                                          " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL);
    // Decoding stops at the first foreign character, so `end` must have reached the end of the
    // text. Empty text fails through the zero length.
    if (decoded != 0 || end != i_Base64.data() + i_Base64.size() || length == 0)
        return {false, "the text is not base64"};
    // Written beside the file and renamed, so a player never opens half a video.
    const std::string partial = i_FilePath + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
        if (!out.flush())
            return {false, "cannot write " + partial};
    }
    std::error_code error;
    std::filesystem::rename(partial, i_FilePath, error);
    if (error)
        return {false, "cannot write " + i_FilePath + ": " + error.message()};
    return {true, {}};
}

} // namespace QuorvelSDKSlim
