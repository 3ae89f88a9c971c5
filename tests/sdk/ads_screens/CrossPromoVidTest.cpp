/*
 * Tests when the cross-promotion window appears, how it slides in, what it draws and which page
 * its buttons open. The fixture creates the managers first, then Build assembles the window for a
 * given launch count and wakes it. From there the tests act through the game manager's static
 * level events: a start hides the window, wins and final failures are counted, and a load decides
 * whether it is shown. Each new appearance draws an application and a caption and starts the
 * slide. Opened addresses are collected in a list, so nothing leaves the test.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "sdk/ads/CrossPromoVid.h"
#include "sdk/core/Managers.h"
#include "tests/engine/video/TestClip.h"

#include <set>
#include <vector>

namespace
{

using QuorvelSDKSlim::AdConfiguration;
using QuorvelSDKSlim::CrossPromoVid;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

// The panel's resting position. With its pivot on the right edge and a width of 1000, it covers 40
// to 1040 of the 1080 units; at the negated position, -1040, it lies wholly off the left side.
constexpr float kRestX = 1040.0f;

// Holds the managers, the window and its parts. Build must be called before any helper that
// touches `panel` or `promo`, which are null until then.
class CrossPromoVidTest : public AdsScreensWorld
{
protected:
    CrossPromoVidTest()
    {
        rk::GameObject* holder = world.CreateGameObject("Managers");
        managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
        storage = world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
        managers->Storage = storage;
        managers->GameManager =
            world.CreateGameObject("GameManager", holder)->AddComponent<QuorvelSDKSlim::GameManager>();
        // Records the address and reports success, in place of opening a browser.
        world.application().urlOpener = [this](const std::string& i_Url)
        {
            opened.push_back(i_Url);
            return true;
        };
        video_test::WriteClip(clipPath, 4);
        // Gives the managers a frame to wake before a window looks for them.
        Frame();
    }

    // Builds the window after `i_Launches` launches; it wakes and starts on the next frame.
    CrossPromoVid* Build(int i_Launches, bool i_ShowOnFirstLaunch = false, float i_RestX = kRestX)
    {
        // Set before the window is activated, because the first decision to show depends on the
        // launch count.
        storage->SetGameLaunchCount(i_Launches);
        rk::GameObject* canvas = MakeCanvas("AdsCanvas", 800)->gameObject();
        rk::RectTransform* window = MakeRect("CrossPromoVid", canvas, {1080, 1920});
        // Built inactive, so every field is set before anything wakes, as a scene load does.
        window->gameObject()->SetActive(false);
        panel = MakeRect("Panel", window->gameObject(), {1000, 250});
        // As the scene lays it out: its right edge is its position from the left edge.
        panel->anchorMin = {0, 0};
        panel->anchorMax = {0, 0};
        panel->pivot = {1, 0};
        panel->anchoredPosition = {i_RestX, 200};
        rk::RectTransform* video = MakeRect("Video", panel->gameObject(), {384, 216});
        video->anchoredPosition = {-280, 0};
        video->gameObject()->AddComponent<rk::UiImage>();
        videoButton = video->gameObject()->AddComponent<rk::Button>();
        player = video->gameObject()->AddComponent<rk::VideoPlayer>();
        player->playOnAwake = false;
        caption =
            MakeRect("Promotext", panel->gameObject(), {400, 100})->gameObject()->AddComponent<rk::Text>();
        play = AddButton("PlayButton", {400, -60});
        close = AddButton("CloseButton", {440, 65});
        promo = window->gameObject()->AddComponent<CrossPromoVid>();
        promo->m_PlayBtn = play;
        promo->m_CloseBtn = close;
        promo->m_Parent = panel;
        promo->m_Promotext = caption;
        promo->m_VideoPlayer = player;
        promo->m_PromoTexts = {"Try it!", "Play free!"};
        promo->m_AdConfigs = {Config("com.example.one"), Config("com.example.two")};
        promo->ShowOnFirstLaunch = i_ShowOnFirstLaunch;
        // Waking happens only now, with the references, texts, configurations and the first-launch
        // switch all in place.
        window->gameObject()->SetActive(true);
        Frame();
        return promo;
    }
    rk::Button* AddButton(const char* i_Name, glm::vec2 i_Position)
    {
        // Positions are relative to the panel, so `panel` must exist already; the buttons then
        // slide along with it.
        rk::RectTransform* rect = MakeRect(i_Name, panel->gameObject(), {120, 120});
        rect->anchoredPosition = i_Position;
        rect->gameObject()->AddComponent<rk::UiImage>();
        return rect->gameObject()->AddComponent<rk::Button>();
    }
    rk::AssetRef<AdConfiguration> Config(const std::string& i_AndroidId)
    {
        // Both configurations share one clip and one iOS identifier, so the Android identifier is
        // what tells them apart in the tests.
        auto config = std::make_shared<AdConfiguration>();
        config->AndroidAppID = i_AndroidId;
        config->IOSAppID = "1";
        config->VideoClip = rk::AssetRef<rk::VideoClip>(
            "video/test.mp4",
            std::make_shared<const rk::VideoClip>(rk::VideoClip{"video/test.mp4", clipPath}));
        return rk::AssetRef<AdConfiguration>("ads/" + i_AndroidId + ".json", config);
    }
    // Reads the window's own active flag, since the window hides by deactivating its object. The
    // level events must therefore still reach it while it is inactive.
    bool Shown() const { return promo->gameObject()->activeSelf(); }
    // A level is loaded, as the game manager announces it.
    void LevelLoaded()
    {
        GameManagerBase::OnLevelLoaded.Invoke();
        Frame();
    }
    // A level is played to its end: started, then `i_Won` or finally failed, then the next one loads.
    void PlayLevel(bool i_Won)
    {
        // The order matters: the start hides the window, the result is counted, and only the load
        // at the end can bring it back.
        GameManagerBase::OnLevelStarted.Invoke();
        if (i_Won)
            GameManagerBase::OnLevelCompleted.Invoke();
        else
            GameManagerBase::OnLevelFailedNoContinue.Invoke();
        LevelLoaded();
    }

    video_test::TempFolder folder;
    // Initialised from `folder`, so it has to stay declared after it.
    std::string clipPath = folder.File("promo.mp4");
    QuorvelSDKSlim::Managers* managers = nullptr;
    QuorvelSDKSlim::StorageManager* storage = nullptr;
    rk::RectTransform* panel = nullptr;
    rk::Button* videoButton = nullptr;
    rk::VideoPlayer* player = nullptr;
    rk::Text* caption = nullptr;
    rk::Button* play = nullptr;
    rk::Button* close = nullptr;
    CrossPromoVid* promo = nullptr;
    std::vector<std::string> opened;
};

TEST_F(CrossPromoVidTest, FirstLaunchStaysHiddenUntilThreeLevelsWereWon)
{
    Build(1);
    EXPECT_FALSE(Shown());
    // A load without a win before it adds nothing to the count.
    LevelLoaded();
    EXPECT_FALSE(Shown());
    PlayLevel(true);
    PlayLevel(true);
    EXPECT_FALSE(Shown());
    PlayLevel(true);
    EXPECT_TRUE(Shown()) << "the third completed level brings it at the next load";
    // The start hides the window; one failure after cleared counts is too few to bring it back.
    PlayLevel(false);
    EXPECT_FALSE(Shown()) << "its appearance cleared the counts, and launch 1 does not bring it by itself";
}

TEST_F(CrossPromoVidTest, ShowOnFirstLaunchShowsItAtOnce)
{
    Build(1, true);
    EXPECT_TRUE(Shown());
}

TEST_F(CrossPromoVidTest, LaterLaunchesShowItAtEveryLoadAndHideItAtEveryStart)
{
    Build(2);
    EXPECT_TRUE(Shown());
    for (int level = 0; level < 4; ++level)
    {
        GameManagerBase::OnLevelStarted.Invoke();
        EXPECT_FALSE(Shown());
        GameManagerBase::OnLevelCompleted.Invoke();
        LevelLoaded();
        EXPECT_TRUE(Shown()) << "level " << level;
    }
}

TEST_F(CrossPromoVidTest, AfterACloseOnlyThreeFinalFailuresOrWinsBringItBack)
{
    Build(3);
    LevelLoaded();
    // The slide has to finish first, since at its beginning the close button is still off the
    // screen where a tap cannot reach it.
    Run(0.3f);
    Tap(*close->GetComponent<rk::RectTransform>());
    ASSERT_FALSE(Shown());
    // Wins and failures are counted apart. After these four levels there are two of each; the
    // failure that follows is the third of its kind and brings the window back.
    PlayLevel(false);
    PlayLevel(true);
    PlayLevel(false);
    PlayLevel(true);
    EXPECT_FALSE(Shown()) << "two of each is not three of either";
    PlayLevel(false);
    EXPECT_TRUE(Shown());
    PlayLevel(true);
    EXPECT_TRUE(Shown()) << "an appearance clears the close: the next load brings it again";
}

TEST_F(CrossPromoVidTest, SlidesInFromTheNegatedPositionInRealTime)
{
    Build(2, false);
    rk::Time::SetTimeScale(0.0f);
    GameManagerBase::OnLevelStarted.Invoke();
    LevelLoaded();
    EXPECT_LT(panel->anchoredPosition.x, 0.0f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, kRestX) << "the slide ignores the game's time scale";
    // The slide had ended, so this load counts as a new appearance although no level start hid the
    // window in between.
    LevelLoaded();
    EXPECT_LT(panel->anchoredPosition.x, 0.0f) << "a new appearance slides again";
    // Comes one frame after the previous load, while that slide is still under way.
    LevelLoaded();
    Run(0.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, kRestX) << "a load during the slide does not restart it";
}

TEST_F(CrossPromoVidTest, APanelRestingAtZeroDoesNotMove)
{
    // The negated start of zero is zero, so the start and the end of the slide coincide.
    Build(2, false, 0.0f);
    GameManagerBase::OnLevelStarted.Invoke();
    LevelLoaded();
    Run(0.1f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 0.0f);
}

TEST_F(CrossPromoVidTest, ShowsADrawnApplicationWithADrawnCaptionAndPlaysItsClip)
{
    Build(2);
    ASSERT_NE(promo->CurrentAd(), nullptr);
    // The draw is random, so either application is accepted here, and likewise either caption.
    EXPECT_TRUE(promo->CurrentAd()->AndroidAppID == "com.example.one" ||
                promo->CurrentAd()->AndroidAppID == "com.example.two");
    EXPECT_TRUE(caption->text == "Try it!" || caption->text == "Play free!") << caption->text;
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip.path(), "video/test.mp4");
    std::set<std::string> captions;
    std::set<std::string> apps;
    // Enough draws to make a miss negligible: with even odds, the chance that 40 draws leave out
    // one of two entries is 2 / 2^40.
    for (int load = 0; load < 40; ++load)
    {
        // Hides the window first, so that every load is a new appearance with a new draw.
        GameManagerBase::OnLevelStarted.Invoke();
        LevelLoaded();
        captions.insert(caption->text);
        apps.insert(promo->CurrentAd()->AndroidAppID);
    }
    EXPECT_EQ(captions.size(), 2u) << "every caption is drawn";
    EXPECT_EQ(apps.size(), 2u) << "every application is drawn";
}

TEST_F(CrossPromoVidTest, PlayAndTheVideoOpenTheStorePageOfTheApplicationOnShowOnce)
{
    Build(2);
    // Had each appearance added a listener, one tap after these loads would open several pages.
    for (int load = 0; load < 3; ++load)
    {
        GameManagerBase::OnLevelStarted.Invoke();
        LevelLoaded();
    }
    // Remembered before the taps, to compare with the address that gets opened.
    const std::string app = promo->CurrentAd()->AndroidAppID;
    // Once it has slid in.
    Run(0.3f);
    Tap(*play->GetComponent<rk::RectTransform>());
    ASSERT_EQ(opened.size(), 1u) << "listeners are replaced, not added, at each appearance";
    EXPECT_NE(opened[0].find(app), std::string::npos) << opened[0];
    Tap(*videoButton->GetComponent<rk::RectTransform>());
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(CrossPromoVidTest, WithoutAGameManagerItIgnoresTheLevelEvents)
{
    // Removed before Build, so the window wakes without a game manager. The start event, which
    // would otherwise hide it, then leaves it shown.
    world.DestroyImmediate(managers->GameManager->gameObject());
    Build(3);
    GameManagerBase::OnLevelStarted.Invoke();
    EXPECT_TRUE(Shown());
}

} // namespace
