/*
 * Checks where rectangles end up, without drawing anything: first the canvas scale for several
 * screens, then anchored, stretched, scaled and rotated rectangles inside it. Tests set the screen
 * if they need a certain one, make a canvas, place rectangles in canvas units and compare sizes
 * and corners with values worked out by hand. The layout rule behind the numbers is that a size is
 * the parent's span between the two anchors plus sizeDelta, and that the pivot sits at the anchor
 * plus the offset. The world positions here are canvas units, and the scale factor turns them into
 * pixels.
 */
#include "UiWorld.h"

#include "engine/core/Transform.h"

#include <glm/gtc/epsilon.hpp>

namespace ui_test
{
namespace
{

// Wide enough for rounded expectations such as 3413.333 and for float error in the transforms.
constexpr float kTolerance = 0.01f;

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected)
{
    // Both axes must be within the tolerance. A NaN fails the comparison, so it is reported as a
    // mismatch.
    if (glm::all(glm::epsilonEqual(actual, expected, kTolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", " << expected.y << ")";
}

struct ScreenCase
{
    glm::ivec2 pixels;
    // The smaller of width / 1080 and height / 1920. For 1280x720 that is min(1.185, 0.375) =
    // 0.375.
    float scaleFactor;
    // Pixels divided by the scale factor: 1280 / 0.375 = 3413.333 and 720 / 0.375 = 1920, so the
    // reference height is kept and the width grows.
    glm::vec2 canvasSize;
};

class CanvasScaling : public UiWorld, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(CanvasScaling, KeepsTheWholeReferenceVisibleAndGrowsTheLongerSide)
{
    const ScreenCase& screen = GetParam();
    SetScreen(screen.pixels.x, screen.pixels.y);
    rk::Canvas* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->ScaleFactor(), screen.scaleFactor, 1e-4f);
    EXPECT_TRUE(Near(canvas->Size(), screen.canvasSize));
    // The RectTransform on the canvas object must report the same size as the canvas.
    EXPECT_TRUE(Near(canvas->GetComponent<rk::RectTransform>()->Size(), screen.canvasSize));
    // The far corner in pixels maps to the far corner in canvas units, and back again below; a
    // flipped or shifted axis would show up here.
    EXPECT_TRUE(Near(canvas->ScreenToCanvas(glm::vec2(screen.pixels)), screen.canvasSize));
    EXPECT_TRUE(Near(canvas->CanvasToScreen(screen.canvasSize), glm::vec2(screen.pixels)));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{{540, 960}, 0.5f, {1080, 1920}},
                                           ScreenCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                           ScreenCase{{1280, 720}, 0.375f, {3413.333f, 1920}},
                                           ScreenCase{{1080, 2400}, 1.0f, {1080, 2400}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // "x" between the numbers.
                             return std::to_string(info.param.pixels.x) + "x" +
                                    std::to_string(info.param.pixels.y);
                         });

// Where a 100x100 rectangle anchored (with its pivot) at `anchor` lands, as a fraction of the canvas.
struct AnchorCase
{
    const char* name;
    glm::vec2 anchor;
    // From the anchor to the pivot in canvas units, signed so that it points into the canvas:
    // negative at the right and top edges.
    glm::vec2 offset;
};

class AnchoredRects : public UiWorld, public ::testing::WithParamInterface<std::tuple<glm::ivec2, AnchorCase>>
{
};

TEST_P(AnchoredRects, LandOnTheirCornerOrEdgeAtEveryScreenSize)
{
    const auto& [pixels, anchorCase] = GetParam();
    SetScreen(pixels.x, pixels.y);
    rk::Canvas* canvas = MakeCanvas();
    // Pivot at the anchor, pushed 40 units inwards: corners and edges keep their margin.
    RectPlacement placement{
        anchorCase.anchor, anchorCase.anchor, anchorCase.offset, {100, 100}, anchorCase.anchor};
    rk::RectTransform* rect = MakeRect(anchorCase.name, canvas, placement);
    // For TopRight at 1280x720 this is (3413.33 - 40, 1920 - 40) = (3373.33, 1880), which is pixel
    // (1265, 705) at scale 0.375.
    const glm::vec2 expectedPivot = anchorCase.anchor * canvas->Size() + anchorCase.offset;
    EXPECT_TRUE(Near(rect->WorldPosition(), expectedPivot)) << anchorCase.name;
    EXPECT_TRUE(Near(PixelOf(*canvas, rect->WorldPosition()), expectedPivot * canvas->ScaleFactor()));
    // With the pivot on the anchor the rectangle extends inwards from it, so no corner may leave
    // the canvas.
    for (const glm::vec2& corner : rect->WorldCorners())
    {
        EXPECT_GE(corner.x, -kTolerance) << anchorCase.name;
        EXPECT_GE(corner.y, -kTolerance) << anchorCase.name;
        EXPECT_LE(corner.x, canvas->Size().x + kTolerance) << anchorCase.name;
        EXPECT_LE(corner.y, canvas->Size().y + kTolerance) << anchorCase.name;
    }
}

// Each anchor runs at several screen sizes, so the size is part of the name; duplicate test names
// are rejected.
std::string AnchorCaseName(const ::testing::TestParamInfo<std::tuple<glm::ivec2, AnchorCase>>& info)
{
    const glm::ivec2 pixels = std::get<0>(info.param);
    return std::string(std::get<1>(info.param).name) + "_" + std::to_string(pixels.x) + "x" +
           std::to_string(pixels.y);
}

// Three screens by five anchors, fifteen tests.
INSTANTIATE_TEST_SUITE_P(Screens, AnchoredRects,
                         ::testing::Combine(::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920},
                                                              glm::ivec2{1280, 720}),
                                            ::testing::Values(AnchorCase{"BottomLeft", {0, 0}, {40, 40}},
                                                              AnchorCase{"TopRight", {1, 1}, {-40, -40}},
                                                              AnchorCase{"TopCentre", {0.5f, 1}, {0, -40}},
                                                              AnchorCase{"LeftMiddle", {0, 0.5f}, {40, 0}},
                                                              AnchorCase{"BottomRight", {1, 0}, {-40, 40}})),
                         AnchorCaseName);

class RectLayoutTest : public UiWorld
{
};

TEST_F(RectLayoutTest, StretchedRectsFollowTheParentMinusTheirInsets)
{
    for (const glm::ivec2 pixels : {glm::ivec2{540, 960}, glm::ivec2{1280, 720}})
    {
        SetScreen(pixels.x, pixels.y);
        rk::Canvas* canvas = MakeCanvas();
        rk::RectTransform* inset = MakeRect("Inset", canvas, {{0, 0}, {1, 1}, {0, 0}, {-40, -60}});
        // A negative sizeDelta on stretched anchors is the total inset of both sides: 1080x1920
        // becomes 1040x1860.
        EXPECT_TRUE(Near(inset->Size(), canvas->Size() - glm::vec2(40, 60)));
        // The centred pivot splits the inset evenly, 20 on each side and 30 above and below.
        // Corner 0 is the bottom left one.
        EXPECT_TRUE(Near(inset->WorldCorners()[0], {20, 30}));
        // A top bar: full width, 200 high, hanging from the top edge.
        rk::RectTransform* bar = MakeRect("Bar", canvas, {{0, 1}, {1, 1}, {0, 0}, {0, 200}, {0.5f, 1}});
        // Corner 2 is the top right one. The pivot at y = 1 keeps the bar's top on the canvas edge
        // while its height goes downwards.
        EXPECT_TRUE(Near(bar->WorldCorners()[2], canvas->Size()));
        EXPECT_TRUE(Near(bar->WorldCorners()[0], {0, canvas->Size().y - 200}));
        // Each pass makes its own canvas, so the old one goes before the screen changes.
        world.DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(RectLayoutTest, ACentredReferenceWidePanelFitsTheLandscapeCanvas)
{
    SetScreen(1280, 720);
    rk::Canvas* canvas = MakeCanvas();
    // The canvas is 3413.33x1920 here, so the panel spans 1166.67 to 2246.67 across and 160 to
    // 1760 up.
    rk::RectTransform* panel = MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1600}});
    const auto corners = panel->WorldCorners();
    EXPECT_GE(corners[0].x, 0.0f);
    EXPECT_GE(corners[0].y, 0.0f);
    EXPECT_LE(corners[2].x, canvas->Size().x);
    EXPECT_LE(corners[2].y, canvas->Size().y);
    EXPECT_TRUE(Near(CentrePixel(*panel), {640, 360}));
}

