/*
 * Checks how the extended button, the sliding switch and the two-image toggle react to state
 * changes and pointer input. The button and switch tests load a small JSON scene in SetUp, then
 * act through the component or simulated taps. Callbacks append to one shared log, which shows
 * what fired and in what order; tests clear it before the step they measure. The image toggle
 * needs no canvas or input, so its test builds a bare world of its own.
 */
#include "MenuWorld.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ui/ExtendedButton.h"
#include "sdk/ui/ImageToggle.h"
#include "sdk/ui/ToggleButton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace menu_test
{
namespace
{

using QuorvelSDKSlim::ExtendedButton;
using QuorvelSDKSlim::ImageToggle;
using QuorvelSDKSlim::UI::ToggleButton;
using Strings = std::vector<std::string>;

// These colours repeat the ones written in the kButton scene below, so the two must be changed
// together.
constexpr glm::vec4 kBackground{0.3f, 0.8f, 0.4f, 1.f};
constexpr glm::vec4 kIcon{0.2f, 0.4f, 1.f, 1.f};
constexpr glm::vec4 kPlain{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kFace{1.f, 0.9f, 0.2f, 1.f};
constexpr glm::vec4 kOutline{0.1f, 0.1f, 0.3f, 1.f};
// The colour block's default disabled colour: grey at half alpha.
constexpr glm::vec4 kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

// A claim-like button: its own background, a video icon, a plain caption and a rich label.
const char* kButton = R"({"format": 1, "objects": [{"name": "UI",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "Canvas"}],
    "children": [{"name": "Claim",
        "components": [{"type": "RectTransform", "sizeDelta": [500, 200]},
                       {"type": "Image", "color": [0.3, 0.8, 0.4, 1]},
                       {"type": "ExtendedButton", "m_OriginalImage": "@UI/Claim:Image",
                        "m_Images": ["@UI/Claim:Image", "@UI/Claim/Icon:Image"],
                        "m_ImagesOriginalColors": [[0.3, 0.8, 0.4, 1], [0.2, 0.4, 1, 1]],
                        "m_Texts": ["@UI/Claim/Caption:Text"], "m_TextsOriginalColors": [[1, 1, 1, 1]],
                        "m_RichTexts": ["@UI/Claim/Label:RichText"],
                        "m_RichTextsOriginalColors": [[1, 0.9, 0.2, 1]],
                        "m_RichTextsOutlineOriginalColors": [[0.1, 0.1, 0.3, 1]]}],
        "children": [
            {"name": "Icon", "components": [{"type": "RectTransform"},
                                            {"type": "Image", "color": [0.2, 0.4, 1, 1], "raycastTarget": false}]},
            {"name": "Caption", "components": [{"type": "RectTransform"},
                                               {"type": "Text", "text": "x2", "raycastTarget": false}]},
            {"name": "Label", "components": [{"type": "RectTransform"},
                {"type": "RichText", "text": "CLAIM", "color": [1, 0.9, 0.2, 1],
                 "outlineColor": [0.1, 0.1, 0.3, 1], "raycastTarget": false}]}]}]}]})";

// A switch: the row is the button; the knob rests on one of two marks inside the track.
const char* kToggle = R"({"format": 1, "objects": [{"name": "UI",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "Canvas"}],
    "children": [{"name": "Music",
        "components": [{"type": "RectTransform", "sizeDelta": [700, 160]}, {"type": "Image"}, {"type": "Button"},
                       {"type": "ToggleButton"}],
        "children": [
            {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "RichText", "raycastTarget": false}]},
            {"name": "Track", "components": [{"type": "RectTransform", "sizeDelta": [240, 120]}], "children": [
                {"name": "offPosition", "components": [{"type": "RectTransform", "anchoredPosition": [-60, 0]}]},
                {"name": "onPosition", "components": [{"type": "RectTransform", "anchoredPosition": [60, 0]}]},
                {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                    {"type": "ImageToggle", "OnImage": "@UI/Music/Track/Knob/On:Image",
                     "OffImage": "@UI/Music/Track/Knob/Off:Image"}],
                 "children": [{"name": "On", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                              {"name": "Off", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]}]})";

// Compares red, green, blue and alpha separately, with a small tolerance because the tinted values
// come from float products.
void ExpectColor(glm::vec4 i_Actual, glm::vec4 i_Expected, const char* i_What)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(i_Actual[i], i_Expected[i], 1e-5f) << i_What << " component " << i;
}

