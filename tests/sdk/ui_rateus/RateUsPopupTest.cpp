// The rate-us popup as the game scene carries it: when it shows, what each answer stores, logs and opens,
// and the feedback-popup rule.

#include "AnalyticsWorld.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/GameSettings.h"
#include "sdk/ui/FeedbackPopupOpenBasicLogic.h"
#include "sdk/ui/RateUsPopUp.h"
#include "sdk/util/Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using QuorvelSDKSlim::ePopupMode;
using QuorvelSDKSlim::GameSettings;
using QuorvelSDKSlim::RateUsPopUp;
using Json = nlohmann::ordered_json;

constexpr const char* k_StoreId = "com.quorvel.relaykick";

// The game's popup on the holder; analytics reports stored levels unchanged, so level N is reported as N.
class RateUsPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AnalyticsWorldOptions options;
        options.withRateUs = true;
        options.zeroBased = false;
        w.Load(options);
        // A fatal failure in SetUp keeps the test body from running, so tests can use popup
        // without checking it.
        ASSERT_NE(w.interaction, nullptr);
        popup = w.interaction->RateUsPopup.Get();
        ASSERT_NE(popup, nullptr);
        // Drops what loading recorded, so the tests see only the records that their own steps
        // cause.
        w.ClearRecords();
    }

    // Reads the canvas root's own active flag: the popup component stays reachable while its
    // canvas is hidden.
    bool Shown() const { return popup->CanvasRoot->gameObject()->activeSelf(); }
    // Fires the click handlers directly, without a pointer. The popup need not be visible, and the
    // button's interactable flag is not consulted here, so tests check that flag on its own.
    void Click(const rk::Ref<rk::Button>& i_Button) { i_Button->onClick.Invoke(); }
    // Stars are numbered from 1 and the list from 0, so star 3 is entry 2. A number outside the
    // list makes at() throw; 0 does too, as -1 turns into a huge index.
    void TapStar(int i_Number) { Click(popup->StarsButtons.at(static_cast<std::size_t>(i_Number - 1))); }

    std::vector<std::string> Sprites() const
    {
        std::vector<std::string> sprites;
        for (const rk::Ref<rk::UiImage>& star : popup->Stars)
            sprites.push_back(star->sprite);
        return sprites;
    }

    // Keeps the results as JSON because their type varies: "Later" and "No" are strings, while a
    // rating is a number such as 3.
    std::vector<Json> RateUsReports() const
    {
        std::vector<Json> found;
        for (const Json& line : w.Since("event-report", "event"))
            if (line["name"] == "rate_us")
                found.push_back(line["params"]["rate_result"]);
        return found;
    }

    // Names stay in the order of logging, which lets a test check that the rating comes before the
    // store page.
    std::vector<std::string> AppEventNames() const
    {
        std::vector<std::string> names;
        for (const Json& line : w.Since("app-events", "event"))
            names.push_back(line["name"]);
        return names;
    }

    AnalyticsWorld w;
    RateUsPopUp* popup = nullptr;
};

TEST_F(RateUsPopup, StartsHiddenWithDarkStarsAndYesWaitingForAStar)
{
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Sprites(), std::vector<std::string>(5, "StarOutline"));
    EXPECT_FALSE(popup->ButtonYes->interactable);
    EXPECT_EQ(popup->NumberOfStars(), 0);
    EXPECT_FALSE(popup->IsFiveStars());
}

// One show attempt on a fresh install and whether it shows.
struct ShowCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int level;
    ePopupMode mode;
    bool remoteEnabled;
    // Expected for the return value and the visible state, and also for whether the level ends up
    // on the blacklist.
    bool shown;
};

class RateUsShowRules : public RateUsPopup, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(RateUsShowRules, ShowsOnlyOnListedLevelsInTheSettingsMode)
{
    const ShowCase& c = GetParam();
    // Must come before the attempt, which is expected to fail on a listed level when the switch is
    // off.
    GameSettings::Instance()->RateUs.SetIsRateUsEnabled(c.remoteEnabled);
    EXPECT_EQ(popup->TryShowRateUsOnSpecificLevel(c.level, c.mode), c.shown);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(popup->IsShownRateUs(), c.shown);
    // A level is used up only by a popup that really appeared. After a refused attempt it stays
    // off the blacklist and can be tried again.
    EXPECT_EQ(popup->isRateUsLevelBlackListed(c.level), c.shown);
}