TEST_F(RectLayoutTest, ParentScaleAndRotationCarryToChildren)
{
    rk::Canvas* canvas = MakeCanvas();
    rk::RectTransform* parent = MakeRect("Parent", canvas, {{0, 0}, {0, 0}, {500, 500}, {200, 200}});
    rk::RectTransform* child = MakeRect("Child", parent, {{1, 0.5f}, {1, 0.5f}, {0, 0}, {50, 50}});
    // Measured from the parent's centred pivot: the right edge of a 200 wide parent is 100 away.
    EXPECT_TRUE(Near(child->LocalPosition(), {100, 0}));
    EXPECT_TRUE(Near(child->WorldPosition(), {600, 500}));

    parent->transform()->SetLocalScale({2, 2, 1});
    // The offset of 100 doubles to 200, and 500 + 200 = 700.
    EXPECT_TRUE(Near(child->WorldPosition(), {700, 500}));
    EXPECT_TRUE(Near(child->WorldScale(), {2, 2}));
    // Scale changes drawing, not the layout size.
    EXPECT_TRUE(Near(child->Size(), {50, 50}));

    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise moves the offset from (200, 0) to (0, 200).
    EXPECT_TRUE(Near(child->WorldPosition(), {500, 700}));
    EXPECT_TRUE(child->ContainsWorldPoint({500, 700}));
    // The place it covered before the turn must no longer count as inside.
    EXPECT_FALSE(child->ContainsWorldPoint({700, 500}));
}

