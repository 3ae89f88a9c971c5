// The outcome records: request records rebuilt from the global record, placements, snapshots, raises.

#include "sdk/ads/BannerEvents.h"
#include "sdk/ads/IAdNetworkError.h"
#include "sdk/ads/InterstitialEvents.h"
#include "sdk/ads/RewardVideoEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using QuorvelSDKSlim::BannerEvents;
using QuorvelSDKSlim::IAdNetworkError;
using QuorvelSDKSlim::InterstitialEvents;
using QuorvelSDKSlim::RewardVideoEvents;

// Every callback of a test writes one line here, in call order.
struct CallLog
{
    std::vector<std::string> lines;

    // The returned callback copies the name but points back to this log, so the log must outlive
    // every record that may still raise it.
    auto Placement(const std::string& i_Who)
    {
        return [this, i_Who](const std::string& i_Placement) { lines.push_back(i_Who + ":" + i_Placement); };
    }
    // Adds the reward flag as a word, giving lines such as "close:Claim:reward".
    auto Close(const std::string& i_Who)
    {
        return [this, i_Who](const std::string& i_Placement, bool i_IsRVSuccess)
        { lines.push_back(i_Who + ":" + i_Placement + (i_IsRVSuccess ? ":reward" : ":none")); };
    }
    // Adds the error's text, so code 204 with "no fill" ends the line in "204 : no fill".
    auto Failure(const std::string& i_Who)
    {
        return [this, i_Who](const std::string& i_Placement, const IAdNetworkError& i_Error)
        { lines.push_back(i_Who + ":" + i_Placement + ":" + i_Error.ToString()); };
    }
};

TEST(AdEventRecordsTest, GlobalSubscribersRunBeforeTheCallersCallback)
{
    CallLog log;
    RewardVideoEvents global;
    global.CloseEvent.Subscribe(log.Close("global"));
    RewardVideoEvents request;
    request.ResetCallbacks(global, nullptr, nullptr, log.Close("caller"), nullptr, "LevelCompleted_ClaimRV");

    // Raised on the request's record alone: the reset joined the global subscribers and the
    // caller's callback there, in that order, and both receive the request's placement.
    request.OnClosed(true);

    EXPECT_EQ(log.lines, (std::vector<std::string>{"global:LevelCompleted_ClaimRV:reward",
                                                   "caller:LevelCompleted_ClaimRV:reward"}));
}

TEST(AdEventRecordsTest, ANonePlacementKeepsThePreviousRequestsPlacement)
{
    CallLog log;
    RewardVideoEvents global;
    RewardVideoEvents request;
    request.ResetCallbacks(global, log.Placement("first"), nullptr, nullptr, nullptr,
                           "LevelCompleted_ClaimRV");
    // Leaves out the placement argument. The callbacks are replaced as usual, but the name set by
    // the first reset stays.
    request.ResetCallbacks(global, log.Placement("second"));

    request.OnSuccess();

    EXPECT_EQ(log.lines, (std::vector<std::string>{"second:LevelCompleted_ClaimRV"}));
}

TEST(AdEventRecordsTest, AReusedRecordDropsThePreviousRequestsCallbacks)
{
    CallLog log;
    InterstitialEvents global;
    InterstitialEvents request;
    request.ResetCallbacks(global, nullptr, nullptr, log.Placement("first"));
    request.ResetCallbacks(global, nullptr, nullptr, log.Placement("second"));

    request.OnClosed();

    // "first" is gone although the same record was used twice. "None" is the placement reported by
    // a record that was never given one.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"second:None"}));
}

TEST(AdEventRecordsTest, AGlobalSubscriberAddedAfterAPreparedRequestWaitsForTheNextRequest)
{
    CallLog log;
    InterstitialEvents global;
    InterstitialEvents request;
    request.ResetCallbacks(global);
    // The request took its copy of the global subscribers at the reset above, so this one is not
    // in it. The log's address serves only as the owner key.
    global.ShownEvent.Subscribe(&log, log.Placement("late"));

    request.OnShownSuccess();
    EXPECT_TRUE(log.lines.empty());

    // Resetting copies the global list again, now with the late subscriber.
    request.ResetCallbacks(global, nullptr, nullptr, nullptr, nullptr, "Next");
    request.OnShownSuccess();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"late:Next"}));
}

// An adapter holds the shared record, not a copy of one request's callbacks. A reset for a newer
// request therefore changes what a late outcome of the older one raises, both callback and
// placement.
TEST(AdEventRecordsTest, AnOutcomeAfterANewerRequestReachesTheNewerRequestsCallbacks)
{
    CallLog log;
    RewardVideoEvents global;
    auto record = std::make_shared<RewardVideoEvents>();
    record->ResetCallbacks(global, nullptr, nullptr, log.Close("old"), nullptr, "Old");
    const std::shared_ptr<RewardVideoEvents> keptByAdapter = record;
    record->ResetCallbacks(global, nullptr, nullptr, log.Close("new"), nullptr, "New");

    // Same object as `record`, so "new" is called with placement "New" and "old" is not called at
    // all.
    keptByAdapter->OnClosed(false);

    EXPECT_EQ(log.lines, (std::vector<std::string>{"new:New:none"}));
}

TEST(AdEventRecordsTest, AppendRunsOwnCallbacksFirstAndReplaceTakesASnapshot)
{
    CallLog log;
    BannerEvents other;
    other.ShownEvent.Subscribe(log.Placement("other"));
    BannerEvents appended;
    appended.ShownEvent.Subscribe(log.Placement("own"));
    // Appending is the default: the other record's callbacks go behind those already there.
    appended.InjectCallBacks(other);
    BannerEvents replaced;
    replaced.ShownEvent.Subscribe(log.Placement("dropped"));
    // Passing false replaces instead, which removes "dropped".
    replaced.InjectCallBacks(other, false);
    // Comes after both injections, so neither record may see it; the lists were copied, not
    // linked.
    other.ShownEvent.Subscribe(log.Placement("after-snapshot"));

    appended.OnShown();
    replaced.OnShown();

    // The first two lines come from the appended record, the last from the replaced one.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"own:None", "other:None", "other:None"}));
}