// The first two cases meet all the conditions. Each of the others breaks a single one: the mode,
// the level list or the remote switch.
INSTANTIATE_TEST_SUITE_P(
    Rules, RateUsShowRules,
    ::testing::Values(ShowCase{"ListedLevelOnCompletion", 6, ePopupMode::LevelComplete, true, true},
                      ShowCase{"LastListedLevel", 25, ePopupMode::LevelComplete, true, true},
                      ShowCase{"OnLoadWhileSettingsSayCompletion", 6, ePopupMode::LevelLoad, true, false},
                      ShowCase{"UnlistedLevel", 7, ePopupMode::LevelComplete, true, false},
                      ShowCase{"RemoteSwitchOffLevel6", 6, ePopupMode::LevelComplete, false, false},
                      ShowCase{"RemoteSwitchOffLevel15", 15, ePopupMode::LevelComplete, false, false}),
    [](const ::testing::TestParamInfo<ShowCase>& i_Info) { return std::string(i_Info.param.name); });

TEST_F(RateUsPopup, ShowsOncePerLevelWhateverTheAnswer)
{
    ASSERT_TRUE(popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    Click(popup->ButtonLater);
    EXPECT_FALSE(Shown());
    // Level 6 went on the blacklist when the popup appeared, so the "Later" answer does not earn
    // it a second showing.
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RateUsPopUp::RateUsLevelsBlackList(), "_6_");
}

TEST_F(RateUsPopup, LaterAsksAgainAtTheNextListedLevel)
{
    popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete);
    Click(popup->ButtonLater);
    // The default of 1 also covers a key that was never written; what matters is that "Later" did
    // not store 0.
    EXPECT_EQ(rk::PlayerPrefs::GetInt(RateUsPopUp::STR_IsAllowedToShow, 1), 1);
    EXPECT_EQ(RateUsReports(), std::vector<Json>{"Later"});
    EXPECT_TRUE(popup->TryShowRateUsOnSpecificLevel(15, ePopupMode::LevelComplete));
    // Each level brings its own pair of underscores, so "_6_" followed by "_15_" has two in the
    // middle.
    EXPECT_EQ(RateUsPopUp::RateUsLevelsBlackList(), "_6__15_");
}

TEST_F(RateUsPopup, NoNeverAsksAgain)
{
    popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete);
    Click(popup->ButtonNo);
    EXPECT_FALSE(Shown());
    // The default is 1, so reading 0 proves that the answer was stored.
    EXPECT_EQ(rk::PlayerPrefs::GetInt(RateUsPopUp::STR_IsAllowedToShow, 1), 0);
    EXPECT_EQ(RateUsReports(), std::vector<Json>{"No"});
    // Levels 15 and 25 are listed and not blacklisted, so the refusal comes from the stored "No".
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(15, ePopupMode::LevelComplete));
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(25, ePopupMode::LevelComplete));
    EXPECT_FALSE(Shown());
}

TEST_F(RateUsPopup, ThirdStarLightsThreeAndRatesThreeWithoutTheStore)
{
    // With a store id set, the empty URL list further down can only be due to the rating being
    // below five.
    GameSettings::Instance()->General.GooglePlayId = k_StoreId;
    popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete);
    TapStar(3);
    EXPECT_TRUE(popup->ButtonYes->interactable);
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"Star", "Star", "Star", "StarOutline", "StarOutline"}));
    EXPECT_EQ(popup->NumberOfStars(), 3);
    Click(popup->ButtonYes);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(RateUsReports(), std::vector<Json>{3});
    EXPECT_TRUE(w.openedUrls.empty());
    // A rating ends the asking just as "No" does, even when it does not lead to the store.
    EXPECT_EQ(rk::PlayerPrefs::GetInt(RateUsPopUp::STR_IsAllowedToShow, 1), 0);
    EXPECT_FALSE(popup->TryShowRateUsOnSpecificLevel(15, ePopupMode::LevelComplete));
}

TEST_F(RateUsPopup, FewerStarsAfterMoreDarkensTheRest)
{
    TapStar(5);
    // The second tap replaces the first rating instead of adding to it: stars 1 and 2 stay lit,
    // and 3 to 5 go back to the outline.
    TapStar(2);
    EXPECT_EQ(Sprites(),
              (std::vector<std::string>{"Star", "Star", "StarOutline", "StarOutline", "StarOutline"}));
}

TEST_F(RateUsPopup, FiveStarsOpenTheStorePageAndLogIt)
{
    GameSettings::Instance()->General.GooglePlayId = k_StoreId;
    popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete);
    TapStar(5);
    EXPECT_TRUE(popup->IsFiveStars());
    Click(popup->ButtonYes);
    EXPECT_EQ(w.openedUrls, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                                     std::string(k_StoreId)});
    // The rating is logged first and the store page second, so back() below picks the store event.
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"RateUs", "OpenStoreURL"}));
    const Json store = w.Since("app-events", "event").back();
    EXPECT_EQ(store["params"], (Json{{"OpenStoreURL", k_StoreId}}));
    // The id joins event name, store id and "None" with colons.
    EXPECT_EQ(w.Since("design", "design").back()["id"], std::string("OpenStoreURL:") + k_StoreId + ":None");
    EXPECT_EQ(RateUsReports(), std::vector<Json>{5});
}

