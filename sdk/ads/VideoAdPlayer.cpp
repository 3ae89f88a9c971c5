/*
 * Downloads a promotional video, then shows it through a video player component. Start launches
 * the download with a callback that runs on the worker thread; the callback queues the result on
 * the main-thread dispatcher, and OnDownloaded then points the player at the written file and
 * prepares it. Update polls the player and starts it once it is prepared. Failures on this path
 * end in the object being deactivated.
 */
#include "sdk/ads/VideoAdPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/util/MainThreadDispatcher.h"

#include <filesystem>
#include <stdexcept>

namespace QuorvelSDKSlim
{

void VideoAdPlayer::DescribeFields(rk::Fields<VideoAdPlayer>& f)
{
    f("VideoPlayer", &VideoAdPlayer::VideoPlayer)("PlayWhenReady", &VideoAdPlayer::PlayWhenReady)(
        "VideoAdUrlBase64", &VideoAdPlayer::VideoAdUrlBase64)("VideoAdUrlMP4", &VideoAdPlayer::VideoAdUrlMP4);
}

std::string VideoAdPlayer::AdFilePath()
{
    const std::string& folder = rk::Application::persistentDataPath();
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / k_AdName).string();
}

void VideoAdPlayer::Start()
{
    if (!VideoPlayer)
        VideoPlayer = gameObject()->GetComponentInChildren<rk::VideoPlayer>(true);
    const std::string path = AdFilePath();
    if (path.empty())
        return Fail("no data folder to write the video to");
    // Checked before the download starts, because without a dispatcher the result could not get
    // back to the main thread.
    if (!MainThreadDispatcher::Exists())
        return Fail("no main-thread dispatcher in the scene to hand the download back");
    // The component may be destroyed while the download runs, so the callback keeps a Ref and asks
    // it for the player again once the task runs on the main thread.
    rk::Ref<VideoAdPlayer> self(this);
    m_Download = std::make_unique<VideoAdDownload>(VideoAdUrlBase64, path,
                                                   [self](VideoAdDownload::Result i_Result)
                                                   {
                                                       // An exception leaving a thread's function ends the
                                                       // program, so it is caught here on the worker.
                                                       try
                                                       {
                                                           MainThreadDispatcher::Instance().Enqueue(
                                                               [self, result = std::move(i_Result)]
                                                               {
                                                                   if (VideoAdPlayer* player = self.Get())
                                                                       player->OnDownloaded(result);
                                                               });
                                                       }
                                                       catch (const std::runtime_error&)
                                                       {
                                                           // The scene went away with its dispatcher; nobody
                                                           // is left to show the video.
                                                       }
                                                   });
}

void VideoAdPlayer::OnDownloaded(const VideoAdDownload::Result& i_Result)
{
    // Dropped before the result is examined, so IsDownloading() is false after success and failure
    // alike. The result stays valid because the queued task holds its own copy.
    m_Download.reset();
    if (!i_Result.ok)
        return Fail(i_Result.error);
    rk::VideoPlayer* player = VideoPlayer.Get();
    if (!player)
        return Fail("no video player to show it");
    player->SetUrl("file://" + AdFilePath());
    player->Prepare();
    // The player has said why in its own log line.
    if (!player->isPrepared())
        gameObject()->SetActive(false);
}

void VideoAdPlayer::Fail(const std::string& i_Reason)
{
    RK_LOG_WARN("promotional video from \"{}\" not shown: {}", VideoAdUrlBase64, i_Reason);
    gameObject()->SetActive(false);
}

void VideoAdPlayer::Update()
{
    rk::VideoPlayer* player = VideoPlayer.Get();
    // Tested on each update, so a clip that ends while the player stays prepared is started again.
    if (!PlayWhenReady || !player || !player->isPrepared() || player->isPlaying())
        return;
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->gameObject()->SetActive(true);
    player->Play();
}

void VideoAdPlayer::OnDestroy()
{
    // Waits for the worker to finish, so no transfer outlives the component.
    m_Download.reset();
}

} // namespace QuorvelSDKSlim
