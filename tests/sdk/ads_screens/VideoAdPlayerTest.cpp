/*
 * Tests the advertisement that fetches a base64 text over HTTP, decodes it to a file in the data
 * folder and plays that file. A local server supplies the replies, and real waiting is mixed with
 * simulated frames because the transfer takes real time while its outcome shows up in the world's
 * frames. Success leaves the surface visible and the clip playing; each failure hides the object
 * and logs a single warning. The decoding step is also tested alone, without a world, through its
 * static function.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/ads/VideoAdDownload.h"
#include "sdk/ads/VideoAdPlayer.h"
#include "sdk/util/MainThreadDispatcher.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/video/TestClip.h"
#include "tests/services/remoteconfig/LocalHttpServer.h"

#include <sodium.h>

#include <filesystem>
#include <memory>

namespace
{

using QuorvelSDKSlim::VideoAdDownload;
using QuorvelSDKSlim::VideoAdPlayer;

// Standard base64 with a line break every 76 characters, as text resources are often wrapped.
std::string Base64(const std::string& i_Bytes)
{
    std::string text(sodium_base64_ENCODED_LEN(i_Bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(i_Bytes.data()),
                      i_Bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // Drops the terminating zero that the encoded length includes.
    text.resize(text.size() - 1);
    std::string wrapped;
    // Each piece gets its own line break, the last and shorter one too: 100 characters become
    // lines of 76 and 24.
    for (std::size_t at = 0; at < text.size(); at += 76)
        wrapped.append(text, at, 76).append("\n");
    return wrapped;
}

// Prepares the data folder, the main thread dispatcher and a short clip before any player is
// built. `surface`, `player` and `ad` are null until Build has run.
class VideoAdPlayerTest : public AdsScreensWorld
{
protected:
    VideoAdPlayerTest()
    {
        world.application().persistentDataPath = dataFolder.File("");
        world.CreateGameObject("MainThreadDispatcher")->AddComponent<QuorvelSDKSlim::MainThreadDispatcher>();
        video_test::WriteClip(clipPath, 4);
        Frame();
    }

    // A player for `i_Url` under a canvas, with its surface as the first (inactive) child.
    VideoAdPlayer* Build(const std::string& i_Url)
    {
        rk::GameObject* holder = MakeRect("VideoAd", MakeCanvas("AdsCanvas")->gameObject())->gameObject();
        holder->SetActive(false);
        // Created before anything else under the holder, because the advertisement shows its first
        // child once the video is there.
        surface = MakeRect("Surface", holder)->gameObject();
        surface->SetActive(false);
        player = surface->AddComponent<rk::VideoPlayer>();
        player->playOnAwake = false;
        ad = holder->AddComponent<VideoAdPlayer>();
        ad->VideoAdUrlBase64 = i_Url;
        // Activation starts the download, so the address and the component have to be in place by
        // now.
        holder->SetActive(true);
        Frame();
        return ad;
    }
    // Runs frames until the download is over (or 5 seconds of real waiting passed).
    void AwaitDownload()
    {
        // 500 rounds of 10 milliseconds give the limit of 5 seconds. The sleep leaves the transfer
        // real time to proceed, and the frame lets the world take in its progress.
        for (int frame = 0; frame < 500 && ad->IsDownloading(); ++frame)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame();
        }
        // One more frame after the download has ended, so its result has taken effect before a
        // test looks at the player.
        Frame();
    }
    std::string WrittenFile() const { return dataFolder.File(VideoAdPlayer::k_AdName); }

    video_test::TempFolder clipFolder;
    video_test::TempFolder dataFolder;
    // Built from `clipFolder`, which must stay declared before it.
    std::string clipPath = clipFolder.File("clip.mp4");
    rk::GameObject* surface = nullptr;
    rk::VideoPlayer* player = nullptr;
    VideoAdPlayer* ad = nullptr;
};

TEST_F(VideoAdPlayerTest, DownloadsDecodesWritesAndPlaysTheVideo)
{
    const std::string clip = ReadAll(clipPath);
    LocalHttpServer server(LocalHttpServer::Reply("200 OK", "Content-Type: text/plain\r\n", Base64(clip)));
    Build(server.Url("/promo.txt"));
    AwaitDownload();
    EXPECT_EQ(ReadAll(WrittenFile()), clip) << "the decoded bytes, under the fixed name in the data folder";
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(WrittenFile() + ".part"));
    EXPECT_EQ(player->url, "file://" + WrittenFile());
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying()) << "played as soon as it is ready";
    EXPECT_TRUE(surface->activeSelf()) << "its first child is shown";
    EXPECT_TRUE(ad->gameObject()->activeSelf());
}

TEST_F(VideoAdPlayerTest, AFinishedVideoStartsAgain)
{
    LocalHttpServer server(LocalHttpServer::Ok(Base64(ReadAll(clipPath))));
    Build(server.Url("/promo.txt"));
    AwaitDownload();
    ASSERT_TRUE(player->isPrepared());
    // With the player's own looping off, a restart can only come from the advertisement.
    player->isLooping = false;
    // A full second outlasts the 0.4-second clip, so without a restart the player would have
    // stopped by now.
    Run(1.0f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->time(), 0.4) << "restarted after its 0.4 seconds";
}

// One way for the download to go wrong, given either as a server's reply or as an address used
// without a server.
struct FailureCase
{
    const char* name;
    // The reply of the server; empty for an address no server is asked for.
    std::string reply;
    // The address asked for, when not the server's.
    std::string url;
};

class VideoAdPlayerFailureTest : public VideoAdPlayerTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(VideoAdPlayerFailureTest, HidesWithOneLogLineAndWritesNothingPlayable)
{
    rk::test::LogCapture log;
    // Declared outside the branch, so that the server lives until the download is over.
    std::unique_ptr<LocalHttpServer> server;
    std::string url = GetParam().url;
    if (!GetParam().reply.empty())
    {
        server = std::make_unique<LocalHttpServer>(GetParam().reply);
        url = server->Url("/promo.txt");
    }
    Build(url);
    AwaitDownload();
    EXPECT_FALSE(ad->gameObject()->activeSelf());
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    // Further frames in which a second attempt would log another warning.
    Run(0.2f);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1) << "not retried";
}

// The cases fail at different stages: the address itself, the connection, the status, the decoding
// and the video. "aGVsbG8gd29ybGQ=" is well-formed and decodes to "hello world", so that case
// passes the decoder and fails only because the bytes are no video.
INSTANTIATE_TEST_SUITE_P(
    Failures, VideoAdPlayerFailureTest,
    ::testing::Values(FailureCase{"NotFound", LocalHttpServer::Reply("404 Not Found", "", "gone"), ""},
                      FailureCase{"NotBase64", LocalHttpServer::Ok("this is * not base64 !"), ""},
                      FailureCase{"Base64OfNoVideo", LocalHttpServer::Ok("aGVsbG8gd29ybGQ="), ""},
                      FailureCase{"EmptyBody", LocalHttpServer::Ok(""), ""},
                      FailureCase{"FileAddress", "", "file:///etc/hostname"},
                      FailureCase{"NoAddress", "", ""},
                      FailureCase{"Refused", "", "http://127.0.0.1:1/promo.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoAdPlayerTest, WithoutADataFolderNothingIsFetched)
{
    rk::test::LogCapture log;
    // Undoes the fixture's setting before Build. The server would answer with a good clip, so zero
    // requests show that the folder is checked before anything is fetched.
    world.application().persistentDataPath.clear();
    LocalHttpServer server(LocalHttpServer::Ok(Base64(ReadAll(clipPath))));
    Build(server.Url("/promo.txt"));
    Run(0.2f);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(ad->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
}

TEST_F(VideoAdPlayerTest, DestroyingItWhileTheServerIsSilentEndsTheDownload)
{
    LocalHttpServer server("", true);
    Build(server.Url("/promo.txt"));
    // Makes sure that the destruction below hits a transfer still in progress.
    ASSERT_TRUE(ad->IsDownloading());
    world.DestroyImmediate(ad->gameObject());
    // Frames after the destruction give a late result the chance to appear; none may write the
    // file.
    Run(0.1f);
    EXPECT_FALSE(std::filesystem::exists(WrittenFile()));
}

// A text to decode, whether it is acceptable, and the bytes expected; `bytes` counts only when
// `ok` is true.
struct DecodeCase
{
    const char* name;
    std::string text;
    bool ok;
    std::string bytes;
};

class VideoAdDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(VideoAdDecodeTest, WritesOnlyWellFormedBase64)
{
    video_test::TempFolder folder;
    const std::string path = folder.File("VideoAd.mp4");
    const VideoAdDownload::Result result = VideoAdDownload::DecodeToFile(GetParam().text, path);
    // The flag, the error text and the file must agree: success has no error and leaves a file,
    // failure has an error and leaves none.
    EXPECT_EQ(result.ok, GetParam().ok) << result.error;
    EXPECT_EQ(result.error.empty(), GetParam().ok);
    EXPECT_EQ(std::filesystem::exists(path), GetParam().ok);
    if (GetParam().ok)
    {
        EXPECT_EQ(ReadAll(path), GetParam().bytes);
    }
}

// Line breaks and spaces are skipped, but other foreign characters are refused, even after the
// padding. "-_-_" is valid only in the URL variant of the alphabet. "aGVsbG8" lacks its padding:
// the five bytes of "hello" need eight characters, and it has seven. An empty text counts as a
// failure, not as an empty file.
INSTANTIATE_TEST_SUITE_P(
    Texts, VideoAdDecodeTest,
    ::testing::Values(DecodeCase{"Plain", "aGVsbG8=", true, "hello"},
                      DecodeCase{"WrappedLines", "aGVs\r\nbG8g\nd29y bGQ=", true, "hello world"},
                      DecodeCase{"Empty", "", false, ""}, DecodeCase{"BadCharacter", "aGVs*bG8=", false, ""},
                      DecodeCase{"UrlAlphabet", "-_-_", false, ""},
                      DecodeCase{"Truncated", "aGVsbG8", false, ""},
                      DecodeCase{"TrailingGarbage", "aGVsbG8=!", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