class ExtendedButtonTest : public MenuWorld
{
protected:
    void SetUp() override { Load(kButton); }
    ExtendedButton* Button() { return At("UI/Claim")->GetComponent<ExtendedButton>(); }
    rk::Graphic* GraphicAt(const char* i_Path) { return At(i_Path)->GetComponent<rk::Graphic>(); }
};

// The claim image is listed in m_Images and is also the m_OriginalImage. The test expects the
// button to leave that one out of its own tinting although it is listed.
TEST_F(ExtendedButtonTest, DisablingTintsEveryListedGraphicFromItsStoredColourAndEnablingRestoresIt)
{
    // Disabling twice shows that the tint starts from the stored colour and not the current one.
    // The icon's red must be 0.2 * 0.78 = 0.156 and its alpha 0.5; tinting the tinted colour again
    // would give about 0.122 and 0.25.
    Button()->SetInteractable(false);
    Button()->SetInteractable(false);
    EXPECT_FALSE(Button()->IsInteractable());
    ExpectColor(GraphicAt("UI/Claim/Icon")->Color(), kIcon * kDisabled, "icon");
    ExpectColor(GraphicAt("UI/Claim/Caption")->Color(), kPlain * kDisabled, "caption");
    const auto* label = At("UI/Claim/Label")->GetComponent<rk::RichText>();
    ExpectColor(label->Color(), kFace * kDisabled, "label face");
    ExpectColor(label->OutlineColor(), kOutline * kDisabled, "label outline");
    // The background is the toolkit's to tint: its own colour stays.
    ExpectColor(GraphicAt("UI/Claim")->Color(), kBackground, "background");

    // One enable undoes both disables, so the calls are not counted.
    Button()->SetInteractable(true);
    EXPECT_TRUE(Button()->IsInteractable());
    ExpectColor(GraphicAt("UI/Claim/Icon")->Color(), kIcon, "icon");
    ExpectColor(GraphicAt("UI/Claim/Caption")->Color(), kPlain, "caption");
    ExpectColor(label->Color(), kFace, "label face");
    ExpectColor(label->OutlineColor(), kOutline, "label outline");
}

TEST_F(ExtendedButtonTest, ColourListShorterThanItsGraphicsLeavesTheRestAlone)
{
    // Two images are listed and one colour remains, the background's, so the icon at index 1 has
    // no stored colour and must keep its own.
    Button()->m_ImagesOriginalColors.resize(1);
    // The face colour list still has its entry, yet the label's face is expected to stay: a rich
    // text is tinted only when both its face and outline colours are stored.
    Button()->m_RichTextsOutlineOriginalColors.clear();
    Button()->SetInteractable(false);
    ExpectColor(GraphicAt("UI/Claim/Icon")->Color(), kIcon, "icon");
    ExpectColor(GraphicAt("UI/Claim/Label")->Color(), kFace, "label face");
}

