/*
 * Drives a video player through whole world frames and watches both the picture it shows and the
 * textures left alive. The fixture writes a short clip, puts an image and a player on one object
 * under a canvas, and runs a frame so that the UI's own textures form a baseline. Tests then
 * change the player's state, advance in quarter-picture steps, and compare the live textures with
 * that baseline.
 */
#include "TestClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <set>

namespace video_test
{
namespace
{

// At ten pictures per second the clip lasts half a second, which is where it ends or loops.
constexpr int kPlayedPictures = 5;
// A quarter of a picture's time, so every step lands between two pictures.
constexpr float kStep = 0.25f / kClipRate;

// Knows which textures are alive, so a leak or a picture drawn from a freed texture shows.
class TextureCountingRenderer : public rk::NullRenderer
{
public:
    rk::TextureId CreateTexture(const rk::Image& image) override
    {
        const rk::TextureId id = NullRenderer::CreateTexture(image);
        live.insert(id);
        return id;
    }
    void DestroyTexture(rk::TextureId texture) override
    {
        // erase returns how many entries it removed, so an unknown id or a second free gives 0 and
        // fails the test.
        EXPECT_EQ(live.erase(texture), 1u) << "freed a texture that was not alive";
    }

    std::set<rk::TextureId> live;
};

class VideoPlayerTest : public ::testing::Test
{
protected:
    VideoPlayerTest()
    {
        WriteClip(clipPath, kPlayedPictures);
        auto counting = std::make_unique<TextureCountingRenderer>();
        // Taken before the move; the render system owns the renderer from the next line on.
        renderer = counting.get();
        world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::move(counting), nullptr));
        rk::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<rk::RectTransform>();
        canvas->AddComponent<rk::Canvas>();
        screen = world.CreateGameObject("Screen", canvas);
        screen->AddComponent<rk::RectTransform>();
        image = screen->AddComponent<rk::UiImage>();
        // Enabling the object is what acts on playOnAwake, so the player is added and set up while
        // the object is inactive.
        screen->SetActive(false);
        player = screen->AddComponent<rk::VideoPlayer>();
        player->playOnAwake = false;
        player->url = "file://" + clipPath;
        screen->SetActive(true);
        // The first UI pass uploads the sprite atlas; every texture after it is the player's.
        world.RunFrame(kStep);
        atlas = renderer->live;
    }

    // Runs frames until `seconds` of game time passed.
    void Run(float seconds)
    {
        // The slack absorbs rounding in the repeated addition. Run(0.1f) should take four steps of
        // 0.025; a sum falling just short of 0.1 would otherwise add a fifth.
        for (float t = 0.0f; t < seconds - 1e-5f; t += kStep)
            world.RunFrame(kStep);
    }
    int Shown() const
    {
        // -1 stands both for no picture and for a picture whose colour matches none of the clip's.
        return player->CurrentPicture() ? IndexOf(*player->CurrentPicture(), kPlayedPictures) : -1;
    }
    // The player holds one live texture, the picture on show, and the image draws it.
    void ExpectImageShowsTheOnlyTexture() const
    {
        // One more than the baseline: two would mean that an old picture's texture was not freed
        // when the next one came.
        ASSERT_EQ(renderer->live.size(), atlas.size() + 1);
        EXPECT_TRUE(renderer->live.contains(image->texture));
        EXPECT_FALSE(atlas.contains(image->texture));
    }
    // The player holds no texture.
    void ExpectNoPictureTexture() const
    {
        // Comparing whole sets also catches a texture of the UI being freed by mistake.
        EXPECT_EQ(renderer->live, atlas);
        EXPECT_EQ(image->texture, rk::kWhiteTexture);
    }

    // Declared before the world and so destroyed after it: the player is gone by the time its clip
    // is deleted.
    TempFolder folder;
    std::string clipPath = folder.File("clip.mp4");
    rk::World world;
    TextureCountingRenderer* renderer = nullptr;
    rk::GameObject* screen = nullptr;
    rk::UiImage* image = nullptr;
    rk::VideoPlayer* player = nullptr;
    std::set<rk::TextureId> atlas;
};

TEST_F(VideoPlayerTest, PrepareShowsTheFirstPictureWithoutPlaying)
{
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(), 0);
    ExpectImageShowsTheOnlyTexture();
    // Three pictures' worth of time, enough for a playing clip to have moved on to picture 3.
    Run(0.3f);
    EXPECT_EQ(Shown(), 0) << "a prepared clip waits for Play";
}

