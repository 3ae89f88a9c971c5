/*
 * Exercises the advert overlay through a headless world. The fixture wires a scripted pointer, a
 * null renderer and the ad network into one world, and its tests load an advert, step frames until
 * the load wait has passed, show it, then look up the drawn objects by name. Taps enter as pointer
 * input rather than direct calls, so hit testing and draw order are covered too. The recorder
 * shows which callbacks a tap caused. A last test builds a bare world of its own to check the
 * default options.
 */
#include "NetworkRecorder.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "services/adnet/AdNetworkSystem.h"
#include "services/adnet/BannerLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using adnet_test::NetworkRecorder;
using services::AdNetworkSystem;

constexpr float kFrame = 1.0f / 60.0f;

// Short timings keep the frame counts low. The leading 0.5 is the load wait that Frames(0.6)
// outlasts, and the third value is the play time behind the countdowns: 2 for the interstitial, 3
// for the rewarded video.
AdNetworkSystem::Options OverlayOptions()
{
    AdNetworkSystem::Options options;
    options.config.interstitial = {0.5, 1.0, 2.0, 0.0};
    options.config.rewarded = {0.5, 1.0, 3.0, 0.0};
    options.config.banner = {0.5, 1.0, 0.0, 10.0};
    // The player closes them, through the controls under test.
    options.selfClosing = false;
    return options;
}

// A headless world with input, a null renderer and the ad network, as the game runs it.
class AdOverlayTest : public ::testing::Test
{
protected:
    AdOverlayTest()
    {
        // The raw pointer is taken before the move, because ownership passes to the input system
        // while the tests still need to script presses.
        auto scripted = std::make_unique<rk::ScriptedPointer>();
        pointer = scripted.get();
        world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
        // Static, so the font is loaded once and shared by the worlds of all tests in the process.
        static const std::shared_ptr<const rk::Font> font = rk::Font::Load();
        world.AddSystem(
            std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), font));
        // The banner test's expected pixels (strip width 1080, height for a 1920 screen) depend on
        // this size.
        world.screen().width = 1080;
        world.screen().height = 1920;
        system = &AdNetworkSystem::Install(world, OverlayOptions());
        recorder = std::make_unique<NetworkRecorder>(system->Network());
    }

    void Frames(double seconds)
    {
        // The added 0.5 rounds to the nearest frame count. As a float, kFrame is slightly above
        // 1/60, so 0.6 / kFrame is just under 36 and plain truncation would run 35 frames.
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i)
            world.RunFrame(kFrame);
    }

    // The first object named `name` under the creative or banner roots (inactive ones included).
    rk::GameObject* Find(const std::string& name)
    {
        rk::GameObject* found = nullptr;
        world.VisitAll(
            [&](rk::GameObject& object)
            {
                // The visit goes on after a match, so the check on found is what keeps the first
                // one. With no match the result is null, which TextOf and Tap's callers do not
                // check for.
                if (!found && object.name == name)
                    found = &object;
            });
        return found;
    }

    std::string TextOf(const std::string& name) { return Find(name)->GetComponent<rk::Text>()->GetText(); }

    void Tap(rk::GameObject& object)
    {
        const rk::RectTransform& rect = *object.GetComponent<rk::RectTransform>();
        // A quarter of each of the four corners adds up to the rectangle's centre, in canvas
        // space. The root canvas then turns it into the screen pixel the pointer needs.
        glm::vec2 centre(0.0f);
        for (const glm::vec2& corner : rect.WorldCorners())
            centre += corner * 0.25f;
        const glm::vec2 pixel = rect.RootCanvas()->CanvasToScreen(centre);
        pointer->PressAt(pixel).ReleaseAt(pixel);
        // Frames must run before the caller checks anything, since the scripted press and release
        // only take effect as the world processes input.
        world.RunFrame(kFrame);
        world.RunFrame(kFrame);
    }

    bool CreativeShown() const
    {
        return system->Creative().Root() && system->Creative().Root()->activeInHierarchy();
    }

    rk::World world{3};
    rk::ScriptedPointer* pointer = nullptr;
    AdNetworkSystem* system = nullptr;
    // Declared after world so that it is destroyed first: its destructor still calls the network.
    std::unique_ptr<NetworkRecorder> recorder;
};