TEST_F(RateUsPopup, FiveStarsWithoutAStoreIdOpenNothingAndLogNoStorePage)
{
    GameSettings::Instance()->General.GooglePlayId.clear();
    popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete);
    TapStar(5);
    Click(popup->ButtonYes);
    EXPECT_TRUE(w.openedUrls.empty());
    // The rating is still logged; only the store event is left out when there is no page to open.
    EXPECT_EQ(AppEventNames(), std::vector<std::string>{"RateUs"});
}

TEST_F(RateUsPopup, UnderscoresDelimitTheBlacklistedNumbers)
{
    // Stores "_5_", which contains neither "_15_" nor "_25_", so blacklisting 5 must leave those
    // two levels free.
    popup->addRateUsLevelBlackList(5);
    EXPECT_TRUE(popup->isRateUsLevelBlackListed(5));
    EXPECT_FALSE(popup->isRateUsLevelBlackListed(15));
    EXPECT_FALSE(popup->isRateUsLevelBlackListed(25));
    EXPECT_TRUE(popup->TryShowRateUsOnSpecificLevel(15, ePopupMode::LevelComplete));
}

TEST_F(RateUsPopup, AWonListedLevelShowsItThroughTheGameManager)
{
    // Set before the game starts, so that level 6, a listed one, is the level being played and
    // won.
    w.storage->SetCurrentLevel(6);
    w.game->StartGame();
    EXPECT_FALSE(Shown());
    w.game->LevelCompleted();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(popup->isRateUsLevelBlackListed(6));
    // The level just won is the one reported, not the next.
    EXPECT_FALSE(popup->isRateUsLevelBlackListed(7));
}

TEST_F(RateUsPopup, ALoadedListedLevelDoesNotShowItInCompletionMode)
{
    w.storage->SetCurrentLevel(6);
    // Level 6 is listed, so the popup stays hidden here because of the mode: a load is not a
    // completion.
    w.game->ResetGame();
    EXPECT_FALSE(Shown());
}

TEST_F(RateUsPopup, InteractionManagerForwardsToThePopup)
{
    // No level or mode is passed, so the popup opens outside the rules for listed levels.
    w.interaction->ShowRateUsPopup();
    EXPECT_TRUE(Shown());
    w.interaction->CloseRateUsPopup();
    EXPECT_FALSE(Shown());
}

TEST(StorePages, CrossPromotionOpensAndLogsWithItsOwnCategory)
{
    AnalyticsWorld w;
    w.Load();
    w.ClearRecords();
    // The second id, "123", appears neither in the opened address nor in the logged values.
    QuorvelSDKSlim::Utils::OpenCrossPromoUrlStore("com.other.game", "123");
    EXPECT_EQ(w.openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.other.game"});
    const auto app = w.Since("app-events", "event");
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0]["name"], "OpenCrossPromoUrlStore");
    EXPECT_EQ(app[0]["params"], (Json{{"OpenCrossPromoUrlStore", "com.other.game"}}));
    EXPECT_EQ(w.Since("design", "design").at(0)["id"], "OpenCrossPromoUrlStore:com.other.game:None");
}

TEST(StorePages, AnEmptyIdOpensAndLogsNothing)
{
    AnalyticsWorld w;
    w.Load();
    w.ClearRecords();
    QuorvelSDKSlim::Utils::OpenUrlStore("", "123");
    QuorvelSDKSlim::Utils::OpenCrossPromoUrlStore("", "123");
    EXPECT_TRUE(w.openedUrls.empty());
    EXPECT_TRUE(w.Since("app-events", "event").empty());
    // The address builder itself returns an empty string for an empty id, not a store address with
    // nothing after "id=".
    EXPECT_EQ(QuorvelSDKSlim::Utils::GetUrlStore("", "123"), "");
}

// The feedback rule over a sequence of current levels.
TEST(FeedbackPopupRule, OpensOncePerListedLevelInARow)
{
    AnalyticsWorld w;
    w.Load();
    QuorvelSDKSlim::FeedbackPopupOpenBasicLogic rule;
    rule.OpenOnLevels = {3, 5};
    const struct
    {
        int level;
        // Level 3 opens, then is refused as the level last shown, and 4 is not listed. Level 5
        // opens and takes over as the last shown, which lets 3 open again.
        bool opens;
    } steps[] = {{3, true}, {3, false}, {4, false}, {5, true}, {3, true}};
    for (const auto& step : steps)
    {
        w.storage->SetCurrentLevel(step.level);
        // ShouldOpen is more than a query: a true answer also stores the level, so calling it
        // twice for one step would change the outcome.
        EXPECT_EQ(rule.ShouldOpen(), step.opens) << "level " << step.level;
    }
    EXPECT_EQ(rk::PlayerPrefs::GetInt(QuorvelSDKSlim::FeedbackPopupOpenBasicLogic::STR_LastLevelShown, 0), 3);
}

} // namespace
