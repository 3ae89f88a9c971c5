/*
 * Checks the painted sprite atlas through its pixels and through the rectangles that UiSprites
 * reports for it. Most tests take the shared instance, turn a sprite's uv rectangle, given as
 * fractions of the atlas with the top left corner first, back into pixels, and look at what is
 * drawn there or around it. Summarise does this for the tests that judge a cell as a whole. One
 * test instead runs a world with a recording renderer, to see which image the UI uploads and how
 * often.
 */
#include "engine/ui/UiSprites.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace ui_test
{
namespace
{

// The complete list of sprites: its length is compared with All(), so a sprite added to the atlas
// has to be added here too.
const char* const kNames[] = {"Panel",   "Button",   "Circle",      "Ring",         "Coin",    "Star",
                              "Finger",  "Logo",     "VibrationOn", "VibrationOff", "MusicOn", "MusicOff",
                              "SoundOn", "SoundOff", "Settings",    "Close",        "Play",    "Rays",
                              "Knob",    "Track",    "StarOutline"};

// What a sprite cell holds: covered pixels and how colourful the covered pixels are.
struct CellSummary
{
    int covered = 0;
    float maxSaturation = 0.0f;
    glm::vec3 meanColour{0.0f};
};

// Counts the pixels of a uv rectangle that are at least half opaque and collects their colour,
// each channel scaled to 0 to 1. The right and bottom edges are exclusive.
CellSummary Summarise(const rk::Image& atlas, const glm::vec4& uv)
{
    CellSummary summary;
    // Adding a half before the cast rounds to the nearest pixel. A product that comes out as
    // 255.9999 would otherwise be cut to 255 and take in a column of the neighbouring gap.
    const int x0 = static_cast<int>(uv.x * atlas.Width() + 0.5f);
    const int y0 = static_cast<int>(uv.y * atlas.Height() + 0.5f);
    const int x1 = static_cast<int>(uv.z * atlas.Width() + 0.5f);
    const int y1 = static_cast<int>(uv.w * atlas.Height() + 0.5f);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const glm::vec4 p = glm::vec4(atlas.Pixel(x, y)) / 255.0f;
            // Leaves out the faint pixels of smoothed edges: alpha 127 is 0.498 and is skipped,
            // alpha 128 is 0.502 and counts.
            if (p.a < 0.5f)
                continue;
            ++summary.covered;
            const glm::vec3 rgb(p);
            const float high = glm::max(rgb.r, glm::max(rgb.g, rgb.b));
            const float low = glm::min(rgb.r, glm::min(rgb.g, rgb.b));
            // The spread between the strongest and weakest channel, not divided by the strongest.
            // A grey gives 0 at any brightness, and (1.0, 0.8, 0.2) gives 0.8.
            summary.maxSaturation = glm::max(summary.maxSaturation, high - low);
            summary.meanColour += rgb;
        }
    }
    // An empty cell keeps a mean of zero instead of dividing by zero.
    if (summary.covered > 0)
        summary.meanColour /= static_cast<float>(summary.covered);
    return summary;
}

// A renderer that keeps where the images it was handed lay, and how big they were.
class ImageRecordingRenderer : public rk::IRenderer
{
public:
    explicit ImageRecordingRenderer(bool readsImages) : m_ReadsImages(readsImages) {}

    void Render(const rk::RenderQueue&, const glm::ivec2&) override {}
    rk::TextureId CreateTexture(const rk::Image& image) override
    {
        // The address is kept for comparison and never followed, since the image may be gone after
        // the call; that is why the width is copied now.
        handed.push_back({&image, image.Width()});
        // The size is already 1 at the first call, so the ids start just above kFontTexture and
        // differ from each other.
        return rk::kFontTexture + static_cast<rk::TextureId>(handed.size());
    }
    void DestroyTexture(rk::TextureId) override {}
    std::optional<rk::Image> ReadPixels() const override { return std::nullopt; }
    const rk::FrameStats& LastFrameStats() const override { return m_Stats; }
    bool ReadsImages() const override { return m_ReadsImages; }

    // Each image handed to CreateTexture, and its width then.
    std::vector<std::pair<const rk::Image*, int>> handed;

private:
    bool m_ReadsImages;
    rk::FrameStats m_Stats;
};

