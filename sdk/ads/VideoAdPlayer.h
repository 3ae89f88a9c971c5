#pragma once
// Plays a promotional video downloaded as base64 text: fetched off the frame thread, written to the data
// folder under one fixed name, prepared, then played whenever it stands ready.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/VideoAdDownload.h"

#include <memory>
#include <string>

namespace rk
{
class VideoPlayer;
}

namespace QuorvelSDKSlim
{

// The downloaded-video player; a download or decoding failure hides its object with one log line.
class VideoAdPlayer : public rk::Component
{
public:
    // The file name the video is written under, in the data folder.
    static constexpr const char* k_AdName = "VideoAd.mp4";

    // The player (taken from the children when not set).
    rk::Ref<rk::VideoPlayer> VideoPlayer;
    // Starts playback as soon as the player is prepared and idle.
    bool PlayWhenReady = true;
    // Address of a text resource holding an MP4 file in base64.
    std::string VideoAdUrlBase64;
    // Address of the same video as a plain file; not read.
    std::string VideoAdUrlMP4;

    // Where the video is written: the data folder and the fixed name.
    static std::string AdFilePath();
    // Whether the download is still running.
    bool IsDownloading() const { return m_Download != nullptr; }

    // Starts the download.
    void Start() override;
    // Plays a prepared, idle player.
    void Update() override;
    // Cancels a running download.
    void OnDestroy() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<VideoAdPlayer>& f);

private:
    // On the main thread: prepares the written file, or hides on failure.
    void OnDownloaded(const VideoAdDownload::Result& i_Result);
    // Logs the reason once and hides the object.
    void Fail(const std::string& i_Reason);

    // The running download, dropped when its result arrives.
    std::unique_ptr<VideoAdDownload> m_Download;
};

} // namespace QuorvelSDKSlim
