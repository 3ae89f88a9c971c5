/*
 * Tests the decoder on a clip written afresh for each test, then what the encoder refuses. The
 * good clip is read to its end and checked for order, times and size. The bad files are mostly cut
 * from that clip's bytes, and they may either be refused or end early.
 */
#include "TestClip.h"

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoEncoder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace video_test
{
namespace
{

// At ten pictures per second the clip lasts 1.2 seconds. Twelve is also few enough for every
// picture to have its own colour.
constexpr int kPictures = 12;

class VideoDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteClip(clipPath, kPictures); }

    // Declared before clipPath, which is built from it.
    TempFolder folder;
    std::string clipPath = folder.File("clip.mp4");
};

TEST_F(VideoDecoderTest, GivesEveryPictureInOrderAtItsTime)
{
    auto decoder = rk::VideoDecoder::Open(clipPath);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Width(), kClipWidth);
    EXPECT_EQ(decoder->Height(), kClipHeight);
    EXPECT_NEAR(decoder->Duration(), static_cast<double>(kPictures) / kClipRate, 1e-6);
    for (int index = 0; index < kPictures; ++index)
    {
        std::optional<rk::VideoFrame> frame = decoder->Next();
        ASSERT_TRUE(frame) << "picture " << index;
        EXPECT_EQ(IndexOf(frame->image, kPictures), index);
        // Time is counted from the index, so picture 7 is due at 0.7 seconds.
        EXPECT_NEAR(frame->time, static_cast<double>(index) / kClipRate, 1e-6);
        EXPECT_EQ(frame->image.Width(), kClipWidth);
    }
    EXPECT_FALSE(decoder->Next());
    EXPECT_FALSE(decoder->Next()) << "the end stays the end";
}

TEST_F(VideoDecoderTest, RewindStartsAgainFromTheFirstPicture)
{
    auto decoder = rk::VideoDecoder::Open(clipPath);
    ASSERT_NE(decoder, nullptr);
    // Reads to the end first, so that Rewind has to undo the ended state as well as the position.
    while (decoder->Next())
    {
    }
    ASSERT_TRUE(decoder->Rewind());
    std::optional<rk::VideoFrame> first = decoder->Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(IndexOf(first->image, kPictures), 0);
    EXPECT_NEAR(first->time, 0.0, 1e-6);
}

// One way for a file to be bad. `content` is called only when `exists` is true, so the function
// given for a missing file never runs.
struct BadFile
{
    const char* name;
    // Whether the file is written at all.
    bool exists;
    // The file's content, made from the good clip's bytes.
    std::string (*content)(const std::string& good);
};

// Deriving from the fixture means SetUp has written the good clip before a test reads its bytes to
// damage them.
class VideoDecoderBadFileTest : public VideoDecoderTest, public ::testing::WithParamInterface<BadFile>
{
};

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_P(VideoDecoderBadFileTest, IsRefusedWithoutACrash)
{
    const std::string path = folder.File("bad.mp4");
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the decoder opens the file.
    if (GetParam().exists)
        std::ofstream(path, std::ios::binary) << GetParam().content(ReadAll(clipPath));
    auto decoder = rk::VideoDecoder::Open(path);
    if (decoder)
    {
        // A file whose header survived may still open; its damaged pictures must end the clip, not crash.
        int pictures = 0;
        // The cap ends the loop even if the decoder never does: it stops with 1000 counted, and
        // the check below then fails.
        while (decoder->Next() && pictures < 1000)
            ++pictures;
        EXPECT_LT(pictures, kPictures);
    }
}

// The halves meet without overlap: of 1001 bytes, firstHalf keeps the first 500 and lastHalf the
// other 501.
INSTANTIATE_TEST_SUITE_P(
    Files, VideoDecoderBadFileTest,
    ::testing::Values(
        BadFile{"missing", false, [](const std::string&) { return std::string(); }},
        BadFile{"empty", true, [](const std::string&) { return std::string(); }},
        BadFile{"text", true, [](const std::string&) { return std::string("not a video at all"); }},
        BadFile{"firstHalf", true, [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        BadFile{"lastHalf", true, [](const std::string& good) { return good.substr(good.size() / 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoEncoderTest, RefusesSizesTheCodecCannotTake)
{
    TempFolder folder;
    // Each call has one thing wrong: an odd width, a rate of zero, then a folder that does not
    // exist.
    EXPECT_EQ(rk::VideoEncoder::Create(folder.File("odd.mp4"), 63, 48, 10), nullptr);
    EXPECT_EQ(rk::VideoEncoder::Create(folder.File("zero.mp4"), 64, 48, 0), nullptr);
    EXPECT_EQ(rk::VideoEncoder::Create(folder.File("nofolder/x.mp4"), 64, 48, 10), nullptr);
}

TEST(VideoEncoderTest, RefusesAPictureOfAnotherSize)
{
    TempFolder folder;
    auto encoder = rk::VideoEncoder::Create(folder.File("clip.mp4"), 64, 48, 10);
    ASSERT_NE(encoder, nullptr);
    // A refused picture must not spoil the encoder: the next one, of the right size, is still
    // taken and the clip still finishes.
    EXPECT_FALSE(encoder->Add(rk::Image(32, 48)));
    EXPECT_TRUE(encoder->Add(rk::Image(64, 48)));
    EXPECT_TRUE(encoder->Finish());
    EXPECT_FALSE(encoder->Add(rk::Image(64, 48))) << "finished";
}

} // namespace
} // namespace video_test
