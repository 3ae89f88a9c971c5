#pragma once
// Plays a promotional clip carried in the scene as base64 text, and splits that text into chunk files
// (a developer aid for moving the clip to a server in pieces).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>

namespace rk
{
class VideoPlayer;
}

namespace QuorvelSDKSlim
{

// The built-in clip's player.
class VideoAdPlayerChunks : public rk::Component
{
public:
    // The file name the clip is written under, in the data folder.
    static constexpr const char* k_AdName = "videoad.mp4";
    // Characters per chunk file by default.
    static constexpr int k_DefaultChunkSize = 600000;
    // The last chunk index written.
    static constexpr int k_LastChunkIndex = 4;

    // The player.
    rk::Ref<rk::VideoPlayer> VideoPlayer;
    // The clip, an MP4 file in standard base64.
    std::string base64video;

    // Opens the persistent data folder as a file address.
    void OpenPersistentPath();
    // Splits base64video into chunk files of the default size.
    void CreateBase64Chunks();
    // Writes up to five chunk files "part_<i>.txt" of `i_ChunkSize` characters into the data folder, the
    // tail as the last, shorter piece; returns how many were written.
    static int ConvertToStringChunks(const std::string& i_Base64Video, int i_ChunkSize = k_DefaultChunkSize);

    // Decodes the clip into the data folder and prepares the player.
    void Start() override;
    // Plays a prepared, idle player.
    void Update() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<VideoAdPlayerChunks>& f);
};

} // namespace QuorvelSDKSlim