TEST_F(ExtendedButtonTest, PointerActionsFollowTheToolkitHandlingInOrder)
{
    ExtendedButton* button = Button();
    // Reads the toolkit's state at the moment a callback runs. "held" during the down event and
    // "free" during the up event prove that the toolkit handled the pointer before the callback.
    auto state = [button]
    { return button->CurrentState() == rk::Selectable::State::Pressed ? "held" : "free"; };
    button->OnDownEvent = [&](const rk::PointerEventData&)
    { Log().push_back(std::string("OnDownEvent ") + state()); };
    button->onDown = [] { Log().push_back("onDown"); };
    button->OnUpEvent = [&](const rk::PointerEventData&)
    { Log().push_back(std::string("OnUpEvent ") + state()); };
    button->onUp = [] { Log().push_back("onUp"); };
    button->OnBeginDragEvent = [](const rk::PointerEventData&) { Log().push_back("begin drag"); };
    // An event without the dragging flag is logged as "?", so the later search for "drag" would
    // not find it.
    button->OnDragEvent = [](const rk::PointerEventData& i_Data)
    { Log().push_back(i_Data.dragging ? "drag" : "?"); };
    button->OnEndDragEvent = [](const rk::PointerEventData&) { Log().push_back("end drag"); };
    button->onClick.AddListener([] { Log().push_back("click"); });

    Tap("UI/Claim");
    // A plain tap must give exactly this list: the event with data comes before the plain action
    // each time, the click comes last, and no drag entry appears.
    EXPECT_EQ(Log(), (Strings{"OnDownEvent held", "onDown", "OnUpEvent free", "onUp", "click"}));

    Log().clear();
    const glm::vec2 start{270.f, 480.f};
    pointer->PressAt(start).MoveTo(start + glm::vec2(40.f, 0.f), 2).ReleaseAt(start + glm::vec2(40.f, 0.f));
    Run(0.1f);
    // Gives the index of the first matching entry, or the log's size if there is none. That is why
    // comparing with end checks presence: in a log of 6 entries a missing one gives 6, and 6 < 6
    // fails.
    const auto at = [](const char* i_Entry)
    { return std::find(Log().begin(), Log().end(), i_Entry) - Log().begin(); };
    const auto end = static_cast<std::ptrdiff_t>(Log().size());
    // Must be fatal, because the next two checks index the log directly.
    ASSERT_GE(end, 2);
    EXPECT_EQ(Log()[0], "OnDownEvent held");
    EXPECT_EQ(Log()[1], "onDown");
    // Only the relative order is checked, since the number of drag entries is not fixed by the
    // test. Whether "onUp" comes before or after "end drag" is left open.
    EXPECT_LT(at("begin drag"), at("drag"));
    EXPECT_LT(at("drag"), at("end drag"));
    EXPECT_LT(at("end drag"), end);
    EXPECT_LT(at("onUp"), end);
}

class ToggleButtonTest : public MenuWorld
{
protected:
    void SetUp() override { Load(kToggle); }
    ToggleButton* Toggle() { return At("UI/Music")->GetComponent<ToggleButton>(); }
    // The knob and the two marks share the track as parent, so this x compares directly with the
    // marks at -60 and 60.
    float KnobX() { return At("UI/Music/Track/Knob")->GetComponent<rk::RectTransform>()->LocalPosition().x; }
    bool OnShown() { return At("UI/Music/Track/Knob/On")->activeSelf(); }
    bool OffShown() { return At("UI/Music/Track/Knob/Off")->activeSelf(); }
    std::function<void(bool)> Recorder(std::string i_Who)
    {
        // The name is captured by value because the returned callback outlives this call's
        // parameter.
        return [i_Who](bool i_State) { Log().push_back(i_Who + (i_State ? " on" : " off")); };
    }
};

// The second Set changes the state while the old callback is still in place, so "old on" is
// logged. The new callback takes over without being called.
TEST_F(ToggleButtonTest, SetPlacesTheKnobAtOnceAndReportsOnlyToThePreviousCallback)
{
    Toggle()->Set("Old", false, Recorder("old"));
    Log().clear();
    Toggle()->Set("Music", true, Recorder("new"));
    EXPECT_EQ(Log(), Strings{"old on"});
    EXPECT_FLOAT_EQ(KnobX(), 60.f);
    // Being at 60 with no tween running proves that the knob was placed and not slid.
    EXPECT_FALSE(rk::Tweens::IsTweening(Toggle()));
    EXPECT_TRUE(OnShown());
    EXPECT_FALSE(OffShown());
    EXPECT_EQ(At("UI/Music/Title")->GetComponent<rk::RichText>()->GetText(), "Music");
}

TEST_F(ToggleButtonTest, ClickSlidesTheKnobWithAnOutEaseAndReportsTheNewState)
{
    Toggle()->Set("Music", true, Recorder("cb"));
    Log().clear();
    Tap("UI/Music");
    EXPECT_EQ(Log(), Strings{"cb off"});
    // The report and the image swap have already happened while the knob is still sliding.
    EXPECT_TRUE(rk::Tweens::IsTweening(Toggle()));
    EXPECT_TRUE(OffShown());
    EXPECT_FALSE(OnShown());
    // The knob travels from 60 to -60. At 0.1 of 0.25 s the out-circ ease gives sqrt(1 - 0.6 *
    // 0.6) = 0.8, so x is 60 - 120 * 0.8 = -36, where a linear slide would be at 12. The bounds
    // -48 and -20 leave room for frame timing.
    Run(0.1f);
    // Out-circ: well past the middle after 40 % of the 0.25 s (a linear slide would not be).
    EXPECT_GT(KnobX(), -48.f);
    EXPECT_LT(KnobX(), -20.f);
    // Together with the 0.1 s above this passes the 0.25 s duration, so the slide must have ended
    // on its mark.
    Run(0.2f);
    EXPECT_FLOAT_EQ(KnobX(), -60.f);
    EXPECT_FALSE(rk::Tweens::IsTweening(Toggle()));
}

