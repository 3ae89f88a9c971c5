// Renders the showcase scene with the real executable under SDL's offscreen driver and checks what the
// picture shows. Sample points come from the scene itself (loaded here headless), projected through its
// main camera, so the checks follow the scene's layout.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

constexpr const char* kScene = "assets/scenes/Showcase.json";

struct RunResult
{
    int exitCode;
    std::string output;
};

// Sanitizer builds still stop the run on any memory error; only the leak report is off, because the
// software OpenGL driver unloads at exit and leaves its process-long allocations nameless.
RunResult RunRelaykick(const std::string& arguments)
{
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(RELAYKICK_BIN) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

glm::vec3 ToUnit(glm::u8vec4 pixel)
{
    return glm::vec3(pixel) / 255.0f;
}

float Brightness(const glm::vec3& color)
{
    return color.r + color.g + color.b;
}

// The colour's share of each channel: what stays when light and shadow scale it.
glm::vec3 Chroma(const glm::vec3& color)
{
    return color / std::max(Brightness(color), 1e-3f);
}

class ShowcaseScreenshotTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto folder =
            std::filesystem::temp_directory_path() / ("relaykick-showcase-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const auto picture = folder / "showcase.png";
        s_Run = RunRelaykick("--scene " + std::string(kScene) + " --screenshot " + picture.string() +
                             " --at 1 --data-dir " + folder.string());
        if (std::filesystem::exists(picture))
        {
            s_Image = rk::Image::Load(picture.string());
        }
        std::filesystem::remove_all(folder);

        rk::RegisterSceneTypes();
        rk::RegisterRenderTypes();
        s_World = std::make_unique<rk::World>();
        rk::SceneManager::LoadScene("scenes/Showcase.json");
    }

    static void TearDownTestSuite()
    {
        s_World.reset();
        s_Image.reset();
    }

    void SetUp() override
    {
        // The executable falls back to headless (and writes no picture) where no OpenGL context exists.
        if (!s_Image && s_Run.output.find("running headless") != std::string::npos)
        {
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << s_Run.output;
        }
        ASSERT_EQ(s_Run.exitCode, 0) << s_Run.output;
        ASSERT_TRUE(s_Image.has_value()) << s_Run.output;
        m_Viewport = {static_cast<float>(s_Image->Width()), static_cast<float>(s_Image->Height())};
        m_Camera = Object("Main Camera").GetComponent<rk::Camera>()->View();
    }

    static rk::GameObject& Object(const std::string& name)
    {
        rk::GameObject* object = s_World->Find(name);
        if (!object)
        {
            throw std::runtime_error("the showcase has no object named " + name);
        }
        return *object;
    }

    // Where `world` shows on the picture, from the bottom-left; fails the test when it is off the picture.
    glm::vec2 ScreenOf(const glm::vec3& world) const
    {
        const glm::vec3 screen = m_Camera.WorldToScreen(world, m_Viewport);
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < m_Viewport.x && screen.y < m_Viewport.y)
            << "point off the picture at " << screen.x << ", " << screen.y;
        return glm::vec2(screen);
    }

    // Per-channel median of the (2 radius + 1)-pixel square around `screen`: one stray pixel cannot sway it.
    glm::vec3 Median(const glm::vec2& screen, int radius = 2) const
    {
        std::array<std::vector<float>, 3> channels;
        ForEachPixel(screen, radius, radius,
                     [&](const glm::vec3& color)
                     {
                         for (int c = 0; c < 3; ++c)
                             channels[c].push_back(color[c]);
                     });
        glm::vec3 median(0.0f);
        for (int c = 0; c < 3; ++c)
        {
            auto& values = channels[c];
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            median[c] = values[values.size() / 2];
        }
        return median;
    }

    // Pixels within `half` of `center` (clipped to the picture) for which `test` holds.
    int Count(const glm::vec2& center, const glm::ivec2& half,
              const std::function<bool(const glm::vec3&)>& test) const
    {
        int count = 0;
        ForEachPixel(center, half.x, half.y, [&](const glm::vec3& color) { count += test(color) ? 1 : 0; });
        return count;
    }

    void ForEachPixel(const glm::vec2& center, int halfX, int halfY,
                      const std::function<void(const glm::vec3&)>& visit) const
    {
        const int cx = static_cast<int>(center.x);
        const int cy = s_Image->Height() - 1 - static_cast<int>(center.y);
        for (int y = std::max(cy - halfY, 0); y <= std::min(cy + halfY, s_Image->Height() - 1); ++y)
            for (int x = std::max(cx - halfX, 0); x <= std::min(cx + halfX, s_Image->Width() - 1); ++x)
                visit(ToUnit(s_Image->Pixel(x, y)));
    }

    // Expects `seen` to be `material` under some light: the same hue, neither black nor blown out.
    static void ExpectShadedColour(const glm::vec3& seen, const glm::vec3& material)
    {
        const glm::vec3 difference = glm::abs(Chroma(seen) - Chroma(material));
        EXPECT_LT(std::max({difference.r, difference.g, difference.b}), 0.06f)
            << "seen " << seen.r << " " << seen.g << " " << seen.b << " for " << material.r << " "
            << material.g << " " << material.b;
        const float ratio = Brightness(seen) / Brightness(material);
        EXPECT_GT(ratio, 0.5f);
        EXPECT_LT(ratio, 1.4f);
    }

    static glm::vec3 MaterialOf(const std::string& name)
    {
        return glm::vec3(Object(name).GetComponent<rk::MeshRenderer>()->color());
    }

    static glm::vec3 PositionOf(const std::string& name) { return Object(name).transform()->position(); }

    // Where the sunlight through `point` meets the ground plane.
    static glm::vec3 ShadowOnGround(const glm::vec3& point)
    {
        const glm::vec3 direction = Object("Sun").GetComponent<rk::Light>()->Setup().direction;
        return point + direction * (point.y / -direction.y);
    }

    static inline RunResult s_Run;
    static inline std::optional<rk::Image> s_Image;
    static inline std::unique_ptr<rk::World> s_World;
    glm::vec2 m_Viewport{0.0f};
    rk::CameraView m_Camera;
};

