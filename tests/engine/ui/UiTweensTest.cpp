/*
 * Runs the UI tween shortcuts on a real canvas, frame by frame, and checks the values they leave
 * behind. The fixture builds a canvas, a parent and a child with an image, and RunFor advances the
 * frames that drive the tweens. A table pairs each shortcut with a check of its end value, so a
 * new shortcut needs just a new entry. The remaining tests cover two tweens on one field, the
 * death of a target and null targets.
 */
#include "UiWorld.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

#include <functional>

namespace ui_test
{
namespace
{

class UiTweensTest : public UiWorld
{
protected:
    void SetUp() override
    {
        canvas = MakeCanvas();
        // The parent is 200 by 200 and the child is anchored to its lower left corner, so that the
        // child's local position and its anchored position differ.
        parent = MakeRect("Parent", canvas, {{0, 0}, {0, 0}, {300, 300}, {200, 200}});
        rect = MakeRect("Rect", parent, {{0, 0}, {0, 0}, {0, 0}, {100, 100}});
        image = rect->gameObject()->AddComponent<rk::UiImage>();
    }

    // Runs frames for `seconds` plus one.
    void RunFor(float seconds)
    {
        for (float t = 0.0f; t <= seconds + kFrame; t += kFrame)
            Frame();
    }

    rk::Canvas* canvas = nullptr;
    rk::RectTransform* parent = nullptr;
    rk::RectTransform* rect = nullptr;
    rk::UiImage* image = nullptr;
};

// `start` begins the tween and `reached` tells whether its target holds the end value. Both get
// the rectangle and the image and use the one they need. `name` becomes part of the test's name.
struct TweenCase
{
    const char* name;
    std::function<rk::TweenHandle(rk::RectTransform*, rk::UiImage*)> start;
    std::function<bool(const rk::RectTransform*, const rk::UiImage*)> reached;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UiTweenEnds : public UiTweensTest, public ::testing::WithParamInterface<TweenCase>
{
};

TEST_P(UiTweenEnds, EachShortcutReachesItsEndValue)
{
    GetParam().start(rect, image);
    // Longer than the 0.25 seconds of the tweens in the table, so they have ended by the check.
    RunFor(0.3f);
    EXPECT_TRUE(GetParam().reached(rect, image)) << GetParam().name;
}

bool Eq(glm::vec2 a, glm::vec2 b)
{
    // Leaves room for rounding in positions that are computed through the parent and the canvas.
    return glm::distance(a, b) < 1e-3f;
}

// Values that a shortcut must leave alone are checked too: AnchorPosX keeps y at 0, and Fade keeps
// the image's white.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, UiTweenEnds,
    ::testing::Values(TweenCase{"Size",
                                [](auto* r, auto*) {
                                    return rk::UiTweens::Size(r, {240, 60}, 0.25f);
                                },
                                [](auto* r, auto*) {
                                    return Eq(r->Size(), {240, 60});
                                }},
                      TweenCase{"AnchorPos",
                                [](auto* r, auto*) {
                                    return rk::UiTweens::AnchorPos(r, {40, -20}, 0.25f);
                                },
                                [](auto* r, auto*) {
                                    return Eq(r->anchoredPosition, {40, -20});
                                }},
                      TweenCase{"AnchorPosX",
                                [](auto* r, auto*) { return rk::UiTweens::AnchorPosX(r, 70, 0.25f); },
                                [](auto* r, auto*) {
                                    return Eq(r->anchoredPosition, {70, 0});
                                }},
                      TweenCase{"AnchorPos3D",
                                [](auto* r, auto*) {
                                    return rk::UiTweens::AnchorPos3D(r, {5, 6, 7}, 0.25f);
                                },
                                [](auto* r, auto*) {
                                    // The anchored position has two components, so the 7 given as
                                    // z is not looked at.
                                    return Eq(r->anchoredPosition, {5, 6});
                                }},
                      TweenCase{"LocalMove",
                                [](auto* r, auto*) {
                                    return rk::UiTweens::LocalMove(r, {10, 20}, 0.25f);
                                },
                                [](auto* r, auto*) {
                                    return Eq(r->LocalPosition(), {10, 20});
                                }},
                      TweenCase{"LocalMoveX",
                                [](auto* r, auto*) { return rk::UiTweens::LocalMoveX(r, 30, 0.25f); },
                                [](auto* r, auto*) {
                                    // The y is the untouched start value. Local positions count
                                    // from the parent's centre, and the child sits on the lower
                                    // edge, 200 / 2 = 100 below it.
                                    return Eq(r->LocalPosition(), {30, -100});
                                }},
                      TweenCase{"WorldMove",
                                [](auto* r, auto*) {
                                    return rk::UiTweens::WorldMove(r, {800, 900}, 0.25f);
                                },
                                [](auto* r, auto*) {
                                    return Eq(r->WorldPosition(), {800, 900});
                                }},
                      TweenCase{"Color",
                                [](auto*, auto* i) {
                                    // The check below compares with ==, so the last step has to
                                    // set the end colour exactly and not just come near it.
                                    return rk::UiTweens::Color(i, {0, 0.5f, 1, 0.5f}, 0.25f);
                                },
                                [](auto*, auto* i) { return i->Color() == glm::vec4(0, 0.5f, 1, 0.5f); }},
                      TweenCase{"Fade", [](auto*, auto* i) { return rk::UiTweens::Fade(i, 0.0f, 0.25f); },
                                [](auto*, auto* i) { return i->Color() == glm::vec4(1, 1, 1, 0); }},
                      TweenCase{"Fill", [](auto*, auto* i) { return rk::UiTweens::Fill(i, 0.2f, 0.25f); },
                                [](auto*, auto* i) { return std::abs(i->FillAmount() - 0.2f) < 1e-5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTweensTest, TweensOnTheTwoAxesCombine)
{
    // Both tweens write the same field in the same frames. Each may change just its own axis, or
    // the later one would undo the other's step.
    rk::UiTweens::AnchorPosX(rect, 50, 0.2f);
    rk::UiTweens::AnchorPosY(rect, 80, 0.2f);
    RunFor(0.25f);
    EXPECT_TRUE(Eq(rect->anchoredPosition, {50, 80}));
}

TEST_F(UiTweensTest, ATweenDiesWithItsObject)
{
    rk::UiTweens::Fade(image, 0.0f, 1.0f);
    rk::UiTweens::Size(rect, {10, 10}, 1.0f);
    // One frame, so that the tweens are under way when their object is destroyed.
    Frame();
    EXPECT_TRUE(rk::Tweens::IsTweening(image));
    world.Destroy(rect->gameObject());
    // Far shorter than the tweens' one second, so they cannot have ended by running out.
    RunFor(0.1f);
    // The count takes in both tweens, the one on the image and the one on the rectangle.
    EXPECT_EQ(rk::Tweens::ActiveCount(), 0);
}

TEST_F(UiTweensTest, NullTargetsGiveEmptyHandles)
{
    EXPECT_FALSE(rk::UiTweens::Size(nullptr, {1, 1}, 1.0f).IsActive());
    EXPECT_FALSE(rk::UiTweens::Fade(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(rk::UiTweens::Fill(nullptr, 1.0f, 1.0f).IsActive());
    // An inactive handle alone would not show that nothing was started, so the count is checked as
    // well.
    EXPECT_EQ(rk::Tweens::ActiveCount(), 0);
}

} // namespace
} // namespace ui_test
