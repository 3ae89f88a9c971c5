#include "engine/render/FontAtlasFile.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using rk::Font;
using rk::FontAtlasFile;

// Small bakes keep the suite quick; what is kept does not depend on the size.
constexpr float kSize = 16.0f;

// The font baked without a cache, once for the suite.
const Font& Reference()
{
    static const std::shared_ptr<Font> font = Font::Load(Font::kDefaultPath, kSize);
    return *font;
}

// A fresh cache folder per test, removed afterwards.
class FontAtlasFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Font::kDefaultPath))
            GTEST_SKIP() << "the UI font " << Font::kDefaultPath << " is not installed";
        m_Folder = std::filesystem::temp_directory_path() /
                   ("rk-font-cache-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::shared_ptr<Font> LoadCached(float bakeSize = kSize) const
    {
        return Font::Load(Font::kDefaultPath, bakeSize, m_Folder);
    }

    // The one atlas file of the folder.
    std::filesystem::path OnlyFile() const
    {
        std::filesystem::path found;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
        {
            found = entry.path();
            ++count;
        }
        EXPECT_EQ(count, 1);
        return found;
    }

    std::filesystem::path m_Folder;
};

// Everything text drawing reads from a font.
void ExpectSameBake(const Font& actual, const Font& expected)
{
    EXPECT_EQ(actual.AtlasWidth(), expected.AtlasWidth());
    EXPECT_EQ(actual.AtlasHeight(), expected.AtlasHeight());
    EXPECT_TRUE(actual.Atlas() == expected.Atlas());
    EXPECT_EQ(actual.DistanceScale(), expected.DistanceScale());
    EXPECT_EQ(actual.Ascent(30.0f), expected.Ascent(30.0f));
    EXPECT_EQ(actual.Descent(30.0f), expected.Descent(30.0f));
    for (const char32_t c : {U'A', U'g', U'?', U'0', U'\u00e9', U' '})
    {
        const Font::Glyph& a = actual.GlyphFor(c);
        const Font::Glyph& b = expected.GlyphFor(c);
        EXPECT_EQ(a.uvMin, b.uvMin);
        EXPECT_EQ(a.uvMax, b.uvMax);
        EXPECT_EQ(a.offset, b.offset);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.advance, b.advance);
    }
    EXPECT_EQ(actual.Measure("Level 12 - Tap to kick!", 40.0f),
              expected.Measure("Level 12 - Tap to kick!", 40.0f));
}

TEST_F(FontAtlasFileTest, TheFirstLoadLeavesTheBakeAndTheNextReadsItBackUnchanged)
{
    const auto first = LoadCached();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(std::filesystem::exists(FontAtlasFile::PathFor(m_Folder, *first)));
    ExpectSameBake(*first, Reference());

    const auto second = LoadCached();
    ASSERT_NE(second, nullptr);
    ExpectSameBake(*second, Reference());
}

TEST_F(FontAtlasFileTest, EachBakeSizeHasItsOwnFile)
{
    const auto large = LoadCached(kSize);
    const auto small = LoadCached(kSize / 2.0f);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(FontAtlasFile::PathFor(m_Folder, *large), FontAtlasFile::PathFor(m_Folder, *small));
    ExpectSameBake(*LoadCached(kSize), Reference());
}

// The bytes of `file`.
std::vector<char> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first `size` bytes.
std::vector<char> Cut(std::vector<char> bytes, std::size_t size)
{
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// Files a crash, another version or a full disk could leave behind: each is ignored and baked over.
struct DamagedFile
{
    const char* name;
    // Rewrites the good file's bytes.
    std::vector<char> (*damage)(std::vector<char> bytes);
};

class DamagedFontAtlasFileTest : public FontAtlasFileTest, public ::testing::WithParamInterface<DamagedFile>
{
};

TEST_P(DamagedFontAtlasFileTest, IsBakedOverAndTheFontStaysRight)
{
    ASSERT_NE(LoadCached(), nullptr);
    const std::filesystem::path file = OnlyFile();
    const std::vector<char> good = ReadBytes(file);
    const std::vector<char> damaged = GetParam().damage(good);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(damaged.data(), static_cast<std::streamsize>(damaged.size()));

    const auto reloaded = LoadCached();
    ASSERT_NE(reloaded, nullptr);
    ExpectSameBake(*reloaded, Reference());
    EXPECT_TRUE(ReadBytes(file) == good);
}

// Sets the byte at `at` to `value`: the damaged file keeps its length.
std::vector<char> Overwrite(std::vector<char> bytes, std::size_t at, char value)
{
    if (at < bytes.size())
        bytes[at] = value;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFontAtlasFileTest,
    ::testing::Values(
        DamagedFile{"Empty", [](std::vector<char>) { return std::vector<char>(); }},
        // Sizes and bytes are read before `b` is moved: the order of a call's arguments is unspecified.
        DamagedFile{"CutInTheAtlas",
                    [](std::vector<char> b)
                    {
                        const std::size_t half = b.size() / 2;
                        return Cut(std::move(b), half);
                    }},
        DamagedFile{"CutInTheHeader", [](std::vector<char> b) { return Cut(std::move(b), 6); }},
        DamagedFile{"OtherMagic", [](std::vector<char> b) { return Overwrite(std::move(b), 0, 'X'); }},
        DamagedFile{"OtherFormat",
                    [](std::vector<char> b)
                    {
                        const char otherFormat = static_cast<char>(b[4] + 1);
                        return Overwrite(std::move(b), 4, otherFormat);
                    }},
        // The atlas width follows the 24-byte header: its top byte makes it far too wide.
        DamagedFile{"HugeAtlasSize",
                    [](std::vector<char> b) { return Overwrite(std::move(b), 27, '\x7f'); }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(FontAtlasFileTest, AFolderThatCannotBeWrittenStillGivesAFont)
{
    std::filesystem::create_directories(m_Folder.parent_path());
    // A plain file where the folder should be: nothing can be created under it.
    std::ofstream(m_Folder) << "not a folder";
    const auto font = LoadCached();
    ASSERT_NE(font, nullptr);
    ExpectSameBake(*font, Reference());
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Folder));
}

} // namespace
