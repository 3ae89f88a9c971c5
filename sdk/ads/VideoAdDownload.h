#pragma once
// Fetches a video sent as base64 text, decodes it and writes it to one file, on a worker thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace QuorvelSDKSlim
{

// One download; destroying it cancels the transfer and waits for the worker.
class VideoAdDownload
{
public:
    // What became of the download.
    struct Result
    {
        // Whether the file was written.
        bool ok = false;
        // One line saying why not; empty on success.
        std::string error;
    };
    // Largest base64 text accepted, in bytes.
    static constexpr std::size_t k_MaxTextBytes = 16 * 1024 * 1024;

    // Starts fetching `i_Url` (http or https only) into `i_FilePath`; `i_Done` runs on the worker thread.
    VideoAdDownload(std::string i_Url, std::string i_FilePath, std::function<void(Result)> i_Done);
    ~VideoAdDownload();
    VideoAdDownload(const VideoAdDownload&) = delete;
    VideoAdDownload& operator=(const VideoAdDownload&) = delete;

    // Decodes standard base64 (line breaks and spaces allowed) and writes the bytes to `i_FilePath`.
    static Result DecodeToFile(const std::string& i_Base64, const std::string& i_FilePath);

private:
    // Fetch, decode, write.
    static Result Run(const std::string& i_Url, const std::string& i_FilePath,
                      const std::atomic<bool>& i_Cancel);

    // Set by the destructor to end the transfer early.
    std::atomic<bool> m_Cancel{false};
    // The worker.
    std::thread m_Worker;
};

} // namespace QuorvelSDKSlim