TEST(AdEventRecordsTest, InjectionLeavesThePlacementAlone)
{
    BannerEvents other;
    other.PlacementId = "Other";
    BannerEvents record;
    record.PlacementId = "Mine";
    // Tried in both modes, replacing and appending, since either could carry the name over by
    // mistake.
    record.InjectCallBacks(other, false);
    record.InjectCallBacks(other, true);
    EXPECT_EQ(record.PlacementId, "Mine");
}

TEST(AdEventRecordsTest, FailuresCarryTheErrorAndEveryListRaisesWithItsPlacement)
{
    CallLog log;
    BannerEvents banner;
    // The empty temporary stands in for the global record, so only the caller's callbacks run. It
    // is gone after this statement, so the record must not refer back to it. A banner takes shown,
    // hidden, failed, destroyed in that order; the other two records take their failure callback
    // last.
    banner.ResetCallbacks(BannerEvents{}, log.Placement("shown"), log.Placement("hidden"),
                          log.Failure("failed"), log.Placement("destroyed"), "Bottom");
    banner.OnShown();
    banner.OnHidden();
    banner.OnDestroyed();
    banner.OnFailed(IAdNetworkError(204, "no fill"));
    InterstitialEvents interstitial;
    interstitial.ResetCallbacks(InterstitialEvents{}, log.Placement("i-shown"), log.Placement("i-open"),
                                log.Placement("i-close"), log.Failure("i-fail"), "Break");
    // Raised in another order than the callbacks were passed, so the expected lines prove that the
    // log follows the raises and that no callback landed in a neighbouring list.
    interstitial.OnOpened();
    interstitial.OnShownSuccess();
    interstitial.OnShownFailed(IAdNetworkError(-1, "timeout"));
    interstitial.OnClosed();
    RewardVideoEvents video;
    video.ResetCallbacks(RewardVideoEvents{}, log.Placement("success"), log.Placement("open"),
                         log.Close("close"), log.Failure("fail"), "Claim");
    video.OnOpened();
    video.OnSuccess();
    // This error gets its code as text; "5" must print just as the number 5 would.
    video.OnFailed(IAdNetworkError("5", "display"));
    video.OnClosed(true);

    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"shown:Bottom", "hidden:Bottom", "destroyed:Bottom",
                                        "failed:Bottom:204 : no fill", "i-open:Break", "i-shown:Break",
                                        "i-fail:Break:-1 : timeout", "i-close:Break", "open:Claim",
                                        "success:Claim", "fail:Claim:5 : display", "close:Claim:reward"}));
}

TEST(AdEventRecordsTest, EmptyListsAndNullCallbacksChangeNothing)
{
    RewardVideoEvents record;
    // A null callback is not stored, so the list still counts as empty below.
    record.SuccessEvent.Subscribe(nullptr);
    // The record is its own global source here, so the reset has to cope with reading from the
    // lists it is rebuilding.
    record.ResetCallbacks(record);
    EXPECT_TRUE(record.SuccessEvent.IsEmpty());
    EXPECT_TRUE(record.CloseEvent.IsEmpty());
    // Nothing is left to assert: raising empty lists just has to return without calling anything.
    record.OnSuccess();
    record.OnClosed(false);
    record.OnFailed(IAdNetworkError(1, "x"));
}

TEST(AdEventRecordsTest, UnsubscribeRemovesOnlyTheOwnersCallback)
{
    CallLog log;
    // Only its address is used, as the key that ties a callback to its owner.
    int owner = 0;
    InterstitialEvents record;
    record.CloseEvent.Subscribe(&owner, log.Placement("owned"));
    record.CloseEvent.Subscribe(log.Placement("anonymous"));
    record.CloseEvent.Unsubscribe(&owner);
    // Null is no key for callbacks subscribed without an owner: "anonymous" must survive this
    // call.
    record.CloseEvent.Unsubscribe(nullptr);

    record.OnClosed();

    EXPECT_EQ(log.lines, (std::vector<std::string>{"anonymous:None"}));
}

struct ErrorCase
{
    const char* codeText;
    int expectedCode;
};

class AdNetworkErrorTextTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(AdNetworkErrorTextTest, ACodeTextReadsAsItsDecimalValueElseZero)
{
    const IAdNetworkError error(std::string(GetParam().codeText), "description");
    // Both getters must agree, and the text form is built from the parsed number, so "abc" prints
    // as "0 : description".
    EXPECT_EQ(error.getCode(), GetParam().expectedCode);
    EXPECT_EQ(error.getErrorCode(), GetParam().expectedCode);
    EXPECT_EQ(error.getDescription(), "description");
    EXPECT_EQ(error.ToString(), std::to_string(GetParam().expectedCode) + " : description");
}

// The whole text has to be a number: "12x" gives 0, not 12. "99999999999" is beyond a 32-bit int,
// whose largest value is 2147483647, and also gives 0 instead of a wrapped or clipped value. A
// real "0" therefore looks the same as an unreadable code.
INSTANTIATE_TEST_SUITE_P(Codes, AdNetworkErrorTextTest,
                         ::testing::Values(ErrorCase{"100", 100}, ErrorCase{"-3", -3}, ErrorCase{"0", 0},
                                           ErrorCase{"abc", 0}, ErrorCase{"12x", 0}, ErrorCase{"", 0},
                                           ErrorCase{"99999999999", 0}));

} // namespace
