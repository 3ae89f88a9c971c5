/*
 * Checks how the banner's background band and the banner size calculation react to banner events,
 * screen size and density. The band tests raise the shown and hidden events on a global record and
 * look at the band's image, its height and the updates sent to a static listener list. The size
 * tests feed screens straight into a static function, and the last group follows a component that
 * converts the size into a given rectangle's units. Heights in pixels and in canvas units agree at
 * 1080 x 1920, so 90 means both there, and differ once the screen is resized.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "sdk/ads/AdsBannerBgPanel.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/BannerHelpManager.h"

#include <vector>

namespace
{

using QuorvelSDKSlim::AdsBannerBgPanel;
using QuorvelSDKSlim::AdsManagerBase;
using QuorvelSDKSlim::BannerHelpManager;

// Builds a main canvas and an advertising canvas holding the band, and records each state update
// the band sends. The tests start after one frame, so the panel has already woken and subscribed.
class BannerBackgroundTest : public AdsScreensWorld
{
protected:
    BannerBackgroundTest()
    {
        main = MakeCanvas("Main");
        ads = MakeCanvas("AdsCanvas", 800);
        rk::RectTransform* band = MakeRect("AdsBannerBg", ads->gameObject(), {0, 0});
        // Anchored to both bottom corners with a zero size, the band is as wide as its canvas; the
        // pivot on its lower edge makes any height grow upwards.
        band->anchorMin = {0, 0};
        band->anchorMax = {1, 0};
        band->pivot = {0.5f, 0};
        image = band->gameObject()->AddComponent<rk::UiImage>();
        panel = band->gameObject()->AddComponent<AdsBannerBgPanel>();
        // The listener list is static and outlives this fixture, so the destructor has to remove
        // the entry made under `this`, or a later test would call into a destroyed object.
        AdsBannerBgPanel::StateUpdatedListeners.Subscribe(this, [this](AdsBannerBgPanel* i_Panel)
                                                          { updates.push_back(i_Panel); });
        Frame();
    }
    ~BannerBackgroundTest() override { AdsBannerBgPanel::StateUpdatedListeners.Unsubscribe(this); }

    float PanelHeight() const { return panel->gameObject()->GetComponent<rk::RectTransform>()->Size().y; }

    rk::Canvas* main = nullptr;
    rk::Canvas* ads = nullptr;
    rk::UiImage* image = nullptr;
    AdsBannerBgPanel* panel = nullptr;
    std::vector<AdsBannerBgPanel*> updates;
};

TEST_F(BannerBackgroundTest, StartsHidden)
{
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(panel->IsBannerShown());
    EXPECT_TRUE(updates.empty());
}

TEST_F(BannerBackgroundTest, FollowsTheGlobalBannerRecord)
{
    AdsManagerBase::BannerEventsGlobal.OnShown();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(panel->IsBannerShown());
    EXPECT_FLOAT_EQ(PanelHeight(), 90.0f)
        << "density 160 on a 1920-pixel screen: 90 pixels, one unit each here";
    EXPECT_EQ(updates, std::vector<AdsBannerBgPanel*>{panel});

    AdsManagerBase::BannerEventsGlobal.OnHidden();
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(panel->IsBannerShown());
    // Hiding notifies as well: one update for the show and one for the hide.
    EXPECT_EQ(updates.size(), 2u);
}

TEST_F(BannerBackgroundTest, KeepsItsWidth)
{
    AdsManagerBase::BannerEventsGlobal.OnShown();
    // Showing the banner may set the height only; the width still comes from the anchors.
    EXPECT_FLOAT_EQ(panel->gameObject()->GetComponent<rk::RectTransform>()->Size().x, ads->Size().x);
}

TEST_F(BannerBackgroundTest, AResizeWhileShownAppliesTheNewHeightAndTellsTheListeners)
{
    AdsManagerBase::BannerEventsGlobal.OnShown();
    // Cleared so that the counts below cover the resize alone, without the update from the show.
    updates.clear();
    // Half the pixels on the same density: 960 > 720, still 90 pixels, which are 180 canvas units now.
    SetScreen(540, 960, 160.0f);
    // The panel picks up the new size during a frame, not inside SetScreen. The canvas scale is
    // now 0.5, so 90 pixels / 0.5 = 180 units.
    Frame();
    EXPECT_FLOAT_EQ(PanelHeight(), 180.0f);
    EXPECT_EQ(updates.size(), 1u);
    Frame();
    EXPECT_EQ(updates.size(), 1u) << "an unchanged size does nothing";
}

TEST_F(BannerBackgroundTest, AResizeWhileHiddenOnlyRecordsTheSize)
{
    SetScreen(540, 960, 160.0f);
    Frame();
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(image->enabled());
}

TEST_F(BannerBackgroundTest, HeightIsGivenInTheMainCanvasUnits)
{
    // No banner has been shown yet, so there is no height to report.
    EXPECT_FLOAT_EQ(panel->MainHeight(), 0.0f);
    AdsManagerBase::BannerEventsGlobal.OnShown();
    EXPECT_FLOAT_EQ(panel->GetHeight(main), 90.0f);
    EXPECT_FLOAT_EQ(panel->GetHeight(nullptr), 0.0f);
    panel->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(panel->GetHeight(main), 0.0f) << "an inactive panel has no height";
}

TEST_F(BannerBackgroundTest, ADisabledPanelNoLongerFollowsTheRecord)
{
    panel->gameObject()->SetActive(false);
    AdsManagerBase::BannerEventsGlobal.OnShown();
    EXPECT_FALSE(panel->IsBannerShown());
    EXPECT_TRUE(updates.empty());
}

// A screen and the banner height in pixels expected for it.
struct DensityCase
{
    float dpi;
    int height;
    int pixels;
};

class BannerSizeTest : public AdsScreensWorld, public ::testing::WithParamInterface<DensityCase>
{
};

TEST_P(BannerSizeTest, FollowsTheScreenDensityAndHeight)
{
    // The width is half the height, which keeps each screen in portrait.
    SetScreen(GetParam().height / 2, GetParam().height, GetParam().dpi);
    EXPECT_EQ(BannerHelpManager::getBannerSize(), GetParam().pixels);
}

// The expected values follow from height x 160 / dpi, the height in density-independent units: up
// to 400 gives a 32-unit banner, up to 720 gives 50, anything taller 90, and the result is scaled
// back by dpi / 160. For 480 dpi and 2400 pixels: 2400 / 3 = 800, so 90 x 3 = 270 pixels. The
// cases 400, 401 and 720 sit on the limits.
INSTANTIATE_TEST_SUITE_P(Screens, BannerSizeTest,
                         ::testing::Values(DensityCase{160, 1920, 90},
                                           // 1280 <= 2 x 720 and 1280 > 2 x 400: 50 units of 2 pixels.
                                           DensityCase{320, 1280, 100}, DensityCase{160, 400, 32},
                                           DensityCase{160, 401, 50}, DensityCase{160, 720, 50},
                                           DensityCase{480, 2400, 270},
                                           // 1.5 x 32 = 48; 1.3 x 32 = 41.6 rounds to 42.
                                           DensityCase{240, 500, 48}, DensityCase{208, 500, 42},
                                           // Halves go to the even neighbour: 22.5 and 67.5 pixels.
                                           DensityCase{40, 960, 22}, DensityCase{120, 960, 68},
                                           // A desktop reports no density: one pixel per unit, as drawn.
                                           DensityCase{0, 960, 90}),
                         [](const auto& info)
                         {
                             // Test names must be unique and may not contain a dot, hence the cast
                             // of the density to int before it becomes text.
                             return "Dpi" + std::to_string(static_cast<int>(info.param.dpi)) + "Height" +
                                    std::to_string(info.param.height);
                         });

// Sets up the helper component beside a canvas whose rectangle serves as the target for the
// conversion. Its events are the static OnBannerShown and OnBannerHidden, not the global record
// used by the band.
class BannerHelpManagerTest : public AdsScreensWorld
{
protected:
    BannerHelpManagerTest()
    {
        canvas = MakeCanvas("Main");
        help = world.CreateGameObject("BannerHelpManager")->AddComponent<BannerHelpManager>();
        Frame();
    }
    rk::RectTransform* CanvasRect() const { return canvas->GetComponent<rk::RectTransform>(); }

    rk::Canvas* canvas = nullptr;
    BannerHelpManager* help = nullptr;
};

TEST_F(BannerHelpManagerTest, CountsABannerFromItsShowUntilItIsHidden)
{
    EXPECT_FLOAT_EQ(help->GetBannerSize(CanvasRect()), 0.0f);
    AdsManagerBase::OnBannerShown.Invoke();
    EXPECT_TRUE(help->IsHaveBanner());
    EXPECT_FLOAT_EQ(help->GetBannerSize(CanvasRect()), 90.0f);
    AdsManagerBase::OnBannerHidden.Invoke();
    EXPECT_FLOAT_EQ(help->GetBannerSize(CanvasRect()), 0.0f);
}

TEST_F(BannerHelpManagerTest, TakesTheCanvasScaleOut)
{
    AdsManagerBase::OnBannerShown.Invoke();
    CanvasRect()->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    // 90 / 0.5 = 180: the smaller the rectangle is drawn, the more of its own units the same
    // banner covers.
    EXPECT_FLOAT_EQ(help->GetBannerSize(CanvasRect()), 180.0f);
    // Our canvases scale to the screen apart from their transform: 540 x 960 halves the scale factor too.
    SetScreen(540, 960, 160.0f);
    // Both factors count: 90 / (0.5 x 0.5) = 360. No frame runs after the resize, so the size has
    // to be worked out at the call.
    EXPECT_FLOAT_EQ(help->GetBannerSize(CanvasRect()), 360.0f);
    EXPECT_FLOAT_EQ(help->GetBannerSize(nullptr), 0.0f);
}

TEST_F(BannerHelpManagerTest, StopsFollowingWhenDisabled)
{
    help->SetEnabled(false);
    AdsManagerBase::OnBannerShown.Invoke();
    EXPECT_FALSE(help->IsHaveBanner());
    help->SetEnabled(true);
    // Raised again because the earlier event arrived while the component was disabled and was not
    // counted.
    AdsManagerBase::OnBannerShown.Invoke();
    EXPECT_TRUE(help->IsHaveBanner());
}

} // namespace
