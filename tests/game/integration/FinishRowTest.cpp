// The finish row as a player meets it, on the real levels: rings that never touch while they swing,
// a swing wider than a ring, the rare multipliers at the edges, floors that never share a face, and a
// bot whose skill shows.

#include "GameSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ObstacleMover.h"
#include "game/gameplay/PlayTally.h"

#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

// Adds the search for the row's targets to the game scene, shared by the plain tests and the ones
// repeated for several levels.
class FinishRowTest : public GameSceneFixture
{
protected:
    // The level's finish targets from left to right, the plain end piece left out.
    std::vector<ObstacleMover*> Targets() const
    {
        std::vector<ObstacleMover*> targets;
        for (ObstacleMover* target :
             Levels()->CurrentLevel->gameObject()->GetComponentsInChildren<ObstacleMover>())
            if (!target->m_IsLastOne)
                targets.push_back(target);
        // The component search gives no promise of left-to-right order. Callers depend on this
        // sort: they compare each target with the one before it and take the first and last as the
        // row's edges.
        std::sort(targets.begin(), targets.end(),
                  [](ObstacleMover* a, ObstacleMover* b) { return a->m_Index < b->m_Index; });
        return targets;
    }
};

class FinishRowOnLevel : public FinishRowTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FinishRowOnLevel, RingsSwingWiderThanThemselvesAndNeverTouch)
{
    LoadAtLevel(GetParam());
    StartLevel();
    // Raised by hand so the row gets its last-player event without any passes being played.
    LevelManager::OnLastPlayer.Invoke();
    const std::vector<ObstacleMover*> targets = Targets();
    ASSERT_EQ(targets.size(), 5u);
    // The first ring's collider stands for the width of all five.
    const float width = targets.front()->GetComponent<rk::BoxCollider>()->size.x;
    std::map<ObstacleMover*, std::pair<float, float>> reach;
    float closest = 1e9f;
    // The run has to cover a full swing of every ring, or the measured reach comes out too small.
    for (int frame = 0; frame < 360; ++frame)
    {
        Wait(kFrame);
        for (std::size_t i = 0; i < targets.size(); ++i)
        {
            const float x = targets[i]->transform()->position().x;
            // The first frame seeds both ends with the current x; later frames find the entry and
            // only widen it.
            auto [it, fresh] = reach.try_emplace(targets[i], x, x);
            it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
            // Both centres come from the same frame. A ring that passed its neighbour would give a
            // negative distance and fail the check as well.
            if (i > 0)
                closest = std::min(closest, x - targets[i - 1]->transform()->position().x);
        }
    }
    // Neighbours swinging towards each other still leave a gap between them.
    EXPECT_GT(closest, width + 0.25f) << "closest centres " << closest;
    for (ObstacleMover* target : targets)
    {
        const float swing = reach[target].second - reach[target].first;
        // The ring at this index is the exception: it must stay in place while the others cross
        // more than their own width.
        if (target->m_Index == ObstacleMover::kStillIndex)
            EXPECT_LT(swing, 0.01f);
        else
            EXPECT_GT(swing, width) << "x" << target->m_Combo << " swings only " << swing;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishRowOnLevel, ::testing::Values(1, 7, 12));

// The floor's footprint on the ground: the corners of a unit box posed by `i_Pose`.
std::vector<glm::vec2> Footprint(const rk::Transform& i_Pose)
{
    // The corners run around the outline in order, because Overlap treats each pair of consecutive
    // corners as an edge.
    std::vector<glm::vec2> corners;
    for (const glm::vec2 corner :
         {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
    {
        const glm::vec3 world = i_Pose.localToWorldMatrix() * glm::vec4(corner.x, 0.f, corner.y, 1.f);
        corners.emplace_back(world.x, world.z);
    }
    return corners;
}

// Whether two convex footprints overlap, by separating axes.
bool Overlap(const std::vector<glm::vec2>& i_A, const std::vector<glm::vec2>& i_B)
{
    // Both shapes must supply edges, since the separating direction may belong to either one. A
    // single direction with a gap proves them apart; only when none is found do they overlap.
    for (const auto* shape : {&i_A, &i_B})
        for (std::size_t i = 0; i < shape->size(); ++i)
        {
            const glm::vec2 edge = (*shape)[(i + 1) % shape->size()] - (*shape)[i];
            // The normal is not scaled to length one, so projections grow with the edge: on an
            // edge of length 10 the tolerance below means 0.0001 in world units.
            const glm::vec2 axis(-edge.y, edge.x);
            auto project = [&axis](const std::vector<glm::vec2>& i_Shape)
            {
                float low = 1e9f, high = -1e9f;
                for (const glm::vec2& p : i_Shape)
                {
                    low = std::min(low, glm::dot(p, axis));
                    high = std::max(high, glm::dot(p, axis));
                }
                return std::pair(low, high);
            };
            const auto [aLow, aHigh] = project(i_A);
            const auto [bLow, bHigh] = project(i_B);
            // Shapes that merely touch count as apart: ranges 0 to 5 and 5 to 9 are separated,
            // because 5 is not above 5.001.
            if (aHigh <= bLow + 1e-3f || bHigh <= aLow + 1e-3f)
                return false;
        }
    return true;
}

class LevelFloors : public FinishRowTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LevelFloors, FloorsOfTwoColoursNeverShareATopFaceWhereTheyOverlap)
{
    LoadAtLevel(GetParam());
    const Level& level = *Levels()->CurrentLevel;
    // A unit box reaches half its scaled height above its centre, so a centre at -0.5 with height
    // 1 has its top at 0. This holds for floors that are not tilted or scaled by a parent.
    auto top = [](const rk::Transform& i_Pose) { return i_Pose.position().y + i_Pose.localScale().y * 0.5f; };
    const rk::Transform& finish = *level.EndFloor;
    // Two faces in one plane flicker in stripes as the depth buffer picks one or the other; the street's
    // pieces are all one colour, so only the finish platform must keep off their plane.
    for (const auto& piece : level.FloorTransforms)
    {
        // Faces that do not overlap on the ground may lie at the same height without flickering.
        if (!Overlap(Footprint(*piece), Footprint(finish)))
            continue;
        EXPECT_GT(std::abs(top(*piece) - top(finish)), 0.02f) << piece->gameObject()->name;
    }
    std::set<std::string> streetColours;
    for (rk::MeshRenderer* renderer : world.FindObjectsOfType<rk::MeshRenderer>(true))
    {
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // name prefix.
        if (renderer->gameObject()->name.rfind("FloorPiece", 0) == 0)
            streetColours.insert(glm::to_string(renderer->color()));
    }
    // Also fails when no piece with that name exists, so the check cannot pass on an empty search.
    EXPECT_EQ(streetColours.size(), 1u);
}

// The end of the range is excluded: levels 1 to 12.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFloors, ::testing::Range(1, 13));

// The two largest multipliers must take the two ends, in either order. A row of 4, 1, 2, 3, 8
// would pass: its edges are 4 and 8, and sorted it ends in 4, 8.
TEST_F(FinishRowTest, TheRareMultipliersSitAtTheRowsEdges)
{
    LoadAtLevel(4);
    const std::vector<ObstacleMover*> targets = Targets();
    ASSERT_EQ(targets.size(), 5u);
    std::vector<int> combos;
    for (ObstacleMover* target : targets)
        combos.push_back(target->m_Combo);
    std::vector<int> sorted = combos;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int> edges{combos.front(), combos.back()};
    EXPECT_EQ(std::max(edges[0], edges[1]), sorted[4]);
    EXPECT_EQ(std::min(edges[0], edges[1]), sorted[3]);
}

TEST_F(FinishRowTest, AnUnskilledBotTapsWithoutEverDragging)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 1, 0, BotSkill{0.f, 1});
    int presses = 0;
    int drags = 0;
    // Where the latest press began. Each held frame away from this point adds to `drags`, so that
    // counter measures frames, not strokes.
    glm::vec2 pressedAt{0.f};
    ASSERT_TRUE(PlayUntil(
        bot,
        [&]
        {
            const rk::PointerState& state = rk::Input::Pointer();
            if (state.pressed)
            {
                ++presses;
                pressedAt = state.position;
            }
            else if (state.held && state.position != pressedAt)
                ++drags;
            return Game()->GameState == eGameState::Finished;
        },
        40.f))
        << "the first level teaches: a tap per pass wins it";
    // The start tap and one tap per pass.
    EXPECT_GE(presses, 3);
    EXPECT_EQ(drags, 0);
}

// Counts catches independently through the event and compares them with the tally's three kinds
// added together, so a catch that is missed or counted twice shows up.
TEST_F(FinishRowTest, TheTallyCountsEveryCatchAndTheWinsMultiplier)
{
    LoadAtLevel(2);
    AutoplayBot bot(*pointer, 1);
    int catches = 0;
    // Its address identifies the subscription, so the same variable has to be used to unsubscribe.
    const int owner = 0;
    LevelManager::OnBallCatch.Subscribe(&owner, [&catches] { ++catches; });
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Finished; }, 40.f));
    // The callback holds a reference to the local `catches` and must not outlive this function.
    LevelManager::OnBallCatch.Unsubscribe(&owner);
    const PlayTally::Counts& counts = PlayTally::Current();
    EXPECT_GT(catches, 0);
    EXPECT_EQ(counts.lowCatches + counts.chestCatches + counts.jumpCatches, catches);
    // Comparing the whole map requires exactly one win, under the level's multiplier, and no other
    // entries.
    const std::map<int, int> expected{{Levels()->ComboMultiplier, 1}};
    EXPECT_EQ(counts.winsByMultiplier, expected);
}

} // namespace
