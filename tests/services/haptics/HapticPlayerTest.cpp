/*
 * Checks that the haptic player records each pattern it is asked to play and rumbles a game
 * controller when one is connected. A virtual SDL controller stands in for the hardware and stores
 * the strengths it receives, which the tests compare with the player's own RumbleFor table. The
 * fixture supplies a clock that stands still until a test sets it. The last tests need no
 * controller and check the table itself.
 */
#include "services/haptics/HapticPlayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace services
{
namespace
{

constexpr HapticPattern kAllPatterns[] = {
    HapticPattern::Selection,   HapticPattern::Success,     HapticPattern::Warning,
    HapticPattern::Failure,     HapticPattern::LightImpact, HapticPattern::MediumImpact,
    HapticPattern::HeavyImpact,
};

// An SDL virtual game controller that remembers every rumble it was asked for.
class VirtualController
{
public:
    // Motor strengths as SDL passes them, from 0 to 0xFFFF.
    struct Request
    {
        Uint16 low;
        Uint16 high;
    };

    // SDL keeps a pointer to this object for the rumble callback, so it must stay at one address
    // while attached.
    VirtualController()
    {
        // SDL counts these calls for each subsystem; the destructor's SDL_QuitSubSystem balances
        // this one.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = this;
        // A lambda without captures, as SDL takes a plain function pointer; the object comes back
        // through userdata. Returning 0 tells SDL that the rumble worked.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high)
        {
            static_cast<VirtualController*>(self)->requests.push_back({low, high});
            return 0;
        };
        // A negative result means the attach failed, which Attached() reports.
        m_Index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController()
    {
        // The device has to go while the subsystem is still running.
        Detach();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool Attached() const { return m_Index >= 0; }
    void Detach()
    {
        if (m_Index >= 0)
            SDL_JoystickDetachVirtual(m_Index);
        // Resetting the index makes a second call do nothing, so the destructor can follow a
        // test's own Detach.
        m_Index = -1;
    }

    std::vector<Request> requests;

private:
    int m_Index = -1;
};

// The player reads its time from m_Now through the captured this, so a test sets the time of the
// next record by assigning to m_Now.
class HapticPlayerTest : public ::testing::Test
{
protected:
    double m_Now = 0.0;
    HapticPlayer m_Player{[this] { return m_Now; }};
};

TEST_F(HapticPlayerTest, RecordsEveryPatternWithItsTimeAndOptionsWithoutAController)
{
    ASSERT_FALSE(m_Player.HasController());
    m_Now = 1.5;
    m_Player.Play(HapticPattern::LightImpact);
    m_Now = 2.25;
    m_Player.Play(HapticPattern::Failure, true, false);

    ASSERT_EQ(m_Player.Records().size(), 2u);
    const HapticRecord& first = m_Player.Records()[0];
    EXPECT_EQ(first.pattern, HapticPattern::LightImpact);
    // 1.5 and 2.25 are exact in binary, so plain equality is enough.
    EXPECT_EQ(first.time, 1.5);
    // Play was given only the pattern here, so these two checks fix the default values of its
    // options.
    EXPECT_FALSE(first.defaultToRegularVibrate);
    EXPECT_TRUE(first.allowVibrationOnLegacyDevices);
    EXPECT_FALSE(first.rumbled);
    const HapticRecord& second = m_Player.Records()[1];
    EXPECT_EQ(second.pattern, HapticPattern::Failure);
    EXPECT_EQ(second.time, 2.25);
    EXPECT_TRUE(second.defaultToRegularVibrate);
    EXPECT_FALSE(second.allowVibrationOnLegacyDevices);
}

TEST_F(HapticPlayerTest, ClearForgetsRecordsAndVibrations)
{
    m_Player.Play(HapticPattern::Success);
    m_Player.Vibrate();
    EXPECT_EQ(m_Player.VibrationCount(), 1);
    m_Player.ClearRecords();
    EXPECT_TRUE(m_Player.Records().empty());
    EXPECT_EQ(m_Player.VibrationCount(), 0);
}

TEST_F(HapticPlayerTest, EveryPatternRumblesAConnectedControllerWithItsProfile)
{
    // The fixture built the player before this controller existed, so the player has to notice one
    // that is connected later.
    VirtualController controller;
    ASSERT_TRUE(controller.Attached()) << SDL_GetError();
    ASSERT_TRUE(m_Player.HasController());

    for (HapticPattern pattern : kAllPatterns)
    {
        // Emptied for each pattern, so that front() is the first request this pattern made;
        // further requests are allowed.
        controller.requests.clear();
        m_Player.Play(pattern);
        HapticPlayer::Rumble expected = HapticPlayer::RumbleFor(pattern);
        ASSERT_FALSE(controller.requests.empty()) << int(pattern);
        // Strengths are fractions scaled to 16 bits, and the cast cuts off the remainder: 0.5
        // gives 32767.5 and so 32767.
        EXPECT_EQ(controller.requests.front().low, Uint16(expected.low * 0xFFFF)) << int(pattern);
        EXPECT_EQ(controller.requests.front().high, Uint16(expected.high * 0xFFFF)) << int(pattern);
        EXPECT_TRUE(m_Player.Records().back().rumbled);
    }
}

TEST_F(HapticPlayerTest, AnUnpluggedControllerIsDroppedAndPatternsStillRecord)
{
    VirtualController controller;
    // Makes sure the player had found the controller before it is pulled out, so that the drop
    // afterwards is a real change.
    ASSERT_TRUE(m_Player.HasController());
    controller.Detach();
    m_Player.Play(HapticPattern::HeavyImpact);
    EXPECT_FALSE(m_Player.Records().back().rumbled);
    EXPECT_FALSE(m_Player.HasController());
}

TEST_F(HapticPlayerTest, PlainVibrationRumblesToo)
{
    VirtualController controller;
    // HasController is not asked first, so Vibrate has to find the controller by itself. It leaves
    // no pattern record.
    m_Player.Vibrate();
    EXPECT_FALSE(controller.requests.empty());
    EXPECT_TRUE(m_Player.Records().empty());
}

TEST(HapticPatterns, EveryPatternCanBeFeltAndImpactsGrowWithTheirWeight)
{
    for (HapticPattern pattern : kAllPatterns)
    {
        HapticPlayer::Rumble rumble = HapticPlayer::RumbleFor(pattern);
        EXPECT_GT(rumble.milliseconds, 0u) << int(pattern);
        EXPECT_GT(rumble.low + rumble.high, 0.0f) << int(pattern);
    }
    // Combines strength and length into one number to compare: strengths 0.5 and 0.25 for 40 ms
    // give 30. The order required is selection, light, medium, heavy.
    auto energy = [](HapticPattern p)
    {
        HapticPlayer::Rumble r = HapticPlayer::RumbleFor(p);
        return (r.low + r.high) * float(r.milliseconds);
    };
    EXPECT_LT(energy(HapticPattern::LightImpact), energy(HapticPattern::MediumImpact));
    EXPECT_LT(energy(HapticPattern::MediumImpact), energy(HapticPattern::HeavyImpact));
    EXPECT_LT(energy(HapticPattern::Selection), energy(HapticPattern::LightImpact));
}

TEST(HapticPatterns, OutOfRangeValuesFeelLikeSuccess)
{
    HapticPlayer::Rumble success = HapticPlayer::RumbleFor(HapticPattern::Success);
    // Values on both sides of the range: -1 below it, 7 and 100 above.
    for (int value : {-1, 7, 100})
    {
        HapticPlayer::Rumble rumble = HapticPlayer::RumbleFor(HapticPattern(value));
        EXPECT_EQ(rumble.milliseconds, success.milliseconds) << value;
        EXPECT_EQ(rumble.low, success.low) << value;
    }
}

} // namespace
} // namespace services
