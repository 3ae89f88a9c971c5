// The splash's tween sequence on the simulated clock: its exact times, an early kill, missing parts, and
// the switch that turns it off.

#include "sdk/ui/SplashScreenManager.h"
#include "engine/core/World.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiImage.h"
#include "sdk/core/Managers.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/ui/SdkUiTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using nlohmann::json;
using QuorvelSDKSlim::SplashScreenManager;

// Small frames, so each boundary below is met within 5 ms.
constexpr float k_SmallFrame = 0.005f;

// Which parts the splash document has.
struct SplashParts
{
    bool canvas = true;
    bool background = true;
    bool logo = true;
    bool showSplash = true;
};

// Every object gets a full-stretch RectTransform placed ahead of its own components, so the
// callers list only what makes each object different.
json UiObject(const std::string& i_Name, json i_Components, json i_Children = json::array())
{
    i_Components.insert(
        i_Components.begin(),
        json{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    return {{"name", i_Name}, {"components", i_Components}, {"children", i_Children}};
}

// The splash as the game scene lays it out: the logo inside the background, which starts hidden.
json SplashObject(const SplashParts& i_Parts)
{
    // The tree is built from the inside out. `content` holds whatever the canvas will contain, so
    // without a background the logo hangs directly under the canvas, and without either part the
    // canvas has no children.
    json logo = UiObject("SplashLogo", json::array({{{"type", "Image"}, {"sprite", "Logo"}}}));
    json content = i_Parts.logo ? json::array({logo}) : json::array();
    if (i_Parts.background)
    {
        json background = UiObject("SplashBackground", json::array({{{"type", "Image"}}}), content);
        // Hidden in the document, so a test that finds it active knows that the manager activated
        // it.
        background["active"] = false;
        content = json::array({background});
    }
    // Without the canvas part the SplashCanvas object still exists, only without its Canvas
    // component, so CanvasShown() can look it up in every case.
    json canvasComponents =
        i_Parts.canvas ? json::array({{{"type", "Canvas"}, {"sortingOrder", 1000}}}) : json::array();
    return {
        {"name", "SplashScreen"},
        {"components", json::array({{{"type", "SplashScreenManager"}, {"ShowSplash", i_Parts.showSplash}}})},
        {"children", json::array({UiObject("SplashCanvas", canvasComponents, content)})}};
}

class SplashScreenManagerTest : public ::testing::Test
{
protected:
    // Registration has to come before Load, because the scene text names its components by type
    // string.
    SplashScreenManagerTest()
    {
        rk::RegisterSceneTypes();
        rk::RegisterUiTypes();
        QuorvelSDKSlim::RegisterSdkCoreTypes();
        QuorvelSDKSlim::RegisterSdkUiTypes();
    }

    // Loads the splash (woken, sequence built) and counts its callbacks from then on.
    void Load(const SplashParts& i_Parts = {})
    {
        const json document = {{"format", 1}, {"objects", json::array({SplashObject(i_Parts)})}};
        rk::SceneManager::LoadSceneFromText(document.dump(), "Splash");
        // The loader gets no world argument, yet the lookup finds the loaded splash in the
        // fixture's world.
        splash = world.FindObjectOfType<SplashScreenManager>(true);
        // ASSERT_NE needs a function returning void, so Load hands the manager over through a
        // member instead of a return value.
        ASSERT_NE(splash, nullptr);
        // The counters are attached after the load. The start callback comes between 0.015 and
        // 0.035 s, so it is still counted.
        splash->OnSplashScreenShownStart = [this] { ++starts; };
        splash->OnSplashScreenShownFinished = [this] { ++finishes; };
    }

    // Runs frames until `i_Seconds` of game time have passed.
    void RunUntil(double i_Seconds)
    {
        // Half a frame of tolerance keeps rounding in the summed time from adding or dropping a
        // frame. For 0.015 the loop runs at 0.010 (0.0125 is less than 0.015) and stops at 0.015
        // (0.0175 is not). Time only moves forward, so an earlier target runs no frame.
        while (world.time().time + k_SmallFrame / 2 < i_Seconds)
            world.RunFrame(k_SmallFrame);
    }

    // The first object with the name wins, and null means there is none. Inactive objects must be
    // visited too, since the switched-off test reads the hidden background through this lookup.
    rk::GameObject* Object(const std::string& i_Name) const
    {
        rk::GameObject* found = nullptr;
        // The cast lets a const helper start the visit, and the visitor itself changes nothing.
        const_cast<rk::World&>(world).VisitAll(
            [&](rk::GameObject& object)
            {
                if (!found && object.name == i_Name)
                    found = &object;
            });
        return found;
    }
    // Precondition: the loaded document has the named object with an Image on it, because neither
    // lookup is checked for null.
    float Alpha(const std::string& i_Name) const
    {
        return Object(i_Name)->GetComponent<rk::UiImage>()->Color().a;
    }
    bool CanvasShown() const { return Object("SplashCanvas")->activeSelf(); }

    rk::World world{1};
    SplashScreenManager* splash = nullptr;
    int starts = 0;
    int finishes = 0;
};

// What the splash looks like at one moment of the default sequence.
struct Checkpoint
{
    double time;
    int starts;
    // Bounds instead of one value, because a fade is sampled 10 ms after it begins or before it
    // ends. Equal bounds mean that the alpha must be exact.
    float logoMin, logoMax;
    bool isFinished;
    float backgroundMin, backgroundMax;
    bool canvasShown;
    int finishes;
};

// The checkpoints sit 10 ms before and after each event: the start callback at 0.025 s, the logo's
// fade from 1.025 to 2.775 s, the finished flag together with the background's fade at 3.375 s,
// and the end at 4.625 s. With 5 ms frames, an event that moves by more than about one frame fails
// a row.
TEST_F(SplashScreenManagerTest, DefaultSequenceMeetsEveryTimeOfItsTimeline)
{
    Load();
    EXPECT_FALSE(splash->IsFinished);
    EXPECT_TRUE(Object("SplashBackground")->activeSelf()) << "the background is shown when the splash starts";

    // Rows must stay in ascending time, since one splash runs through all of them. The lower bound
    // 1e-6 just before a fade ends proves that it has not reached zero yet. A sequence that runs
    // to its end raises the finished callback twice, hence the 2.
    const std::vector<Checkpoint> timeline{
        {0.015, 0, 1.f, 1.f, false, 1.f, 1.f, true, 0},
        {0.035, 1, 1.f, 1.f, false, 1.f, 1.f, true, 0},
        {1.015, 1, 1.f, 1.f, false, 1.f, 1.f, true, 0},
        {1.035, 1, 0.9f, 0.999f, false, 1.f, 1.f, true, 0},
        {2.765, 1, 1e-6f, 0.01f, false, 1.f, 1.f, true, 0},
        {2.785, 1, 0.f, 0.f, false, 1.f, 1.f, true, 0},
        {3.365, 1, 0.f, 0.f, false, 1.f, 1.f, true, 0},
        {3.385, 1, 0.f, 0.f, true, 0.9f, 0.999f, true, 0},
        {4.615, 1, 0.f, 0.f, true, 1e-6f, 0.01f, true, 0},
        {4.635, 1, 0.f, 0.f, true, 0.f, 0.f, false, 2},
        {6.0, 1, 0.f, 0.f, true, 0.f, 0.f, false, 2},
    };
    for (const Checkpoint& point : timeline)
    {
        RunUntil(point.time);
        SCOPED_TRACE("at " + std::to_string(point.time) + " s");
        EXPECT_EQ(starts, point.starts);
        EXPECT_GE(Alpha("SplashLogo"), point.logoMin);
        EXPECT_LE(Alpha("SplashLogo"), point.logoMax);
        EXPECT_EQ(splash->IsFinished, point.isFinished);
        EXPECT_GE(Alpha("SplashBackground"), point.backgroundMin);
        EXPECT_LE(Alpha("SplashBackground"), point.backgroundMax);
        EXPECT_EQ(CanvasShown(), point.canvasShown);
        EXPECT_EQ(finishes, point.finishes);
    }
}

// A splash with a part missing, and when it ends.
struct MissingPartCase
{
    const char* name;
    SplashParts parts;
    double end;
};

class SplashMissingPartTest : public SplashScreenManagerTest,
                              public ::testing::WithParamInterface<MissingPartCase>
{
};

// Checks both sides of the expected end. A missing logo or canvas leaves the end at 4.625 s, while
// a missing background moves it forward to 3.375 s.
TEST_P(SplashMissingPartTest, OnlyTheMissingFadeIsDropped)
{
    const MissingPartCase& row = GetParam();
    Load(row.parts);
    RunUntil(row.end - 0.01);
    EXPECT_EQ(finishes, 0);
    // For NoBackground the time is 3.365, so the flag must still be false. For the other rows it
    // is 4.615, so it must already be true.
    EXPECT_EQ(splash->IsFinished, row.end - 0.01 >= 3.375) << "finished from 3.375 s on";
    RunUntil(row.end + 0.01);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 2);
    EXPECT_TRUE(splash->IsFinished);
    EXPECT_EQ(CanvasShown(), !row.parts.canvas) << "hidden when there is a canvas to hide";
}

// The braces fill SplashParts in the order canvas, background, logo, showSplash. The last argument
// makes each row's name the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Parts, SplashMissingPartTest,
    ::testing::Values(MissingPartCase{"NoLogo", {true, true, false, true}, 4.625},
                      // Without the background's fade the sequence ends at the finished flag's callback.
                      MissingPartCase{"NoBackground", {true, false, true, true}, 3.375},
                      MissingPartCase{"NoCanvas", {false, true, true, true}, 4.625}),
    [](const ::testing::TestParamInfo<MissingPartCase>& info) { return std::string(info.param.name); });