TEST_F(AdOverlayTest, ARewardedCreativeCountsDownAndItsCloseControlEndsIt)
{
    services::AdNetwork& network = system->Network();
    network.LoadRewardedAd("rv");
    Frames(0.6);
    network.ShowRewardedAd("rv", "LevelCompleted_ClaimRV");
    // Six frames into a three-second video about 2.9 s remain, and the countdown shows that
    // rounded up, as 3.
    Frames(0.1);
    ASSERT_TRUE(CreativeShown());
    EXPECT_EQ(TextOf("Ad Countdown"), "Reward in 3");
    EXPECT_EQ(TextOf("Ad Kind"), "REWARDED VIDEO");
    ASSERT_TRUE(Find("Ad Close")->activeInHierarchy()) << "a rewarded video may be left at once";

    Frames(3.0);
    EXPECT_EQ(TextOf("Ad Countdown"), "Reward granted");
    // Drops the load, display and reward lines so that the next check sees only what the tap
    // caused.
    recorder->Clear();
    Tap(*Find("Ad Close"));
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"rewardedHidden rv"});
    // Exactly one frame: 1 + 0.5 truncates to 1. The overlay has to be gone by then.
    Frames(kFrame);
    EXPECT_FALSE(CreativeShown());
}

TEST_F(AdOverlayTest, AnInterstitialOffersItsCloseControlOnceItHasPlayed)
{
    services::AdNetwork& network = system->Network();
    network.LoadInterstitial("int");
    Frames(0.6);
    network.ShowInterstitial("int", "interstitial_android");
    Frames(0.1);
    EXPECT_EQ(TextOf("Ad Countdown"), "Close in 2");
    EXPECT_FALSE(Find("Ad Close")->activeInHierarchy());
    // Together with the 0.1 s before, 2.1 s have played, past the 2 s after which the close
    // control appears.
    Frames(2.0);
    EXPECT_TRUE(Find("Ad Close")->activeInHierarchy());
    EXPECT_EQ(TextOf("Ad Countdown"), "");
    recorder->Clear();
    // Following the advert reports a click but does not close it, so the close control can still
    // be tapped. The recorder is not cleared in between, which is why the second check lists both
    // lines in order.
    Tap(*Find("Ad Install"));
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"interstitialClicked int"});
    Tap(*Find("Ad Close"));
    EXPECT_EQ(recorder->Lines(),
              (std::vector<std::string>{"interstitialClicked int", "interstitialHidden int"}));
}

TEST_F(AdOverlayTest, TheCreativeTakesTapsMeantForTheGameUnderIt)
{
    rk::GameObject* canvasObject = world.CreateGameObject("Game Canvas");
    rk::RectTransform* full = canvasObject->AddComponent<rk::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the canvas rectangle over its whole
    // parent area.
    full->anchorMin = {0.0f, 0.0f};
    full->anchorMax = {1.0f, 1.0f};
    full->sizeDelta = {0.0f, 0.0f};
    canvasObject->AddComponent<rk::Canvas>();
    rk::GameObject* buttonObject = world.CreateGameObject("Game Button", canvasObject);
    // Larger than the 1080 by 1920 screen, so the button also lies under the point where the veil
    // is tapped.
    buttonObject->AddComponent<rk::RectTransform>()->sizeDelta = {2000.0f, 3000.0f};
    buttonObject->AddComponent<rk::UiImage>();
    int clicks = 0;
    buttonObject->AddComponent<rk::Button>()->onClick.AddListener([&clicks] { ++clicks; });

    services::AdNetwork& network = system->Network();
    network.LoadRewardedAd("rv");
    Frames(0.6);
    network.ShowRewardedAd("rv", "p");
    Frames(0.1);
    Tap(*Find("Ad Veil"));
    EXPECT_EQ(clicks, 0);
    // Ends the advert from code instead of through its close control. The frames after it let the
    // overlay go before the game button is tapped.
    network.CloseAd("rv");
    Frames(0.1);
    Tap(*buttonObject);
    EXPECT_EQ(clicks, 1) << "once the advert is gone the game takes its taps again";
}

