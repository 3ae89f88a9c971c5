/*
 * Checks how a PointerTracker turns presses, moves and releases into a per-frame state. Each table
 * row feeds one string of happenings per frame and then calls Sample once, which reports the edges
 * gathered since the previous Sample and clears them. Held and position carry over from frame to
 * frame.
 */
#include "engine/input/PointerTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk
{
namespace
{

// One frame of happenings written as a string: 'p' press, 'm' move, 'r' release.
struct TrackerCase
{
    const char* name;
    // Must be as long as `expected`, which is indexed by the same frame number; an empty string is
    // a frame in which nothing happens.
    std::vector<std::string> frames;
    // Expected (held, pressed, released) after each frame, as "hpr" with '-' for false.
    std::vector<std::string> expected;
};

std::string Flags(const PointerState& state)
{
    return std::string(state.held ? "h" : "-") + (state.pressed ? "p" : "-") + (state.released ? "r" : "-");
}

class PointerTrackerCases : public ::testing::TestWithParam<TrackerCase>
{
};

TEST_P(PointerTrackerCases, ReportsEdgesForExactlyOneFrame)
{
    PointerTracker tracker;
    const TrackerCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame)
    {
        for (char happening : c.frames[frame])
        {
            if (happening == 'p')
                tracker.Press({1, 1});
            else if (happening == 'm')
                tracker.Move({2, 2});
            else
                tracker.Release({3, 3});
        }
        EXPECT_EQ(Flags(tracker.Sample()), c.expected[frame]) << "frame " << frame;
    }
}

// Edges add up within a frame while held shows its end: "pr" from idle gives "-pr", and "rp" while
// held gives "hpr". A press while held or a release while up adds no edge.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerTrackerCases,
    ::testing::Values(
        TrackerCase{"PressHoldRelease", {"p", "m", "", "r", ""}, {"hp-", "h--", "h--", "--r", "---"}},
        TrackerCase{"TapInsideOneFrame", {"pr", ""}, {"-pr", "---"}},
        TrackerCase{"ReleaseAndPressAgainInOneFrame", {"p", "rp", ""}, {"hp-", "hpr", "h--"}},
        TrackerCase{"SecondPressWhileHeldIsNoEdge", {"p", "p", "r"}, {"hp-", "h--", "--r"}},
        TrackerCase{"ReleaseWithoutPressIsNoEdge", {"r", "m"}, {"---", "---"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerTracker, PositionIsTheLatestHappening)
{
    PointerTracker tracker;
    tracker.Press({1, 2});
    tracker.Move({5, 6});
    EXPECT_EQ(tracker.Sample().position, glm::vec2(5, 6));
    tracker.Release({7, 8});
    EXPECT_EQ(tracker.Sample().position, glm::vec2(7, 8));
    // Sampling again with nothing new keeps the position.
    EXPECT_EQ(tracker.Sample().position, glm::vec2(7, 8));
}

} // namespace
} // namespace rk
