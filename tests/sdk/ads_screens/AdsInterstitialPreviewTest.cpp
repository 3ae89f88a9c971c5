/*
 * Exercises an overlay that counts down before an interstitial, asks for the advert through one
 * callback and reports its own end through another. The fixture builds the overlay and logs each
 * callback together with the number visible at that moment, so a single string proves both the
 * order and the state of the screen. The tests cover the full countdown, its timing, and the ways
 * it is cut short: a restart, an early close, a disabled preview and a close from inside the
 * advert callback.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsInterstitialPreview.h"

#include <string>
#include <vector>

namespace
{

using QuorvelSDKSlim::AdsInterstitialPreview;

class AdsInterstitialPreviewTest : public AdsScreensWorld
{
protected:
    AdsInterstitialPreviewTest()
    {
        rk::GameObject* holder = world.CreateGameObject("AdsInterstitialPreview");
        root = world.CreateGameObject("Root", holder);
        root->SetActive(false);
        count = world.CreateGameObject("Count", root)->AddComponent<rk::Text>();
        preview = holder->AddComponent<AdsInterstitialPreview>();
        preview->Root = root;
        preview->CountText = count;
    }

    // Shows with callbacks that note the time they ran.
    void ShowNoting()
    {
        // Shown is read when the callback runs, not when it is passed in: "show@1" means the
        // overlay still displayed 1 at that moment, and "show@-" that it was hidden.
        preview->Show([this] { events.push_back("show@" + Shown()); },
                      [this] { events.push_back("close@" + Shown()); });
    }
    // The number on show, or "-" when the overlay is hidden.
    std::string Shown() const { return root->activeSelf() ? count->text : "-"; }
    // The numbers on show at each frame, collapsed to the changes.
    std::vector<std::string> Watch(float seconds)
    {
        // Starts with the number already visible, so the first step is not missed and back() below
        // has an element to read.
        std::vector<std::string> seen{Shown()};
        for (float t = 0.0f; t < seconds; t += kFrame)
        {
            Frame();
            if (seen.back() != Shown())
                seen.push_back(Shown());
        }
        return seen;
    }

    rk::GameObject* root = nullptr;
    rk::Text* count = nullptr;
    AdsInterstitialPreview* preview = nullptr;
    std::vector<std::string> events;
};

struct CountdownCase
{
    int steps;
    std::vector<std::string> numbers;
    std::vector<std::string> events;
};

// The fixture is already a GoogleTest test class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second test base.
class AdsInterstitialPreviewCountdownTest : public AdsInterstitialPreviewTest,
                                            public ::testing::WithParamInterface<CountdownCase>
{
};

TEST_P(AdsInterstitialPreviewCountdownTest, CountsDownAndAsksForTheAdvertAsTheStepShowingOneEnds)
{
    preview->StepCount = GetParam().steps;
    ShowNoting();
    // A count of N shows N + 1 numbers, because 0 has a step too. At half a second a step, 3 takes
    // 2 seconds and is watched for 2.5, which leaves time to see the overlay hide.
    EXPECT_EQ(Watch(0.5f * (GetParam().steps + 2)), GetParam().numbers);
    // The advert is asked for as 1 ends, while the overlay still stands; the close comes one step later.
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Steps, AdsInterstitialPreviewCountdownTest,
                         ::testing::Values(CountdownCase{3, {"3", "2", "1", "0", "-"}, {"show@1", "close@0"}},
                                           CountdownCase{1, {"1", "0", "-"}, {"show@1", "close@0"}},
                                           // No step shows 1: the advert is never asked for.
                                           CountdownCase{0, {"0", "-"}, {"close@0"}}),
                         [](const auto& info) { return "StepCount" + std::to_string(info.param.steps); });

TEST_F(AdsInterstitialPreviewTest, EachStepLastsItsDelayInRealTime)
{
    ShowNoting();
    // The runs stop on either side of a step's end: 0.45 is before the first change at 0.5 and
    // 0.55 is after it. At 1.55 the step showing 1 has ended, but the close due at 2.0 has not
    // come.
    Run(0.45f);
    EXPECT_EQ(Shown(), "3");
    Run(0.1f);
    EXPECT_EQ(Shown(), "2");
    Run(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"show@1"});
}

TEST_F(AdsInterstitialPreviewTest, KeepsCountingWhileTheGameIsPaused)
{
    // With the time scale at zero, a countdown on scaled time would stay at 3; 2.1 seconds cover
    // the four steps of half a second.
    rk::Time::SetTimeScale(0.0f);
    ShowNoting();
    Run(2.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"show@1", "close@0"}));
    EXPECT_EQ(Shown(), "-");
}

TEST_F(AdsInterstitialPreviewTest, ASecondShowRestartsAndDropsTheFirstAdvert)
{
    bool firstShown = false;
    bool firstClosed = false;
    preview->Show([&] { firstShown = true; }, [&] { firstClosed = true; });
    // At 1.2 seconds the overlay shows 1 and the first advert is due at 1.5, so the restart comes
    // just before it would be asked for.
    Run(1.2f);
    ASSERT_EQ(Shown(), "1");
    ShowNoting();
    EXPECT_EQ(Shown(), "3");
    Run(2.1f);
    EXPECT_FALSE(firstShown);
    EXPECT_FALSE(firstClosed) << "the first countdown's callbacks were replaced";
    EXPECT_EQ(events, (std::vector<std::string>{"show@1", "close@0"}));
}

TEST_F(AdsInterstitialPreviewTest, ClosingEarlyRunsTheCloseOnceAndNeverTheAdvert)
{
    ShowNoting();
    // The second step is showing, so the close callback logs "close@2": it runs before the overlay
    // is hidden.
    Run(0.6f);
    preview->Close();
    preview->Close();
    // Long enough for the abandoned countdown to have finished, so a leftover step would show up
    // as a further event.
    Run(2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"close@2"});
    EXPECT_EQ(Shown(), "-");
    EXPECT_FALSE(preview->IsCounting());
}

TEST_F(AdsInterstitialPreviewTest, DisabledRunsBothCallbacksAtOnceWithoutTheOverlay)
{
    preview->IsEnabled = false;
    // No time runs between this call and the check, so both callbacks must have run inside Show
    // itself, the advert before the close.
    ShowNoting();
    EXPECT_EQ(events, (std::vector<std::string>{"show@-", "close@-"}));
    EXPECT_FALSE(preview->IsCounting());
    preview->Show(nullptr, nullptr);
    EXPECT_EQ(events.size(), 2u) << "missing callbacks are skipped";
}

TEST_F(AdsInterstitialPreviewTest, AnAdvertThatClosesTheOverlayFromItsCallbackClosesItOnce)
{
    int closes = 0;
    // Close is called from within the countdown's own step. The countdown must not then carry on
    // to its normal end and run the close callback a second time.
    preview->Show([this] { preview->Close(); }, [&] { ++closes; });
    Run(2.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Shown(), "-");
}

} // namespace
