// The animators of interface elements: AnchorMover on a rectangle, TextBlinker on a label.

#include "AnimatorWorld.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "sdk/ui/AnchorMover.h"
#include "sdk/ui/TextBlinker.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using QuorvelSDKSlim::AnchorMover;
using QuorvelSDKSlim::TextBlinker;

void ExpectColor(glm::vec4 i_Actual, glm::vec4 i_Expected)
{
    // Channels are compared one by one so that a failure says which of them is off.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(i_Actual[i], i_Expected[i], 1e-4f) << "channel " << i;
}

class AnchorMoverTest : public AnimatorWorld
{
protected:
    // A linear one-second move of a rectangle anchored at (10, 20) to (110, 20).
    AnchorMover* PlaceMover()
    {
        return Place<AnchorMover>(
            {},
            [](AnchorMover& m)
            {
                // The rectangle is added inside the callback so that the mover finds it when it
                // wakes and captures (10, 20) as its start.
                m.gameObject()->AddComponent<rk::RectTransform>()->anchoredPosition = {10.f, 20.f};
                // The target has three components but an anchored position only two, so the z of 5
                // must have no effect.
                m.FinalPosition = {110.f, 20.f, 5.f};
                m.Duration = 1.f;
                m.Ease = rk::Ease::Linear;
                m.PlayOnEnable = true;
            });
    }

    static glm::vec2 Anchored(const AnchorMover* i_Mover)
    {
        return i_Mover->GetComponent<rk::RectTransform>()->anchoredPosition;
    }
};

// Half of the 100 units from 10 gives 60. Unlike the rotator, which turns on from where it is, a
// restart here first puts the rectangle back at the captured start, so the second run covers the
// whole way again and ends at 110, not beyond.
TEST_F(AnchorMoverTest, MovesTheAnchoredPositionAndRestartsFromTheCapturedOne)
{
    AnchorMover* mover = PlaceMover();
    Run(0.5);
    EXPECT_NEAR(Anchored(mover).x, 60.f, 1e-3f);
    EXPECT_FLOAT_EQ(Anchored(mover).y, 20.f);
    mover->StartAnimation();
    // Checked without running a frame: StartAnimation itself moves the rectangle back.
    EXPECT_FLOAT_EQ(Anchored(mover).x, 10.f);
    Run(1.0);
    EXPECT_FLOAT_EQ(Anchored(mover).x, 110.f);
}

TEST_F(AnchorMoverTest, AGameResetPutsTheRectangleBackAndStopsIt)
{
    AnchorMover* mover = PlaceMover();
    Run(0.5);
    ResetGame();
    EXPECT_FLOAT_EQ(Anchored(mover).x, 10.f);
    EXPECT_FALSE(mover->Tween.IsActive());
    // Playing on after the reset shows that no tween is left to pull the rectangle away from its
    // start again.
    Run(0.5);
    EXPECT_FLOAT_EQ(Anchored(mover).x, 10.f);
}

// With no RectTransform on the object the mover has nothing to move. Waking with PlayOnEnable, an
// explicit start and a reset must all pass without a crash and without leaving an active tween.
TEST_F(AnchorMoverTest, WithoutARectangleItDoesNothing)
{
    AnchorMover* mover = Place<AnchorMover>({}, [](AnchorMover& m) { m.PlayOnEnable = true; });
    EXPECT_FALSE(mover->Tween.IsActive());
    mover->StartAnimation();
    mover->ResetValues();
    Run(0.5);
    EXPECT_FALSE(mover->Tween.IsActive());
}

// Which of the two label fields are assigned, and whether the blinker is told to treat its final
// value as relative. Both labels exist in the world in every case.
struct BlinkCase
{
    const char* name;
    bool withPlain;
    bool withRich;
    bool isRelative;
};

class TextBlinkerTable : public AnimatorWorld, public ::testing::WithParamInterface<BlinkCase>
{
};

TEST_P(TextBlinkerTable, BlinksThePlainLabelOrElseTheRichOneFromInitialToFinal)
{
    const BlinkCase& c = GetParam();
    // This colour differs from both ends of the blink, so a change to the label that should be
    // left alone is noticed.
    const glm::vec4 untouched{0.2f, 0.4f, 0.6f, 1.f};
    const glm::vec4 initial{1.f, 1.f, 0.f, 1.f};
    const glm::vec4 final{1.f, 0.f, 0.f, 0.5f};
    rk::Text* plain = world.CreateGameObject("Plain")->AddComponent<rk::Text>();
    rk::RichText* rich = world.CreateGameObject("Rich")->AddComponent<rk::RichText>();
    plain->SetColor(untouched);
    rich->SetColor(untouched);
    TextBlinker* blinker = Place<TextBlinker>({},
                                              [&](TextBlinker& b)
                                              {
                                                  if (c.withPlain)
                                                      b.Text = plain;
                                                  if (c.withRich)
                                                      b.RichText = rich;
                                                  b.Initial = initial;
                                                  b.Final = final;
                                                  b.Ease = rk::Ease::Linear;
                                                  b.IsRelative = c.isRelative;
                                              });
    // A rich label is also an rk::Text, so both can be checked through the same pointer type. The
    // plain label is the expected one whenever it is assigned, even if the rich one is too.
    rk::Text* blinked = c.withPlain ? static_cast<rk::Text*>(plain) : rich;
    rk::Text* other = c.withPlain ? static_cast<rk::Text*>(rich) : plain;
    // The blinker applies Initial as soon as it is placed, before StartAnimation is called.
    ExpectColor(blinked->Color(), initial);
    blinker->StartAnimation();
    Run(0.5);
    // Midway between the two colours: (1, 0.5, 0, 0.75). Alpha is blended like the other channels.
    ExpectColor(blinked->Color(), (initial + final) * 0.5f);
    Run(0.5);
    ExpectColor(blinked->Color(), final);
    ExpectColor(other->Color(), untouched);
    // The reset goes back to Initial and not to the colour the label had before the blinker was
    // placed.
    ResetGame();
    ExpectColor(blinked->Color(), initial);
}

// In the relative case, adding Final to Initial would end at (2, 1, 0, 1.5); the expected end is
// Final itself, as in the other cases.
INSTANTIATE_TEST_SUITE_P(Labels, TextBlinkerTable,
                         ::testing::Values(BlinkCase{"PlainWinsOverRich", true, true, false},
                                           BlinkCase{"RichWhenNoPlain", false, true, false},
                                           // A colour has no offset: the blink still ends at Final.
                                           BlinkCase{"RelativeIsIgnored", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
