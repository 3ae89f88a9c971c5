/*
 * Tests two sides of the built-in video advertisement: splitting a long text into numbered chunk
 * files, and decoding a base64 text into a clip that is then played. Both write into the
 * application's data folder, which the fixture points at a temporary one so the results can be
 * read back. The playing tests assemble the object inactive, fill in its fields and then activate
 * it.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/ads/VideoAdPlayerChunks.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/video/TestClip.h"

#include <sodium.h>

#include <filesystem>
#include <vector>

namespace
{

using QuorvelSDKSlim::VideoAdPlayerChunks;

class VideoAdPlayerChunksTest : public AdsScreensWorld
{
protected:
    VideoAdPlayerChunksTest() { world.application().persistentDataPath = dataFolder.File(""); }

    // The sizes of the chunk files written, in index order.
    std::vector<std::size_t> ChunkSizes() const
    {
        // Counts up from part_0.txt and stops at the first missing index, so files after a gap
        // would not be listed.
        std::vector<std::size_t> sizes;
        for (int index = 0;
             std::filesystem::exists(dataFolder.File("part_" + std::to_string(index) + ".txt")); ++index)
            sizes.push_back(
                std::filesystem::file_size(dataFolder.File("part_" + std::to_string(index) + ".txt")));
        return sizes;
    }

    video_test::TempFolder dataFolder;
};

// A text length, a chunk size and the file sizes they should give.
struct ChunkCase
{
    const char* name;
    std::size_t length;
    int chunkSize;
    std::vector<std::size_t> sizes;
};

class VideoAdChunkSplitTest : public VideoAdPlayerChunksTest, public ::testing::WithParamInterface<ChunkCase>
{
};

TEST_P(VideoAdChunkSplitTest, WritesWholeChunksAndTheTailAsTheLastPiece)
{
    std::string text(GetParam().length, 'A');
    // A running alphabet makes pieces distinguishable: with chunks of 6 they begin with A, G, M
    // and so on, so a swapped or shifted piece shows up in the comparison.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 26];
    const int written = VideoAdPlayerChunks::ConvertToStringChunks(text, GetParam().chunkSize);
    EXPECT_EQ(ChunkSizes(), GetParam().sizes);
    EXPECT_EQ(written, static_cast<int>(GetParam().sizes.size()));
    // The pieces, in order, are the text's start.
    std::string joined;
    for (std::size_t index = 0; index < GetParam().sizes.size(); ++index)
        joined += ReadAll(dataFolder.File("part_" + std::to_string(index) + ".txt"));
    // Only the start is compared, as not all text need be written: of 40 characters in chunks of
    // 6, the five files hold 30.
    EXPECT_EQ(joined, text.substr(0, joined.size()));
}

// The tail is written only after at least one whole chunk: 14 gives 6 + 6 + 2, while 5 characters
// with a chunk size of 6 give no file at all. The first case is 2 x 600000 + 204868.
INSTANTIATE_TEST_SUITE_P(
    Texts, VideoAdChunkSplitTest,
    ::testing::Values(ChunkCase{"BuiltInClipSize", 1404868, 600000, {600000, 600000, 204868}},
                      ChunkCase{"Tail", 14, 6, {6, 6, 2}}, ChunkCase{"Exact", 12, 6, {6, 6}},
                      ChunkCase{"ShorterThanAChunk", 5, 6, {}}, ChunkCase{"Empty", 0, 6, {}},
                      // Five pieces at most: the rest stays unwritten.
                      ChunkCase{"LongerThanFiveChunks", 40, 6, {6, 6, 6, 6, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoAdPlayerChunksTest, PlaysTheBuiltInClip)
{
    video_test::TempFolder clipFolder;
    const std::string clipPath = clipFolder.File("clip.mp4");
    video_test::WriteClip(clipPath, 3);
    const std::string clip = ReadAll(clipPath);
    std::string text(sodium_base64_ENCODED_LEN(clip.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(clip.data()),
                      clip.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length from libsodium includes the terminating zero, which is not part of the
    // text.
    text.pop_back();

    rk::GameObject* object = world.CreateGameObject("VideoAd");
    object->SetActive(false);
    auto* player = object->AddComponent<rk::VideoPlayer>();
    player->playOnAwake = false;
    auto* chunks = object->AddComponent<VideoAdPlayerChunks>();
    chunks->VideoPlayer = player;
    chunks->base64video = text;
    object->SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(ReadAll(dataFolder.File(VideoAdPlayerChunks::k_AdName)), clip);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoAdPlayerChunksTest, ABrokenBuiltInClipIsLoggedOnceAndNotPlayed)
{
    // Capturing starts before the object exists, so a warning logged on waking is counted.
    rk::test::LogCapture log;
    rk::GameObject* object = world.CreateGameObject("VideoAd");
    object->SetActive(false);
    auto* player = object->AddComponent<rk::VideoPlayer>();
    player->playOnAwake = false;
    auto* chunks = object->AddComponent<VideoAdPlayerChunks>();
    chunks->VideoPlayer = player;
    // The asterisk is outside the base64 alphabet, so decoding must fail.
    chunks->base64video = "not*base64";
    object->SetActive(true);
    // Several frames, so that an attempt repeated on each frame would log more than one warning.
    Run(0.1f);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
}

} // namespace
