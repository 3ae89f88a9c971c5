/*
 * Drives a slider both by SetValue and by the pointer, and checks the value, the fill and handle
 * anchors and the change notifications together. A value is clamped to the range, rounded if
 * asked, and turned into a fraction that moves the anchors. Listeners hear about it only if the
 * stored value changed.
 */
#include "UiWorld.h"

#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

#include <vector>

namespace ui_test
{
namespace
{

class SliderTest : public UiWorld
{
protected:
    void SetUp() override
    {
        rk::Canvas* canvas = MakeCanvas();
        // 800 wide from x = 100 to 900, 60 high around y = 500.
        rk::RectTransform* rect = MakeRect("Slider", canvas, {{0, 0}, {0, 0}, {500, 500}, {800, 60}});
        // Gives the pointer something to hit on the slider's own object.
        rect->gameObject()->AddComponent<rk::UiImage>();
        fill = MakeRect("Fill", rect, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
        // Both x anchors sit at the left edge, so moving them together slides the 60 wide handle
        // without stretching it.
        handle = MakeRect("Handle", rect, {{0, 0}, {0, 1}, {0, 0}, {60, 0}});
        slider = rect->gameObject()->AddComponent<rk::Slider>();
        // Set before a test changes the value, so the first change already moves both rectangles.
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }

    rk::RectTransform* fill = nullptr;
    rk::RectTransform* handle = nullptr;
    rk::Slider* slider = nullptr;
    // The values listeners were given, in order.
    std::vector<float> changes;
};

struct ValueCase
{
    const char* name;
    float min;
    float max;
    bool whole;
    float set;
    float value;
    float normalized;
};

class SliderValues : public SliderTest, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(SliderValues, ValuesAreClampedRoundedAndDriveTheFillAndHandle)
{
    const ValueCase& c = GetParam();
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    // The range and rounding are set first, because the value is clamped and rounded against them
    // here.
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value);
    // (value - min) / (max - min): 14.6 rounds to 15, and (15 - 10) / 10 = 0.5. The empty range 5
    // to 5 would divide by zero and must give 0.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, c.normalized);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, c.normalized);
    // The fill starts at anchor 0, so its width is that fraction of the slider's 800 units.
    EXPECT_NEAR(fill->Size().x, 800.0f * c.normalized, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(ValueCase{"Inside", 0, 1, false, 0.25f, 0.25f, 0.25f},
                                           ValueCase{"AboveMax", 0, 1, false, 7.0f, 1.0f, 1.0f},
                                           ValueCase{"BelowMin", 0, 1, false, -2.0f, 0.0f, 0.0f},
                                           ValueCase{"WholeNumbers", 10, 20, true, 14.6f, 15.0f, 0.5f},
                                           ValueCase{"EmptyRange", 5, 5, false, 9.0f, 5.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ListenersHearOnlyRealChanges)
{
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3.0f);
    slider->SetValue(9.0f);
    slider->SetValueWithoutNotify(0.1f);
    // The repeated 0.5 is silent. 3 is clamped to 1 and reported, 9 is clamped to the same 1 and
    // is not. The last call moves the fill but tells no one.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.1f);
}

TEST_F(SliderTest, AProgressBarIgnoresThePointerAndAnInteractableSliderFollowsIt)
{
    // An interactable slider would go to 0.25 here; by default it ignores the pointer.
    Tap({300, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    slider->interactable = true;
    // Four steps: the press, two moves by way of x = 500, and one far past the right end.
    pointer->PressAt({300, 500}).MoveTo({700, 520}, 2).MoveTo({2000, 520});
    Frame();
    // The press alone sets the value: (300 - 100) / 800 = 0.25.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    Frame();
    Frame();
    // Two frames for the two moves: (700 - 100) / 800 = 0.75.
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    // Dragged past the end: the value stops at the maximum.
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

} // namespace
} // namespace ui_test
