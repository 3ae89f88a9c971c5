// A person's first minute: the game in a real X window, the start button clicked with the mouse through
// the X server, and the level under way.

#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/ScreenControls.h"
#include "game/registration/AllTypes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace
{

// Where "Tap To Start" sits in the default window, measured by the UI's own layout from the game scene.
std::optional<glm::vec2> StartButtonPixel()
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    rk::World world{1};
    rk::TweenManager::Of(world);
    rk::SceneManager::LoadScene("scenes/Game.json");
    // Let the splash fade and the welcome screen settle into its resting layout.
    for (int frame = 0; frame < 360; ++frame)
        world.RunFrame(1.f / 60.f);
    return ScreenControls::CentrePixel("Tap To Start");
}

std::string ReadFile(const std::filesystem::path& i_Path)
{
    std::ifstream in(i_Path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowClickTest, MouseClickOnTapToStartStartsTheLevelInARealWindow)
{
    const std::optional<glm::vec2> button = StartButtonPixel();
    ASSERT_TRUE(button) << "no visible \"Tap To Start\" in the game scene";
    const int windowHeight = 960;
    // X counts rows from the top; the game's pixels count from the bottom.
    const int x = static_cast<int>(button->x);
    const int y = windowHeight - static_cast<int>(button->y);
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("relaykick-window-" + std::to_string(::getpid()) + ".txt");
    const std::string command = std::string(RK_SOURCE_DIR) + "/tests/app_window/click_in_window.sh " +
                                RELAYKICK_BIN + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                                output.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(output);
    const std::string log = ReadFile(output);
    std::filesystem::remove(output);
    // Clicks keep coming after the start, as a player's do, so later levels may have started too.
    EXPECT_TRUE(std::regex_search(log, std::regex("levels started [1-9]"))) << log;
}

} // namespace