// The UI uploads the process's atlas itself, not a copy of its 4 MiB, and only to a renderer that reads it.
TEST(UiSprites, TheAtlasIsHandedToTheRendererWithoutACopy)
{
    for (const bool readsImages : {true, false})
    {
        rk::World world;
        auto recorder = std::make_unique<ImageRecordingRenderer>(readsImages);
        // Taken before the pointer is moved into the render system. The object stays where it is,
        // so the reference holds as long as the world does.
        ImageRecordingRenderer& renderer = *recorder;
        world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::move(recorder), nullptr));
        rk::UiSystem::Of(world);
        world.RunFrame(1.0f / 60.0f);
        // A second frame shows that the upload is not repeated.
        world.RunFrame(1.0f / 60.0f);
        // An ASSERT, because the checks below index the first entry.
        ASSERT_EQ(renderer.handed.size(), 1u) << "one upload for the run";
        if (readsImages)
            EXPECT_EQ(renderer.handed[0].first, &rk::UiSprites::Instance().Atlas());
        else
            EXPECT_EQ(renderer.handed[0].second, 0) << "an empty image";
    }
}

TEST(UiSprites, EveryNamedSpriteHasItsOwnCellInsideTheAtlas)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    std::set<std::pair<float, float>> origins;
    for (const char* name : kNames)
    {
        const rk::UiSprites::Sprite* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        // The insertion fails when an earlier sprite already has this origin, which would mean two
        // names sharing one cell.
        EXPECT_TRUE(origins.insert({sprite->uv.x, sprite->uv.y}).second) << name;
        EXPECT_GE(sprite->uv.x, 0.0f);
        EXPECT_LE(sprite->uv.w, 1.0f);
        // The cell is square in pixels but not in uv: its width is divided by the atlas width and
        // its height by the atlas height.
        EXPECT_NEAR(sprite->uv.z - sprite->uv.x,
                    static_cast<float>(rk::UiSprites::kCellSize) / rk::UiSprites::kAtlasWidth, 1e-6f);
        EXPECT_NEAR(sprite->uv.w - sprite->uv.y,
                    static_cast<float>(rk::UiSprites::kCellSize) / sprites.AtlasHeight(), 1e-6f);
    }
    EXPECT_EQ(sprites.Find("Nope"), nullptr);
    // All the listed names were found at different places, so equal counts mean that the atlas has
    // no sprite missing from the list.
    EXPECT_EQ(sprites.All().size(), std::size(kNames));
}

// Every row of the atlas is uploaded and kept: it holds its cells and the gaps that keep them apart, and
// no empty rows below them.
TEST(UiSprites, TheAtlasIsAsHighAsItsRowsOfCells)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    const rk::Image& atlas = sprites.Atlas();
    EXPECT_EQ(atlas.Width(), rk::UiSprites::kAtlasWidth);
    EXPECT_EQ(atlas.Height(), sprites.AtlasHeight());
    // The white block is not among the sprites, so its bottom edge is the starting value.
    float lowest = sprites.WhiteUv().w;
    for (const rk::UiSprites::Sprite& sprite : sprites.All())
        lowest = std::max(lowest, sprite.uv.w);
    // The bottom of the atlas is at 1 in uv. In an atlas 1000 pixels high, a lowest edge at 0.992
    // would leave 8 rows below it.
    const float gapBelow = (1.0f - lowest) * static_cast<float>(atlas.Height());
    EXPECT_NEAR(gapBelow, static_cast<float>(rk::UiSprites::kCellGap), 1e-3f) << "the last row's cells";
}

TEST(UiSprites, EverySpriteIsDrawnAndLeavesAMarginForFiltering)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    const rk::Image& atlas = sprites.Atlas();
    for (const rk::UiSprites::Sprite& sprite : sprites.All())
    {
        const CellSummary summary = Summarise(atlas, sprite.uv);
        // A floor that catches a cell left empty or nearly so, not a measure of the shape.
        EXPECT_GT(summary.covered, 300) << sprite.name;
        const int x0 = static_cast<int>(sprite.uv.x * atlas.Width() + 0.5f);
        const int y0 = static_cast<int>(sprite.uv.y * atlas.Height() + 0.5f);
        // Walks the cell's top row and its left column, which must be fully transparent.
        for (int i = 0; i < rk::UiSprites::kCellSize; ++i)
        {
            EXPECT_EQ(atlas.Pixel(x0 + i, y0).a, 0) << sprite.name;
            EXPECT_EQ(atlas.Pixel(x0, y0 + i).a, 0) << sprite.name;
        }
    }
}

