/*
 * Checks that the table of FFmpeg functions loads as a whole or not at all, and that its users
 * cope when it does not. The first tests load tables of their own, one intact and others with a
 * single library name replaced, and read the error text. The later ones point the shared table at
 * an absent avcodec for a scope and check that the player, the decoder and the encoder give up
 * with a log line naming the library.
 */
#include "TestClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/video/FfmpegLibrary.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/engine/platform/ScopedTableNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace video_test
{
namespace
{

using rk::FfmpegLibrary;
using ::testing::HasSubstr;

// Opening this name must fail on any machine. The expected errors and log lines are searched for
// the same text.
constexpr const char* kAbsent = "librk-never-installed.so.59";

// Some codec libraries FFmpeg pulls in allocate in their load-time constructors and never free; a table
// loaded by a test and then closed would unload them and turn that into leaks. The process's table keeps
// them loaded for the whole run, as in the game.
class KeepFfmpegLoaded : public ::testing::Environment
{
public:
    // GoogleTest runs this before the first test, and a fatal failure here keeps it from running
    // the tests at all, so missing libraries show as this one error.
    void SetUp() override
    {
        std::string error;
        ASSERT_NE(FfmpegLibrary::Shared().Get(error), nullptr) << error;
    }
};
// Registered during static initialisation, before the tests start. GoogleTest owns the environment
// and deletes it; the variable exists only so that the call is made.
[[maybe_unused]] const auto* const kKeepFfmpegLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepFfmpegLoaded);

TEST(FfmpegLibraryTest, TheLibrariesOpenedAreThoseOfTheHeadersCompiledAgainst)
{
    // The version macros are fixed when the test is compiled, so avcodec headers of major version
    // 60 would demand libavcodec.so.60 here.
    const FfmpegLibrary::Names names = FfmpegLibrary::BuiltNames();
    EXPECT_EQ(names.avutil, "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR));
    EXPECT_EQ(names.avcodec, "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
    EXPECT_EQ(names.avformat, "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR));
    EXPECT_EQ(names.swscale, "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR));
}

TEST(FfmpegLibraryTest, TheTableLoadsOnThisMachineAndItsFunctionsWork)
{
    // Starts non-empty, so the check after the load proves that success clears it.
    std::string error = "not cleared";
    const std::unique_ptr<FfmpegLibrary> ffmpeg = FfmpegLibrary::Load(FfmpegLibrary::BuiltNames(), error);
    ASSERT_NE(ffmpeg, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_NE(ffmpeg->avcodec_find_encoder(AV_CODEC_ID_MPEG4), nullptr);
    AVFrame* frame = ffmpeg->av_frame_alloc();
    ASSERT_NE(frame, nullptr);
    // av_frame_free takes the pointer's address and sets it to null, so the check below shows the
    // call really reached FFmpeg.
    ffmpeg->av_frame_free(&frame);
    EXPECT_EQ(frame, nullptr);
    EXPECT_THAT(ffmpeg->ErrorText(AVERROR(ENOENT)), HasSubstr("No such file"));
}

// Which library of the four is replaced, and by what, and what the error must say.
struct BrokenTable
{
    const char* label;
    // A pointer to a member picks the name to overwrite, which lets one test body serve all four
    // libraries.
    std::string FfmpegLibrary::Names::*slot;
    std::string replacement;
    // Only a part of the message, so the wording around it may change.
    std::string said;
};

class FfmpegLibraryBrokenTest : public ::testing::TestWithParam<BrokenTable>
{
};

TEST_P(FfmpegLibraryBrokenTest, FailsAsAWholeNamingWhatIsMissing)
{
    FfmpegLibrary::Names names = FfmpegLibrary::BuiltNames();
    // The other three names stay loadable, so a null result shows that one bad library is enough
    // to refuse the table.
    names.*GetParam().slot = GetParam().replacement;
    std::string error;
    EXPECT_EQ(FfmpegLibrary::Load(names, error), nullptr);
    EXPECT_THAT(error, HasSubstr(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, FfmpegLibraryBrokenTest,
    ::testing::Values(
        BrokenTable{"AvutilAbsent", &FfmpegLibrary::Names::avutil, kAbsent,
                    "cannot open " + std::string(kAbsent)},
        BrokenTable{"AvcodecAbsent", &FfmpegLibrary::Names::avcodec, kAbsent,
                    "cannot open " + std::string(kAbsent)},
        BrokenTable{"AvformatAbsent", &FfmpegLibrary::Names::avformat, kAbsent,
                    "cannot open " + std::string(kAbsent)},
        BrokenTable{"SwscaleAbsent", &FfmpegLibrary::Names::swscale, kAbsent,
                    "cannot open " + std::string(kAbsent)},
        // A real library in the wrong place lacks the functions asked of it.
        BrokenTable{"AvcodecFunctionsMissing", &FfmpegLibrary::Names::avcodec, "libm.so.6",
                    "libm.so.6 lacks av_packet_alloc, av_packet_free"},
        BrokenTable{"SwscaleFunctionsMissing", &FfmpegLibrary::Names::swscale, "libm.so.6",
                    "libm.so.6 lacks sws_getContext, sws_getCachedContext, sws_scale, sws_freeContext"}),
    [](const auto& info) { return std::string(info.param.label); });

// The process's table pointed at an avcodec that is not installed.
FfmpegLibrary::Names WithoutAvcodec()
{
    FfmpegLibrary::Names names = FfmpegLibrary::BuiltNames();
    names.avcodec = kAbsent;
    return names;
}

int LinesNaming(const rk::test::LogCapture& log, const std::string& text)
{
    // Counts lines, not occurrences: a line holding the text twice still adds one.
    const std::vector<std::string> lines = log.Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; }));
}

class MissingFfmpegTest : public ::testing::Test
{
protected:
    // Must stay above clipPath, whose initialiser calls it; members are initialised in the order
    // they are declared.
    TempFolder folder;
    std::string clipPath = folder.File("clip.mp4");
};

TEST_F(MissingFfmpegTest, APlayerStaysUnpreparedWithOneLineNamingTheLibrary)
{
    // The clip is written while the libraries can still be loaded, as no encoder can be made
    // inside the scope below.
    WriteClip(clipPath, 3);
    rk::World world;
    rk::GameObject* screen = world.CreateGameObject("Screen");
    // Kept inactive until the player has its settings, so that enabling it does not start a player
    // without a source.
    screen->SetActive(false);
    rk::VideoPlayer* player = screen->AddComponent<rk::VideoPlayer>();
    player->playOnAwake = false;
    player->url = "file://" + clipPath;
    screen->SetActive(true);
    {
        // The replaced names and the log capture last until the closing brace; the Play after it
        // runs with the usual names again.
        rk::test::ScopedTableNames missing(FfmpegLibrary::Shared(), WithoutAvcodec());
        rk::test::LogCapture log;
        player->Play();
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->CurrentPicture(), nullptr);
        world.RunFrame(0.1f);
        // The two checks together allow one line in total, although both Play and the frame after
        // it had the chance to report the failure.
        EXPECT_EQ(LinesNaming(log, kAbsent), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The same clip plays once the libraries are there again.
    player->Play();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_NE(player->CurrentPicture(), nullptr);
}

TEST_F(MissingFfmpegTest, NeitherDecoderNorEncoderIsMadeAndTheFileIsLeftAlone)
{
    WriteClip(clipPath, 2);
    const std::string written = folder.File("written.mp4");
    rk::test::ScopedTableNames missing(FfmpegLibrary::Shared(), WithoutAvcodec());
    rk::test::LogCapture log;
    EXPECT_EQ(rk::VideoDecoder::Open(clipPath), nullptr);
    EXPECT_EQ(rk::VideoEncoder::Create(written, kClipWidth, kClipHeight, kClipRate), nullptr);
    // The encoder has to fail before it creates its output, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(written));
    // Two failed calls, one to open and one to create, must leave two lines.
    EXPECT_EQ(LinesNaming(log, kAbsent), 2);
}

} // namespace
} // namespace video_test