// At 1.5 s the start has been raised and the logo is partway through its fade, so the kill lands
// in the middle of a running tween.
TEST_F(SplashScreenManagerTest, KilledEarlyStillHidesItsCanvasAndRaisesFinishedOnce)
{
    Load();
    RunUntil(1.5);
    const float logoAtKill = Alpha("SplashLogo");
    // The kill acts at once: the canvas is hidden and finished is raised before another frame
    // runs.
    rk::Tweens::KillAll();
    EXPECT_FALSE(CanvasShown());
    EXPECT_EQ(finishes, 1);

    // Runs past 4.625 s, the normal end, so any step still alive would show up in the counters or
    // in the logo's alpha.
    RunUntil(6.0);
    EXPECT_EQ(finishes, 1) << "a killed sequence raises nothing more";
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(Alpha("SplashLogo"), logoAtKill);
}

// The finished flag is set even though no sequence runs, and the background keeps the inactive
// state that the document gave it.
TEST_F(SplashScreenManagerTest, SplashSwitchedOffShowsNothingAndRaisesNothing)
{
    Load({.showSplash = false});
    RunUntil(6.0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(splash->IsFinished);
    EXPECT_FALSE(Object("SplashBackground")->activeSelf());
    EXPECT_FLOAT_EQ(Alpha("SplashLogo"), 1.f);
}

TEST_F(SplashScreenManagerTest, SplashThatOutlivesItsManagerRunsNoCallbackOnIt)
{
    Load();
    RunUntil(0.5);
    // The start was already counted at 0.025 s. From here on `splash` dangles, so the checks below
    // read only the test's own counters.
    rk::Object::DestroyImmediate(splash);
    RunUntil(6.0);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(starts, 1);
}

// The holder refers to its child by object path and component type, and the loaded reference must
// resolve to that very component.
TEST_F(SplashScreenManagerTest, ManagersHolderReachesTheSplashItHolds)
{
    json holder = {
        {"name", "Managers"},
        {"components", json::array({{{"type", "Managers"},
                                     {"SplashScreen", "@Managers/SplashScreen:SplashScreenManager"}}})},
        {"children", json::array({SplashObject({})})}};
    const json document = {{"format", 1}, {"objects", json::array({holder})}};
    rk::SceneManager::LoadSceneFromText(document.dump(), "Holder");
    auto* managers = world.FindObjectOfType<QuorvelSDKSlim::Managers>();
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->SplashScreen.Get(), world.FindObjectOfType<SplashScreenManager>());
    // Two null pointers would satisfy the comparison above, so this check rules that case out.
    EXPECT_NE(managers->SplashScreen.Get(), nullptr);
}

} // namespace