// Bilinear filtering at a sampled edge reads half a texel past it, a texel of the n-th mipmap covers 2^n
// atlas pixels: up to the third mipmap, eight pixels around a sprite's rectangle must hold nothing drawn.
TEST(UiSprites, NoSampledRectangleReachesANeighboursDrawing)
{
    constexpr int kReach = 8;
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    const rk::Image& atlas = sprites.Atlas();
    for (const rk::UiSprites::Sprite& sprite : sprites.All())
    {
        const glm::vec2 size(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
        const glm::ivec2 min(glm::round(glm::vec2(sprite.uv.x, sprite.uv.y) * size));
        const glm::ivec2 max(glm::round(glm::vec2(sprite.uv.z, sprite.uv.w) * size));
        int drawn = 0;
        // The loops run over the rectangle widened by kReach on each side, and so also over
        // positions outside the atlas for cells near its border.
        for (int y = min.y - kReach; y < max.y + kReach; ++y)
        {
            for (int x = min.x - kReach; x < max.x + kReach; ++x)
            {
                // The sprite's own pixels do not count, and `max` is the first pixel past the
                // rectangle.
                const bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
                const bool inAtlas = x >= 0 && y >= 0 && x < atlas.Width() && y < atlas.Height();
                // The bounds are tested before the pixel is read, so a position outside the atlas
                // is never looked up.
                if (!inside && inAtlas && atlas.Pixel(x, y).a != 0)
                    ++drawn;
            }
        }
        EXPECT_EQ(drawn, 0) << sprite.name << ": drawn pixels within " << kReach << " of its rectangle";
    }
}

// A tint can give a grey sprite any hue, but would mix with a colour painted into it. Finger is
// held to neither rule.
TEST(UiSprites, TintableSpritesAreGreyscaleAndTheCoinAndLogoCarryColour)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    for (const rk::UiSprites::Sprite& sprite : sprites.All())
    {
        const CellSummary summary = Summarise(sprites.Atlas(), sprite.uv);
        if (sprite.name == "Coin")
        {
            // Gold: strong red and green, little blue.
            EXPECT_GT(summary.meanColour.r, 0.85f);
            EXPECT_GT(summary.meanColour.g, 0.55f);
            EXPECT_LT(summary.meanColour.b, 0.4f);
        }
        else if (sprite.name == "Logo")
        {
            // A maximum over the cell, so one strongly coloured pixel is enough; the logo may be
            // grey or white elsewhere.
            EXPECT_GT(summary.maxSaturation, 0.5f);
        }
        else if (sprite.name != "Finger")
        {
            // Leaves room for rounding: channels 12 steps of 255 apart give 0.047 and pass, 13
            // steps give 0.051 and fail.
            EXPECT_LT(summary.maxSaturation, 0.05f) << sprite.name;
        }
    }
}

// The loop uses ASSERT_EQ, so the test ends at the first wrong texel and does not report each one
// of the block.
TEST(UiSprites, TheWhiteBlockIsOpaqueWhiteWhereverItIsSampled)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    const glm::vec4 uv = sprites.WhiteUv();
    const rk::Image& atlas = sprites.Atlas();
    // Four texels around the sampled area too, for bilinear filtering and the first mipmaps.
    for (int y = static_cast<int>(uv.y * atlas.Height()) - 4; y < static_cast<int>(uv.w * atlas.Height()) + 4;
         ++y)
        for (int x = static_cast<int>(uv.x * atlas.Width()) - 4;
             x < static_cast<int>(uv.z * atlas.Width()) + 4; ++x)
            ASSERT_EQ(atlas.Pixel(x, y), glm::u8vec4(255, 255, 255, 255)) << x << "," << y;
}

TEST(UiSprites, OffIconsDifferFromTheirOnIcons)
{
    const rk::UiSprites& sprites = rk::UiSprites::Instance();
    // The list holds plain character pointers. Taking each as a std::string is what lets the
    // suffixes be added with a plus.
    for (const std::string base : {"Vibration", "Music", "Sound"})
    {
        // Find gives null for an unknown name and the result is used unchecked, so the bases must
        // keep matching names in kNames.
        const CellSummary on = Summarise(sprites.Atlas(), sprites.Find(base + "On")->uv);
        const CellSummary off = Summarise(sprites.Atlas(), sprites.Find(base + "Off")->uv);
        // Compares the number of covered pixels, not their places: two different drawings of equal
        // area would fail here.
        EXPECT_NE(on.covered, off.covered) << base;
    }
}

} // namespace
} // namespace ui_test