TEST_F(AdOverlayTest, AShownBannerIsDrawnAtTheBottomAtTheBannerHeight)
{
    services::AdNetwork& network = system->Network();
    network.CreateBanner("b");
    network.SetBannerBackgroundColor("b", glm::vec4(1.0f));
    network.ShowBanner("b");
    Frames(0.1);
    EXPECT_FALSE(system->Banner().Canvas()) << "nothing is drawn before a creative has loaded";
    // Brings the total to 0.6 s, past the 0.5 s load wait, so the banner that was asked for
    // earlier now appears.
    Frames(0.5);
    ASSERT_TRUE(system->Banner().Canvas());
    ASSERT_TRUE(system->Banner().Canvas()->gameObject()->activeInHierarchy());
    const rk::RectTransform* strip = Find("Ad Banner")->GetComponent<rk::RectTransform>();
    const float scale = system->Banner().Canvas()->ScaleFactor();
    // Sizes are in canvas units, so they are multiplied by the scale factor to compare with
    // pixels. At 160 dpi on a 1920 screen the height is 90.
    EXPECT_FLOAT_EQ(strip->Size().y * scale, float(services::BannerLayout::PixelHeight(160.0f, 1920)));
    EXPECT_FLOAT_EQ(strip->Size().x * scale, 1080.0f);
    EXPECT_FLOAT_EQ(strip->WorldCorners()[0].y, 0.0f);
    EXPECT_EQ(Find("Ad Banner")->GetComponent<rk::UiImage>()->color, glm::vec4(1.0f));
    // The strip spans the full 1080 pixels, while the creative inside it keeps its standard width
    // of 728.
    const rk::RectTransform* creative = Find("Ad Banner Creative")->GetComponent<rk::RectTransform>();
    EXPECT_FLOAT_EQ(creative->Size().x * scale, 728.0f);

    network.HideBanner("b");
    Frames(0.1);
    // Hiding keeps the canvas and only deactivates it, so the pointer is still valid here.
    EXPECT_FALSE(system->Banner().Canvas()->gameObject()->activeInHierarchy());
}

TEST_F(AdOverlayTest, TheNetworkClockFollowsRealTimeEvenWhenTheGameIsPaused)
{
    // Stops scaled game time. The 0.5 s load must still finish within the 0.6 s of frames, so the
    // network has to count unscaled frame time.
    world.time().timeScale = 0.0f;
    system->Network().LoadInterstitial("int");
    Frames(0.6);
    EXPECT_TRUE(system->Network().IsInterstitialReady("int"));
}

} // namespace

namespace
{

TEST(AdNetworkSystemDefaultsTest, AWorldWithoutARunsOptionsGetsSelfClosingCreatives)
{
    rk::World world{1};
    services::AdNetworkSystem& system = services::AdNetworkSystem::Of(world);
    EXPECT_EQ(&services::AdNetworkSystem::Of(world), &system) << "one network per world";
    services::AdNetwork& network = system.Network();
    network.LoadRewardedAd("rv");
    // Read from the configuration, so the test still holds when the defaults change. The 0.1 s
    // margin is about six frames, more than the part of a frame lost to truncation.
    const double toLoad = network.Config().rewarded.latency;
    const double toPlay = network.Config().rewarded.duration;
    for (int i = 0; i < int((toLoad + 0.1) / kFrame); ++i)
        world.RunFrame(kFrame);
    network.ShowRewardedAd("rv", "p");
    for (int i = 0; i < int((toPlay + 0.1) / kFrame); ++i)
        world.RunFrame(kFrame);
    // Nothing taps or calls CloseAd here, so the advert can only have ended by itself.
    EXPECT_FALSE(network.Showing());
}

} // namespace
