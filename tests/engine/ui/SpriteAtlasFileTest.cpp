// The painted sprite atlas kept in a cache folder: read back unchanged by the build that wrote it, and
// painted over when the file is damaged or another build wrote it.

#include "engine/ui/SpriteAtlasFile.h"
#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

namespace ui_test
{
namespace
{

// Not zero, because zero stands for "no key": Write refuses it and Read finds nothing for it. The
// tests use kKey + 1 as the key of another build.
constexpr std::uint64_t kKey = 0x1234abcd5678ef01ull;
// Not square, so that a width read as a height shows.
constexpr glm::ivec2 kSize{8, 5};

// Each test works in a folder of its own and leaves UiSprites with no folder to keep its atlas in.
class SpriteAtlasFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("rk-sprite-atlas-" + std::to_string(getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left. The folder is not created
        // again here, so Write has to create it itself.
        std::filesystem::remove_all(m_Folder);
    }

    void TearDown() override
    {
        // The folder and key are static state of UiSprites that outlives the test. Without this
        // reset, sprites made by a later test would still use this test's folder.
        rk::UiSprites::KeepPaintedIn({}, 0);
        std::filesystem::remove_all(m_Folder);
    }

    static rk::Image Pattern()
    {
        rk::Image image(kSize.x, kSize.y);
        // No two pixels are alike, so a shifted or reordered read shows. Pixel (3, 2) has i = 19
        // and holds (19, 236, 57, 147); the last i is 39, which keeps each channel within a byte.
        for (int i = 0; i < kSize.x * kSize.y; ++i)
            image.SetPixel(i % kSize.x, i / kSize.x, glm::u8vec4(i, 255 - i, i * 3, 128 + i));
        return image;
    }

    std::filesystem::path File() const { return rk::SpriteAtlasFile::PathIn(m_Folder); }

    std::string FileBytes() const
    {
        // A file that cannot be opened gives an empty string, as the iterator is at its end at
        // once.
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void ReplaceFile(const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the next Read.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path m_Folder;
};

TEST_F(SpriteAtlasFileTest, AWrittenAtlasReadsBackUnchanged)
{
    EXPECT_FALSE(rk::SpriteAtlasFile::Read(m_Folder, kKey, kSize).has_value()) << "nothing kept yet";
    ASSERT_TRUE(rk::SpriteAtlasFile::Write(m_Folder, kKey, Pattern()));
    const std::optional<rk::Image> read = rk::SpriteAtlasFile::Read(m_Folder, kKey, kSize);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Bytes(), Pattern().Bytes());
}

// One way for Read to be refused. `change` makes the file's bytes from well-formed ones, while
// `key` and `size` are what Read is asked for; their defaults match the written file, so a case
// breaks just the thing it names.
struct UnreadableCase
{
    const char* what;
    std::function<std::string(const std::string& written)> change;
    std::uint64_t key = kKey;
    glm::ivec2 size = kSize;
};

TEST_F(SpriteAtlasFileTest, AFileThatDoesNotFitIsNotRead)
{
    ASSERT_TRUE(rk::SpriteAtlasFile::Write(m_Folder, kKey, Pattern()));
    // Taken once, so that each case starts from the good bytes and not from the damage of the case
    // before.
    const std::string written = FileBytes();
    const auto same = [](const std::string& bytes) { return bytes; };
    // The swapped size still asks for 40 pixels, so the file's length cannot give it away and the
    // stored width and height must be compared. The last two cases overwrite bytes 0 to 3 and
    // bytes 4 to 7 of the header.
    const std::vector<UnreadableCase> cases = {
        {"another build's key", same, kKey + 1},
        {"no key", same, 0},
        {"another height", same, kKey, {kSize.x, kSize.y * 2}},
        {"another width", same, kKey, {kSize.x * 2, kSize.y}},
        {"width and height swapped", same, kKey, {kSize.y, kSize.x}},
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in the header", [](const std::string& b) { return b.substr(0, 10); }},
        {"cut in the pixels", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
        {"bytes after the pixels", [](const std::string& b) { return b + "x"; }},
        {"other magic", [](const std::string& b) { return "XXXX" + b.substr(4); }},
        {"other format",
         [](const std::string& b) { return b.substr(0, 4) + std::string(4, '\x7f') + b.substr(8); }},
    };
    for (const UnreadableCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplaceFile(c.change(written));
        EXPECT_FALSE(rk::SpriteAtlasFile::Read(m_Folder, c.key, c.size).has_value());
    }
}

TEST_F(SpriteAtlasFileTest, NothingIsWrittenWithoutAKeyOrIntoAFile)
{
    EXPECT_FALSE(rk::SpriteAtlasFile::Write(m_Folder, 0, Pattern()));
    EXPECT_FALSE(std::filesystem::exists(File()));
    std::filesystem::create_directories(m_Folder);
    std::ofstream(m_Folder / "plain-file") << "not a folder";
    // A path below a regular file can be neither created nor opened, whatever rights the user
    // running the tests has.
    EXPECT_FALSE(rk::SpriteAtlasFile::Write(m_Folder / "plain-file", kKey, Pattern()));
}

TEST_F(SpriteAtlasFileTest, TheRunningProgramHasOneSteadyKey)
{
    // Zero would switch the keeping off, and a key that changed between calls would never match
    // the file written under it.
    const std::uint64_t key = rk::SpriteAtlasFile::ProgramKey();
    EXPECT_NE(key, 0u);
    EXPECT_EQ(rk::SpriteAtlasFile::ProgramKey(), key);
}

TEST_F(SpriteAtlasFileTest, SpritesArePaintedOnceAndThenReadBackTheSame)
{
    // Painted while no folder is set, as the reference for the comparisons below.
    const rk::Image painted = rk::UiSprites().Atlas();

    // From here on each new UiSprites object stands for one start of the program.
    rk::UiSprites::KeepPaintedIn(m_Folder, kKey);
    EXPECT_EQ(rk::UiSprites().Atlas().Bytes(), painted.Bytes()) << "first start paints";
    ASSERT_TRUE(std::filesystem::exists(File())) << "and keeps the atlas";
    EXPECT_EQ(rk::UiSprites().Atlas().Bytes(), painted.Bytes()) << "the next start reads it";

    // A file that reads as an atlas of this build is taken as it is: that is what makes the read the next
    // start's only work.
    rk::Image marked = painted;
    marked.SetPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(rk::SpriteAtlasFile::Write(m_Folder, kKey, marked));
    EXPECT_EQ(rk::UiSprites().Atlas().Pixel(0, 0), glm::u8vec4(1, 2, 3, 4));

    // Another build paints its own sprites and keeps them under its key.
    rk::UiSprites::KeepPaintedIn(m_Folder, kKey + 1);
    // The stored key does not match the new one, so the marked file is passed over; equal bytes
    // show that the mark is gone.
    EXPECT_EQ(rk::UiSprites().Atlas().Bytes(), painted.Bytes());
    const glm::ivec2 atlasSize(painted.Width(), painted.Height());
    EXPECT_TRUE(rk::SpriteAtlasFile::Read(m_Folder, kKey + 1, atlasSize).has_value());
    // The path depends on the folder alone, so the second build's atlas has replaced the first
    // one's.
    EXPECT_FALSE(rk::SpriteAtlasFile::Read(m_Folder, kKey, atlasSize).has_value());
}

TEST_F(SpriteAtlasFileTest, WithoutABuildKeyNothingIsKept)
{
    rk::UiSprites::KeepPaintedIn(m_Folder, 0);
    EXPECT_EQ(rk::UiSprites().Atlas().Bytes(), rk::UiSprites::Instance().Atlas().Bytes());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SpriteAtlasFileTest, AnUnwritableFolderStillGivesTheSprites)
{
    std::filesystem::create_directories(m_Folder);
    std::ofstream(m_Folder / "plain-file") << "not a folder";
    // Reading finds nothing and writing fails, and neither may keep the sprites from being
    // painted.
    rk::UiSprites::KeepPaintedIn(m_Folder / "plain-file", kKey);
    EXPECT_EQ(rk::UiSprites().Atlas().Bytes(), rk::UiSprites::Instance().Atlas().Bytes());
}

} // namespace
} // namespace ui_test
