/*
 * Checks how a button turns taps into clicks and shows its state as a tint on its graphic. Taps
 * and presses go through the simulated pointer and the UI raycast, so these tests cover which
 * object receives the tap as well as the listeners. Each test starts from one button covering
 * 200..400 on both axes, and some put a larger button beneath it to reveal a tap that falls
 * through. Tint tests change the colours or the interactable state, then compare the image's tint,
 * mostly after running frames.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

#include <glm/gtc/epsilon.hpp>

namespace ui_test
{
namespace
{

class ButtonTest : public UiWorld
{
protected:
    void SetUp() override
    {
        canvas = MakeCanvas();
        rk::RectTransform* rect = MakeRect("Button", canvas, {{0, 0}, {0, 0}, {300, 300}, {200, 200}});
        image = rect->gameObject()->AddComponent<rk::UiImage>();
        image->color = {1.0f, 0.5f, 0.2f, 1.0f};
        button = rect->gameObject()->AddComponent<rk::Button>();
        // With no fade the tint takes its new value at once; the fade test sets its own duration.
        button->colors.fadeDuration = 0.0f;
        button->onClick.AddListener([this] { ++clicks; });
    }

    // A button under the tested one, covering 100..500 on both axes.
    rk::Button* MakeButtonBelow(int& belowClicks)
    {
        rk::RectTransform* belowRect = MakeRect("Below", canvas, {{0, 0}, {0, 0}, {300, 300}, {400, 400}});
        belowRect->gameObject()->AddComponent<rk::UiImage>();
        // Being the first sibling puts it beneath the tested button, so points inside both go to
        // the tested one.
        belowRect->transform()->SetSiblingIndex(0);
        auto* below = belowRect->gameObject()->AddComponent<rk::Button>();
        // The counter is held by reference, so the caller's variable must outlive the taps.
        below->onClick.AddListener([&belowClicks] { ++belowClicks; });
        return below;
    }

    rk::Canvas* canvas = nullptr;
    rk::UiImage* image = nullptr;
    rk::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksCallEveryListenerOnce)
{
    int second = 0;
    button->onClick.AddListener([&] { ++second; });
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonSwallowsTheTapWithoutClicking)
{
    // Another button under it would get the tap if it fell through.
    int belowClicks = 0;
    MakeButtonBelow(belowClicks);

    button->SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0);
    // The button still takes the raycast hit, which is what keeps the tap from reaching the one
    // below.
    EXPECT_EQ(rk::UiSystem::Current()->Raycast({300, 300}), button->gameObject());
}

TEST_F(ButtonTest, ADisabledButtonComponentNeitherClicksNorPassesItsImagesTapOn)
{
    int belowClicks = 0;
    MakeButtonBelow(belowClicks);
    button->SetEnabled(false);
    Tap({250, 250});
    // The image of the disabled button still covers the point, and nothing above it handles the tap.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0);
    // Outside the tested button's 200..400 but inside the lower one's 100..500, which proves that
    // the lower button does react when nothing covers it.
    Tap({450, 450});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ButtonTest, AListenerMayRemoveEveryListenerWhileTheClickRuns)
{
    int later = 0;
    button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener([&] { ++later; });
    Tap({300, 300});
    // The listener added after the removing one is still called, so a click in progress runs the
    // list it began with. The removal shows on the second tap, which leaves clicks at 1.
    EXPECT_EQ(later, 1);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

// One state of the button and the tint expected for it.
struct TintCase
{
    const char* state;
    bool interactable;
    bool held;
    glm::vec4 tint;
};

class ButtonTint : public ButtonTest, public ::testing::WithParamInterface<TintCase>
{
};

TEST_P(ButtonTint, TheTargetGraphicShowsTheStateColourTimesTheMultiplier)
{
    const TintCase& tintCase = GetParam();
    button->colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button->colors.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    // Products are capped at 1: pressed gives 0.5 * 1.5 = 0.75 with alpha 1, disabled gives 0.4 *
    // 1.5 = 0.6 with alpha 0.5 * 1.5 = 0.75, and normal stays white.
    button->colors.colorMultiplier = 1.5f;
    button->SetInteractable(tintCase.interactable);
    if (tintCase.held)
        pointer->PressAt({300, 300});
    Frame();
    Frame();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(image->Tint(), tintCase.tint, 1e-4f))) << tintCase.state;
    // What is drawn is the base colour multiplied by the tint, component by component.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(image->DrawColor(), image->color * tintCase.tint, 1e-4f)));
    // The base colour belongs to the game: tinting never writes it.
    EXPECT_EQ(image->Color(), glm::vec4(1.0f, 0.5f, 0.2f, 1.0f));
}

// The last case holds the pointer down on a disabled button: disabled wins over pressed.
INSTANTIATE_TEST_SUITE_P(States, ButtonTint,
                         ::testing::Values(TintCase{"Normal", true, false, {1, 1, 1, 1}},
                                           TintCase{"Pressed", true, true, {0.75f, 0.75f, 0.75f, 1}},
                                           TintCase{"Disabled", false, false, {0.6f, 0.6f, 0.6f, 0.75f}},
                                           TintCase{
                                               "DisabledAndHeld", false, true, {0.6f, 0.6f, 0.6f, 0.75f}}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(ButtonTest, TintsFadeOverTheFadeDurationInRealTime)
{
    button->colors.pressedColor = {0.0f, 0.0f, 0.0f, 1.0f};
    button->colors.fadeDuration = 0.1f;
    // Stops game time, so the fade can only advance if it uses real time.
    world.time().timeScale = 0.0f;
    pointer->PressAt({300, 300});
    Frame();
    Frame();
    Frame();
    // Two frames of real time into a 0.1 s fade towards black.
    EXPECT_NEAR(image->Tint().r, 1.0f - 2.0f * kFrame / 0.1f, 1e-3f);
    // Enough further frames to finish the fade, which must stop at black.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_NEAR(image->Tint().r, 0.0f, 1e-5f);
}

TEST_F(ButtonTest, WritingTheInteractableFieldDirectlyStillUpdatesTheTint)
{
    // Bypasses SetInteractable, so the change is only picked up when the next frame runs.
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->Tint(), button->colors.disabledColor);
    EXPECT_EQ(button->CurrentState(), rk::Selectable::State::Disabled);
}

TEST_F(ButtonTest, AnExplicitTargetGraphicIsTintedInsteadOfTheOwnOne)
{
    rk::RectTransform* iconRect = MakeRect("Icon", button, {});
    auto* icon = iconRect->gameObject()->AddComponent<rk::UiImage>();
    button->targetGraphic = icon;
    button->SetInteractable(false);
    // No frame runs here: SetInteractable applies the tint itself. The equality also needs the
    // default multiplier to leave disabledColor unchanged.
    EXPECT_EQ(icon->Tint(), button->colors.disabledColor);
    EXPECT_EQ(button->TargetGraphic(), icon);
}

} // namespace
} // namespace ui_test
