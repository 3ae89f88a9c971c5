/*
 * Feeds scripted pointer input through whole frames and compares the exact order of calls that
 * handlers receive. A press goes to the topmost graphic under the pointer, then up through its
 * parents to the first enabled handler, and that handler keeps the press until release. Graphics
 * decide what is hit, while handlers decide who is told, which is why targets carry an image as
 * well as a recorder. The scripted presses, moves and releases are consumed one step per frame, so
 * a test must run as many frames as it has steps.
 */
#include "UiWorld.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace ui_test
{
namespace
{

// Writes down every pointer call it gets, with the drag flag and the delta of drags.
class Recorder : public rk::Component, public rk::PointerHandler
{
public:
    void OnPointerDown(const rk::PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(const rk::PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(const rk::PointerEventData& data) override { Note("click", data); }
    void OnBeginDrag(const rk::PointerEventData& data) override { Note("begin", data); }
    void OnDrag(const rk::PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(const rk::PointerEventData& data) override { Note("end", data); }

    // Runs parallel to events: entry i of both belongs to the same call.
    std::vector<std::string> calls;
    // Copies, so a test can inspect them after the dispatch is over.
    std::vector<rk::PointerEventData> events;

private:
    void Note(const char* what, const rk::PointerEventData& data)
    {
        calls.emplace_back(what);
        events.push_back(data);
    }
};

using Calls = std::vector<std::string>;

class PointerEventsTest : public UiWorld
{
protected:
    // A 200x200 image at canvas point `centre`, with a recorder.
    Recorder* Target(const std::string& name, rk::Component* parent, glm::vec2 centre)
    {
        // Both anchors sit at the parent's bottom left corner, so the centre is measured from
        // there, also when the parent is another target.
        rk::RectTransform* rect = MakeRect(name, parent, {{0, 0}, {0, 0}, centre, {200, 200}});
        // The image is what the pointer hits; without it the recorder would never be found.
        rect->gameObject()->AddComponent<rk::UiImage>();
        return rect->gameObject()->AddComponent<Recorder>();
    }
};

TEST_F(PointerEventsTest, ATapSendsDownUpAndClickToTheHandler)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* target = Target("Target", canvas, {300, 300});
    Tap({300, 300});
    EXPECT_EQ(target->calls, (Calls{"down", "up", "click"}));
    // The pressed object is already filled in when the down call arrives.
    EXPECT_EQ(target->events[0].pointerPress, target->gameObject());
    EXPECT_FALSE(target->events[2].dragging);
}

TEST_F(PointerEventsTest, PixelsAreMappedThroughTheCanvasScale)
{
    SetScreen(540, 960);
    rk::Canvas* canvas = MakeCanvas();
    Recorder* target = Target("Target", canvas, {300, 300});
    // At half scale the target covers pixels 100 to 200 on both axes. Pixel 90 is canvas unit 180,
    // just outside its edge at 200.
    Tap({90, 90});
    EXPECT_TRUE(target->calls.empty());
    // Pixel 150 is canvas unit 300, the centre. Read as canvas units without scaling, 150 would
    // miss.
    Tap({150, 150});
    EXPECT_EQ(target->calls, (Calls{"down", "up", "click"}));
}

TEST_F(PointerEventsTest, TheTopmostElementWinsWithinACanvasAndAcrossSortingOrders)
{
    rk::Canvas* low = MakeCanvas("Low", 0);
    Recorder* under = Target("Under", low, {300, 300});
    Recorder* later = Target("Later", low, {300, 300});
    Tap({300, 300});
    EXPECT_TRUE(under->calls.empty());
    // Down, up and click: of two siblings in the same place the later one is on top and takes them
    // all.
    EXPECT_EQ(later->calls.size(), 3u);

    rk::Canvas* high = MakeCanvas("High", 5);
    Recorder* above = Target("Above", high, {300, 300});
    // Created before the low canvas's objects in draw order terms does not matter: sorting order does.
    Tap({300, 300});
    EXPECT_EQ(above->calls.size(), 3u);
    // Still the three calls of the first tap, so the second one did not reach it.
    EXPECT_EQ(later->calls.size(), 3u);
    EXPECT_EQ(rk::UiSystem::Current()->Raycast({300, 300}), above->gameObject());
}

TEST_F(PointerEventsTest, InactiveDisabledAndNonTargetGraphicsNeverReceive)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* under = Target("Under", canvas, {300, 300});
    Recorder* inactive = Target("Inactive", canvas, {300, 300});
    Recorder* disabled = Target("Disabled", canvas, {300, 300});
    Recorder* passive = Target("Passive", canvas, {300, 300});
    // Each of the three lies above the first target and is taken out in its own way: the object,
    // the image component, or only its raycast flag. Any one still hit would keep the tap from the
    // target below.
    inactive->gameObject()->SetActive(false);
    disabled->gameObject()->GetComponent<rk::UiImage>()->SetEnabled(false);
    passive->gameObject()->GetComponent<rk::UiImage>()->raycastTarget = false;
    Tap({300, 300});
    EXPECT_EQ(under->calls.size(), 3u);
    EXPECT_TRUE(inactive->calls.empty());
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(passive->calls.empty());
}

TEST_F(PointerEventsTest, TheHandlerIsFoundUpThroughTheParentsAndDisabledHandlersAreSkipped)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* outer = Target("Outer", canvas, {300, 300});
    // The outer target starts at 200, so 100 from its corner puts the inner one at canvas point
    // (300, 300) as well.
    Recorder* inner = Target("Inner", outer, {100, 100});
    // The label over the inner target has no handler of its own.
    rk::RectTransform* label = MakeRect("Label", inner, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    label->gameObject()->AddComponent<rk::UiImage>();
    // Only the recorder is disabled. The label on top is still hit, and the search passes the
    // inner recorder on its way up to the outer one.
    inner->SetEnabled(false);
    Tap({300, 300});
    EXPECT_TRUE(inner->calls.empty());
    EXPECT_EQ(outer->calls, (Calls{"down", "up", "click"}));
}

TEST_F(PointerEventsTest, ATapOnAGraphicWithoutAnyHandlerStopsThere)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* behind = Target("Behind", canvas, {300, 300});
    rk::RectTransform* backdrop = MakeRect("Backdrop", canvas, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    backdrop->gameObject()->AddComponent<rk::UiImage>();
    Tap({300, 300});
    // The backdrop is hit and has no handler above it, yet the tap does not fall through to what
    // lies behind.
    EXPECT_TRUE(behind->calls.empty());
    EXPECT_TRUE(rk::UiSystem::Current()->IsPointerOverUi());
}

TEST_F(PointerEventsTest, ATapOnNothingFallsThrough)
{
    rk::Canvas* canvas = MakeCanvas();
    Target("Target", canvas, {300, 300});
    // Only a press, so the pointer is still down when the state is read.
    pointer->PressAt({900, 1500});
    Frame();
    EXPECT_FALSE(rk::UiSystem::Current()->IsPointerOverUi());
    EXPECT_EQ(rk::UiSystem::Current()->Raycast({900, 1500}), nullptr);
}

TEST_F(PointerEventsTest, AReleaseAwayFromThePressedObjectSendsUpButNoClick)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* first = Target("First", canvas, {300, 300});
    Recorder* second = Target("Second", canvas, {700, 300});
    // Four moves of 100 pixels, with the press and the release six steps, hence six frames.
    pointer->PressAt({300, 300}).MoveTo({700, 300}, 4).ReleaseAt({700, 300});
    for (int i = 0; i < 6; ++i)
        Frame();
    // The first move is already past the threshold, so begin and the first drag come in the same
    // frame. Up comes before end, and both go to the pressed target although the pointer is
    // elsewhere.
    EXPECT_EQ(first->calls, (Calls{"down", "begin", "drag", "drag", "drag", "drag", "up", "end"}));
    EXPECT_TRUE(second->calls.empty());
}

TEST_F(PointerEventsTest, DragsBeginOnlyPastTheThresholdAndCarryTheirDeltas)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* target = Target("Target", canvas, {300, 300});
    pointer->PressAt({300, 300})
        .MoveTo({306, 300})
        .MoveTo({312, 300})
        .MoveTo({320, 305})
        .ReleaseAt({320, 305});
    for (int i = 0; i < 5; ++i)
        Frame();
    // 6 pixels from the press is too little and 12 is enough, so the drag starts at the second
    // move. The release is still over the target, so a click follows the end of the drag.
    EXPECT_EQ(target->calls, (Calls{"down", "begin", "drag", "drag", "up", "end", "click"}));
    EXPECT_EQ(target->events[1].position, glm::vec2(312, 300));
    EXPECT_TRUE(target->events[1].dragging);
    // From (312, 300) to (320, 305): the delta counts from the previous step, while pressPosition
    // stays at the start.
    EXPECT_EQ(target->events[3].delta, glm::vec2(8, 5));
    EXPECT_EQ(target->events[3].pressPosition, glm::vec2(300, 300));
}

TEST_F(PointerEventsTest, APointerUpWithoutAPressDoesNothing)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* target = Target("Target", canvas, {300, 300});
    // Pressed outside any UI, released over the target.
    pointer->PressAt({900, 1500}).MoveTo({300, 300}).ReleaseAt({300, 300});
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(PointerEventsTest, AHandlerDestroyedDuringThePressGetsNothingMoreAndNoOneElseGetsItsRelease)
{
    rk::Canvas* canvas = MakeCanvas();
    Recorder* outer = Target("Outer", canvas, {300, 300});
    Recorder* inner = Target("Inner", outer, {100, 100});
    pointer->PressAt({300, 300});
    Frame();
    // The inner target has taken the press by now, so the move and the release have no receiver
    // left.
    world.DestroyImmediate(inner->gameObject());
    pointer->MoveTo({400, 300}).ReleaseAt({300, 300});
    Frame();
    Frame();
    // It lies under the pointer at the release and is the parent of the destroyed target, but the
    // press was never its own.
    EXPECT_TRUE(outer->calls.empty());
}

TEST_F(PointerEventsTest, AButtonClickThatOpensAScreenDrawsTheScreenTheSameFrame)
{
    rk::Canvas* canvas = MakeCanvas();
    rk::RectTransform* buttonRect = MakeRect("Open", canvas, {{0, 0}, {0, 0}, {300, 300}, {200, 200}});
    buttonRect->gameObject()->AddComponent<rk::UiImage>();
    auto* button = buttonRect->gameObject()->AddComponent<rk::Button>();
    rk::RectTransform* screen = MakeRect("Screen", canvas, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    screen->gameObject()->AddComponent<rk::UiImage>();
    screen->gameObject()->SetActive(false);
    // The listener refers to a local variable, which is fine as the frames below run before the
    // test returns.
    button->onClick.AddListener([&] { screen->gameObject()->SetActive(true); });
    pointer->PressAt({300, 300}).ReleaseAt({300, 300});
    Frame();
    Frame();
    // The first frame presses and the second releases. Both images count in that second frame, so
    // input must be handled before the UI is drawn.
    EXPECT_EQ(rk::UiSystem::Current()->LastStats().elements, 2u);
}

} // namespace
} // namespace ui_test
