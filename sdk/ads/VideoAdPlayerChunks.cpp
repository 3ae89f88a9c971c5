/*
 * Plays a clip whose base64 text is stored in the component itself, and can cut that text into
 * numbered files. Start decodes the text into the data folder and prepares the player, and Update
 * plays it once prepared. The splitting methods are separate from playback and only share the
 * text.
 */
#include "sdk/ads/VideoAdPlayerChunks.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/ads/VideoAdDownload.h"

#include <filesystem>
#include <fstream>

namespace QuorvelSDKSlim
{

void VideoAdPlayerChunks::DescribeFields(rk::Fields<VideoAdPlayerChunks>& f)
{
    f("VideoPlayer", &VideoAdPlayerChunks::VideoPlayer)("base64video", &VideoAdPlayerChunks::base64video);
}

void VideoAdPlayerChunks::Start()
{
    const std::string& folder = rk::Application::persistentDataPath();
    rk::VideoPlayer* player = VideoPlayer.Get();
    if (folder.empty() || !player)
        return;
    const std::string path = (std::filesystem::path(folder) / k_AdName).string();
    // Decodes and writes on the calling thread, so Start returns only after the whole file is on
    // disk.
    const VideoAdDownload::Result written = VideoAdDownload::DecodeToFile(base64video, path);
    if (!written.ok)
    {
        RK_LOG_WARN("built-in promotional video not shown: {}", written.error);
        return;
    }
    player->SetUrl("file://" + path);
    player->Prepare();
}

void VideoAdPlayerChunks::Update()
{
    rk::VideoPlayer* player = VideoPlayer.Get();
    if (player && player->isPrepared() && !player->isPlaying())
        player->Play();
}

void VideoAdPlayerChunks::OpenPersistentPath()
{
    rk::Application::OpenURL("file://" + rk::Application::persistentDataPath());
}

void VideoAdPlayerChunks::CreateBase64Chunks()
{
    ConvertToStringChunks(base64video, k_DefaultChunkSize);
}

int VideoAdPlayerChunks::ConvertToStringChunks(const std::string& i_Base64Video, int i_ChunkSize)
{
    const std::string& folder = rk::Application::persistentDataPath();
    if (folder.empty() || i_ChunkSize <= 0)
        return 0;
    std::size_t size = static_cast<std::size_t>(i_ChunkSize);
    std::size_t start = 0;
    int index = 0;
    // With 1,500,000 characters and a size of 600,000, the pieces are 600,000, 600,000 and
    // 300,000, and the result is 3. The index limit ends the loop after part_4.
    while (i_Base64Video.size() - start >= size && index <= k_LastChunkIndex && start < i_Base64Video.size())
    {
        const std::string file = folder + "/part_" + std::to_string(index) + ".txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << std::string_view(i_Base64Video).substr(start, size);
        start += size;
        ++index;
        // The tail becomes the last piece.
        const std::size_t left = i_Base64Video.size() - start;
        // Shrinking the size to the tail lets the loop condition hold once more; with the full
        // size the test would fail and the tail would be left out.
        if (left > 0 && left < size)
            size = left;
    }
    return index;
}

} // namespace QuorvelSDKSlim