TEST_F(VideoPlayerTest, PicturesFollowTheGameTime)
{
    player->isLooping = false;
    player->Play();
    // Picture i is on show from i / rate until (i + 1) / rate.
    for (int index = 0; index < kPlayedPictures; ++index)
    {
        // The first check comes before any frame has run, so Play itself has to put picture 0 on
        // show.
        EXPECT_EQ(Shown(), index) << "at " << player->time();
        ExpectImageShowsTheOnlyTexture();
        Run(1.0f / kClipRate);
    }
}

TEST_F(VideoPlayerTest, PausedGameTimeHoldsThePicture)
{
    player->Play();
    // 0.15 seconds, the middle of picture 1, where rounding cannot tip the result to a neighbour.
    Run(1.5f / kClipRate);
    ASSERT_EQ(Shown(), 1);
    rk::Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(player->isPlaying());
    // The time scale is static and does not belong to this world, so it must be back at 1 for the
    // clip to move on and for the tests that follow.
    rk::Time::SetTimeScale(1.0f);
    Run(1.0f / kClipRate);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(VideoPlayerTest, WithoutLoopingTheClipStopsAtItsEndAndPlayStartsItAgain)
{
    player->isLooping = false;
    player->Play();
    // The extra step takes the time to 0.525 seconds, clearly past the end at 0.5.
    Run(static_cast<float>(kPlayedPictures) / kClipRate + kStep);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(), kPlayedPictures - 1) << "the last picture stays";
    EXPECT_TRUE(player->isPrepared());
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Shown(), 0);
    ExpectImageShowsTheOnlyTexture();
}

TEST_F(VideoPlayerTest, LoopingStartsOverAfterTheLastPicture)
{
    player->Play();
    // 0.65 seconds in all: one full round of 0.5 leaves 0.15, the middle of picture 1. Looping is
    // not set here, so the test relies on it being the player's default.
    Run(static_cast<float>(kPlayedPictures) / kClipRate + 1.5f / kClipRate);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Shown(), 1);
    ExpectImageShowsTheOnlyTexture();
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsWhenTheObjectIsEnabled)
{
    // The fixture enabled the object with the flag off, so it has to be disabled and enabled again
    // for the flag to act.
    screen->SetActive(false);
    player->playOnAwake = true;
    screen->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlayerTest, StopAndANewSourceFreeThePicture)
{
    player->Play();
    Run(0.2f);
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    ExpectNoPictureTexture();

    player->Play();
    ASSERT_TRUE(player->isPrepared());
    // The same clip under its plain path: changing the source drops the prepared state and the
    // texture at once, without a Stop.
    player->SetUrl(clipPath);
    EXPECT_FALSE(player->isPrepared()) << "a new source must be prepared again";
    ExpectNoPictureTexture();
    player->Play();
    EXPECT_EQ(Shown(), 0) << "a plain path works as well as a file address";
}

TEST_F(VideoPlayerTest, DestroyingThePlayerFreesItsTexture)
{
    player->Play();
    // Takes effect without waiting for a frame. The image outlives the player, so it must fall
    // back to the white texture instead of keeping a freed one.
    world.DestroyImmediate(player);
    ExpectNoPictureTexture();
}

TEST_F(VideoPlayerTest, AnUnreadableSourceStaysUnpreparedAndDrawsNothing)
{
    // No source, a missing file, and the folder itself, which is what an empty file name gives.
    // One player meets all three, so each failure must leave it usable.
    for (const std::string& url : {std::string(), "file://" + folder.File("missing.mp4"), folder.File("")})
    {
        player->SetUrl(url);
        player->Play();
        EXPECT_FALSE(player->isPrepared()) << url;
        EXPECT_FALSE(player->isPlaying()) << url;
        EXPECT_EQ(renderer->live, atlas) << url;
        Run(0.1f);
    }
}

TEST_F(VideoPlayerTest, WithoutARenderTheClipStillAdvances)
{
    // This world has no systems, so there is no renderer to make a texture and only the decoded
    // picture can be checked.
    rk::World bare;
    rk::GameObject* object = bare.CreateGameObject("Video");
    object->SetActive(false);
    auto* headless = object->AddComponent<rk::VideoPlayer>();
    headless->playOnAwake = false;
    headless->url = clipPath;
    object->SetActive(true);
    headless->Play();
    // Ten steps of 0.025 make 0.25 seconds, the middle of picture 2.
    for (int frame = 0; frame < 10; ++frame)
        bare.RunFrame(0.25f / kClipRate);
    ASSERT_NE(headless->CurrentPicture(), nullptr);
    EXPECT_EQ(IndexOf(*headless->CurrentPicture(), kPlayedPictures), 2);
}

} // namespace
} // namespace video_test