TEST_F(RectLayoutTest, AParentScaledToNothingShrinksAndHidesItsChildren)
{
    rk::Canvas* canvas = MakeCanvas();
    rk::RectTransform* parent = MakeRect("Parent", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    rk::RectTransform* child = MakeRect("Child", parent, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    parent->transform()->SetLocalScale({0, 0, 1});
    EXPECT_TRUE(Near(child->WorldScale(), {0, 0}));
    const auto corners = child->WorldCorners();
    EXPECT_TRUE(Near(corners[0], corners[2]));
    // With no area left, not even its own position is inside, so it cannot be hit.
    EXPECT_FALSE(child->ContainsWorldPoint(child->WorldPosition()));
    // Moving it in canvas units is meaningless now and must not produce NaNs.
    child->SetWorldPosition({10, 10});
    // The zero scale cannot be undone by dividing, so the position stays where it was; a NaN would
    // fail this check.
    EXPECT_TRUE(Near(child->anchoredPosition, {0, 0}));
}

TEST_F(RectLayoutTest, SettersRoundTripThroughTheHierarchy)
{
    rk::Canvas* canvas = MakeCanvas();
    // The corner pivot, the inset and the half scale give the setters something to undo at each
    // step of the hierarchy.
    rk::RectTransform* parent = MakeRect("Parent", canvas, {{0, 0}, {1, 1}, {0, 0}, {-200, -200}, {0, 0}});
    parent->transform()->SetLocalScale({0.5f, 0.5f, 1});
    rk::RectTransform* rect =
        MakeRect("Rect", parent, {{0.2f, 0.2f}, {0.8f, 0.4f}, {10, 20}, {30, 40}, {0, 1}});

    // The anchors are apart on both axes, so the setter has to store the wanted size minus the
    // parent's span between them.
    rect->SetSize({300, 120});
    EXPECT_TRUE(Near(rect->Size(), {300, 120}));
    rect->SetLocalPosition({150, 75});
    EXPECT_TRUE(Near(rect->LocalPosition(), {150, 75}));
    // Given in canvas units, so the parent's 0.5 scale and its position must be taken out before
    // it is stored; it replaces the local position set above.
    rect->SetWorldPosition({400, 900});
    EXPECT_TRUE(Near(rect->WorldPosition(), {400, 900}));
    EXPECT_EQ(rect->ParentRect(), parent);
    EXPECT_EQ(rect->RootCanvas(), canvas);
}

TEST_F(RectLayoutTest, ARectOutsideAnyCanvasHasNoParentArea)
{
    rk::GameObject* loose = world.CreateGameObject("Loose");
    rk::RectTransform* rect = loose->AddComponent<rk::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {10, 20};
    EXPECT_EQ(rect->RootCanvas(), nullptr);
    // With no parent area the stretched anchors span nothing, and the size is sizeDelta alone.
    EXPECT_TRUE(Near(rect->Size(), {10, 20}));
}

} // namespace
} // namespace ui_test
