// The loader on the simulated clock: the bar's filling, the extra delay after a load that is ready at
// once, a missing bar, and the shipped loading scene.

#include "sdk/ui/Loader.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/ui/SdkUiTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace
{

using nlohmann::json;

constexpr float k_Frame = 1.f / 60.f;
// The scene the loader is sent to: one object that says it arrived.
constexpr const char* k_Target = "scenes/Arena.json";

json LoaderScene(const std::optional<float>& i_Delay, bool i_WithBar = true)
{
    json loader = {{"type", "Loader"}, {"SceneName", k_Target}};
    if (i_Delay)
        loader["DelayToSwitchScene"] = *i_Delay;
    if (i_WithBar)
        loader["Slider"] = "@Loading/Bar:Slider";
    json bar = {{"name", "Bar"},
                {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Slider"}}})}};
    return {{"format", 1},
            {"objects",
             json::array({{{"name", "Loading"},
                           {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                           {"children", json::array({bar})}},
                          {{"name", "Loader"}, {"components", json::array({loader})}}})}};
}

class LoaderTest : public ::testing::Test
{
protected:
    LoaderTest()
    {
        rk::RegisterSceneTypes();
        rk::RegisterUiTypes();
        QuorvelSDKSlim::RegisterSdkCoreTypes();
        QuorvelSDKSlim::RegisterSdkUiTypes();
        // Sanitizer builds lay memory out alike in every process, so the address alone collides between
        // tests run side by side.
        m_Assets =
            std::filesystem::temp_directory_path() / ("rk_loader_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_Assets / "scenes");
        std::ofstream(m_Assets / k_Target) << R"({"format": 1, "objects": [{"name": "Arrived"}]})";
        rk::AssetPaths::SetRoot(m_Assets);
    }
    ~LoaderTest() override
    {
        rk::AssetPaths::SetRoot({});
        std::filesystem::remove_all(m_Assets);
    }

    void Load(const std::optional<float>& i_Delay)
    {
        rk::SceneManager::LoadSceneFromText(LoaderScene(i_Delay).dump(), "Loading");
        loader = world.FindObjectOfType<Loader>();
        ASSERT_NE(loader, nullptr);
        bar = loader->Slider.Get();
    }
    // Runs the frame that starts the load, then lets the file be read and parsed before the next frame:
    // to the game clock the load is ready at once.
    void StartInstantLoad()
    {
        world.RunFrame(k_Frame);
        ASSERT_NE(loader->LoadOperation(), nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (loader->LoadOperation()->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(loader->LoadOperation()->progress(), 0.9f);
    }
    bool Arrived() { return world.Find("Arrived") != nullptr; }

    rk::World world{1};
    Loader* loader = nullptr;
    rk::Slider* bar = nullptr;

private:
    std::filesystem::path m_Assets;
};

// A delay as written in the loading scene, and the one that applies.
struct DelayCase
{
    const char* name;
    std::optional<float> written;
    float applied;
};

class LoaderDelayTest : public LoaderTest, public ::testing::WithParamInterface<DelayCase>
{
};

TEST_P(LoaderDelayTest, ReadyLoadIsShownOnlyAfterTheDelayWithTheBarFull)
{
    Load(GetParam().written);
    StartInstantLoad();
    world.RunFrame(k_Frame);
    // The loader may already have seen the load ready in the frame that started it, when the reading
    // thread finished within that frame: the delay can run from one frame before this mark.
    const double ready = world.time().time - k_Frame;
    float lastBar = 0.f;
    while (!Arrived() && world.time().time < ready + 10.0)
    {
        lastBar = bar->Value();
        if (world.time().time < ready + GetParam().applied - 1e-4)
        {
            EXPECT_LT(lastBar, 1.f) << "full before the delay ran out, at " << world.time().time;
        }
        world.RunFrame(k_Frame);
    }
    ASSERT_TRUE(Arrived());
    const double shown = world.time().time;
    EXPECT_GE(shown, ready + GetParam().applied - 1e-4);
    EXPECT_LE(shown, ready + GetParam().applied + 4 * k_Frame) << "switched soon after the delay";
    EXPECT_FLOAT_EQ(lastBar, 1.f) << "the bar is full when the scene switches";
}

INSTANTIATE_TEST_SUITE_P(Delays, LoaderDelayTest,
                         ::testing::Values(DelayCase{"Default", std::nullopt, 2.f},
                                           DelayCase{"Short", 0.5f, 0.5f}, DelayCase{"Long", 3.f, 3.f}),
                         [](const ::testing::TestParamInfo<DelayCase>& info)
                         { return std::string(info.param.name); });

TEST_F(LoaderTest, BarGainsAHundredthPerFrameAndHoldsAtNinetyUntilTheSwitch)
{
    Load(3.f);
    // The routine adds its first hundredth as the loader wakes, then one per frame.
    EXPECT_NEAR(bar->Value(), 0.01f, 1e-5f);
    StartInstantLoad();
    struct Mark
    {
        int frame;
        float value;
    };
    const std::vector<Mark> marks{{1, 0.02f}, {10, 0.11f}, {45, 0.46f},
                                  {89, 0.9f}, {90, 0.91f}, {150, 0.91f}};
    int frame = 1;
    for (const Mark& mark : marks)
    {
        for (; frame < mark.frame; ++frame)
            world.RunFrame(k_Frame);
        EXPECT_NEAR(bar->Value(), mark.value, 1e-4f) << "after frame " << mark.frame;
    }
    EXPECT_FALSE(Arrived());
}

TEST_F(LoaderTest, LoaderWithoutABarStopsTheLoadOfItsFile)
{
    try
    {
        rk::SceneManager::LoadSceneFromText(LoaderScene(std::nullopt, false).dump(), "Loading");
        FAIL() << "the load went through";
    }
    catch (const rk::SceneError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("Loading.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Slider"), std::string::npos) << message;
    }
    EXPECT_EQ(world.FindObjectOfType<Loader>(true), nullptr);
}

TEST_F(LoaderTest, ShippedLoadingSceneSendsToTheGameSceneBehindItsBar)
{
    std::ifstream file(std::filesystem::path(RK_SOURCE_DIR) / "assets/scenes/Loading.json");
    std::stringstream text;
    text << file.rdbuf();
    rk::SceneManager::LoadSceneFromText(text.str(), "Loading");
    loader = world.FindObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->SceneName, "scenes/Game.json");
    EXPECT_FLOAT_EQ(loader->DelayToSwitchScene, 2.f);
    ASSERT_TRUE(loader->Slider);

    bool hasLogo = false;
    bool hasTitle = false;
    bool hasLabel = false;
    world.VisitAll(
        [&](rk::GameObject& object)
        {
            if (const auto* image = object.GetComponent<rk::UiImage>())
                hasLogo |= image->sprite == "Logo";
            if (const auto* label = object.GetComponent<rk::Text>())
            {
                hasTitle |= label->GetText() == "RELAY KICK";
                hasLabel |= label->GetText() == "LOADING...";
            }
        });
    EXPECT_TRUE(hasLogo);
    EXPECT_TRUE(hasTitle);
    EXPECT_TRUE(hasLabel);
}

} // namespace