TEST_F(ToggleButtonTest, SecondClickKillsTheFirstSlideAndSlidesBackFromWhereTheKnobIs)
{
    Toggle()->Set("Music", true, Recorder("cb"));
    Log().clear();
    Tap("UI/Music");
    Run(0.05f);
    // After 0.05 s the ease gives 0.6, which puts the knob near 60 - 72 = -12. Both asserts make
    // sure that the second click really lands during the slide, as the test would prove nothing
    // otherwise.
    const float midway = KnobX();
    ASSERT_GT(midway, -60.f);
    ASSERT_LT(midway, 60.f);
    // The second click is followed by just two frames, so that the knob is read right after the
    // new slide begins. The tolerance of 40 is wide because an out-circ ease moves fastest at its
    // start.
    pointer->PressAt({270.f, 480.f}).ReleaseAt({270.f, 480.f});
    Frame();
    Frame();
    // One frame of the new slide has played: the knob is near where it was, not at either mark.
    EXPECT_NEAR(KnobX(), midway, 40.f);
    EXPECT_GT(KnobX(), -60.f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(KnobX(), 60.f);
    // One entry per click shows that the interrupted slide neither drops a report nor adds one.
    EXPECT_EQ(Log(), (Strings{"cb off", "cb on"}));
}

TEST_F(ToggleButtonTest, ReEnablingReportsTheCurrentStateOnceAndTheNewCallbackReplacesTheOld)
{
    Toggle()->Set("Music", false, Recorder("first"));
    Toggle()->Set("Music", true, Recorder("second"));
    Log().clear();
    // Enabling the object again reports its state without any click. The log holds "second on"
    // alone, so the callback replaced by the second Set is no longer reached.
    At("UI/Music")->SetActive(false);
    At("UI/Music")->SetActive(true);
    EXPECT_EQ(Log(), Strings{"second on"});
    // The disable removed the click listener and the enable put exactly one back.
    Log().clear();
    // A listener registered twice would flip the switch twice on one tap and log "second off"
    // followed by "second on".
    Tap("UI/Music");
    EXPECT_EQ(Log(), Strings{"second off"});
}

TEST(ImageToggleTest, ShowsOnlyTheImageOfItsState)
{
    rk::World world{1};
    auto* toggle = world.CreateGameObject("Knob")->AddComponent<ImageToggle>();
    rk::GameObject* on = world.CreateGameObject("On", toggle->gameObject());
    rk::GameObject* off = world.CreateGameObject("Off", toggle->gameObject());
    toggle->OnImage = on->AddComponent<rk::UiImage>();
    toggle->OffImage = off->AddComponent<rk::UiImage>();
    // An action and the state expected right after it. The actions build on one another, so their
    // order matters.
    struct Step
    {
        std::function<void()> act;
        bool state;
    };
    // Starts with Set, so the outcome does not depend on the initial state. Toggle then runs in
    // both directions, and the last Set switches off from on.
    const Step steps[] = {{[&] { toggle->Set(true); }, true},
                          {[&] { toggle->Toggle(); }, false},
                          {[&] { toggle->Toggle(); }, true},
                          {[&] { toggle->Set(false); }, false}};
    for (const Step& step : steps)
    {
        step.act();
        // Checks the stored state and both objects after each step, since exactly one image object
        // may be active at a time.
        EXPECT_EQ(toggle->m_State, step.state);
        EXPECT_EQ(on->activeSelf(), step.state);
        EXPECT_EQ(off->activeSelf(), !step.state);
    }
}

} // namespace
} // namespace menu_test