TEST_F(ShowcaseScreenshotTest, TheTopOfThePictureIsTheCamerasSky)
{
    const rk::SkyGradient& sky = Object("Main Camera").GetComponent<rk::Camera>()->sky;
    const glm::vec3 seen = Median({m_Viewport.x * 0.5f, m_Viewport.y - 4.0f});
    const glm::vec3 low = glm::min(sky.horizon, sky.top) - 0.03f;
    const glm::vec3 high = glm::max(sky.horizon, sky.top) + 0.03f;
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_GE(seen[c], low[c]) << "channel " << c;
        EXPECT_LE(seen[c], high[c]) << "channel " << c;
    }
}

TEST_F(ShowcaseScreenshotTest, BoxesAndTheBallShowTheirMaterialColours)
{
    for (const char* name : {"Red Box", "Yellow Box", "Blue Box", "Purple Box", "Ball"})
    {
        SCOPED_TRACE(name);
        ExpectShadedColour(Median(ScreenOf(PositionOf(name))), MaterialOf(name));
    }
}

TEST_F(ShowcaseScreenshotTest, TheRoadAndTheGrassShowTheirColours)
{
    struct Sample
    {
        const char* object;
        glm::vec3 point;
    };
    for (const Sample& sample : {Sample{"Road", {0.0f, 0.0f, -3.0f}}, Sample{"Floor", {4.0f, 0.0f, 14.0f}}})
    {
        SCOPED_TRACE(sample.object);
        ExpectShadedColour(Median(ScreenOf(sample.point)), MaterialOf(sample.object));
    }
}

// The sunlight through a point inside the red box, near its side away from the light's shadow side,
// reaches the road beside the box: that spot is in the box's shadow, a spot further along is lit.
TEST_F(ShowcaseScreenshotTest, TheRedBoxCastsAShadowOnTheRoad)
{
    const glm::mat4 box = Object("Red Box").transform()->localToWorldMatrix();
    const glm::vec3 inside = glm::vec3(box * glm::vec4(0.4f, 0.2f, 0.0f, 1.0f));
    const glm::vec3 shadowed = ShadowOnGround(inside);
    const glm::vec3 lit{0.7f, 0.0f, shadowed.z};
    const glm::vec3 inShadow = Median(ScreenOf(shadowed));
    const glm::vec3 inSun = Median(ScreenOf(lit));
    ExpectShadedColour(inSun, MaterialOf("Road"));
    EXPECT_LT(Brightness(inShadow), 0.85f * Brightness(inSun));
    EXPECT_GT(Brightness(inShadow), 0.3f * Brightness(inSun)) << "shadows are soft, not black";
}

TEST_F(ShowcaseScreenshotTest, TheTitleIsBrightTextWithADarkOutline)
{
    const rk::TextLabel& title = *Object("Title").GetComponent<rk::TextLabel>();
    ASSERT_EQ(title.text, "Relay Kick");
    const glm::vec2 anchor = title.AnchorPixel(m_Viewport, nullptr).value();
    const glm::ivec2 half{static_cast<int>(m_Viewport.x * 0.45f), static_cast<int>(title.fontSize * 0.6f)};
    const int white = Count(anchor, half,
                            [](const glm::vec3& c) {
                                return std::min({c.r, c.g, c.b}) > 0.92f;
                            });
    const int dark = Count(anchor, half, [](const glm::vec3& c) { return std::max({c.r, c.g, c.b}) < 0.4f; });
    EXPECT_GT(white, 1500) << "white glyph fill";
    EXPECT_GT(dark, 800) << "dark outline";
    const int whiteAbove = Count(anchor + glm::vec2(0.0f, title.fontSize * 1.2f), {half.x, 6},
                                 [](const glm::vec3& c) {
                                     return std::min({c.r, c.g, c.b}) > 0.92f;
                                 });
    EXPECT_EQ(whiteAbove, 0) << "no text above the label's line";
}

TEST_F(ShowcaseScreenshotTest, TheAimLineIsDrawnOverTheRoad)
{
    const rk::LineRenderer& line = *Object("Aim Line").GetComponent<rk::LineRenderer>();
    ASSERT_GE(line.positionCount(), 2);
    const glm::vec3 middle = (line.GetPosition(0) + line.GetPosition(1)) * 0.5f;
    const glm::vec3 seen = Median(ScreenOf(middle), 1);
    EXPECT_GT(std::min({seen.r, seen.g, seen.b}), 0.9f) << "a white ribbon";
}

// Confetti runs from the effect's yellow to its pink: full red, green and blue below it.
TEST_F(ShowcaseScreenshotTest, TheConfettiIsVisibleAboveTheEmitter)
{
    const rk::ParticleSettings& settings = Object("Confetti").GetComponent<rk::ParticleSystem>()->settings();
    ASSERT_TRUE(settings.looping);
    ASSERT_GT(settings.rate, 0.0f);
    const glm::vec2 above = ScreenOf(PositionOf("Confetti") + glm::vec3(0.0f, 1.5f, 0.0f));
    const int confetti =
        Count(above, {60, 60},
              [](const glm::vec3& c)
              { return c.r > 0.9f && c.g < 0.88f && c.b < 0.66f && c.r - std::min(c.g, c.b) > 0.35f; });
    EXPECT_GT(confetti, 300);
}

} // namespace
