/*
 * Checks how running tweens are found and killed by int id, by object or all at once, and what
 * becomes of a tween once its target object is destroyed. Most tests start named tweens through
 * Make, whose callbacks append to one shared log, so a single comparison covers which callbacks
 * ran, how often and in what order. The tests about destroyed targets build their tweens directly,
 * because Make passes no target object. Time moves only through the fixture's Run and Step, so
 * anything checked before the first of these happened inside the call itself.
 */
#include "TweenWorldFixture.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace rk::test
{
namespace
{

// Several running tweens, each with its own probe and a log of its callbacks.
class TweenIdsTest : public TweenWorldFixture
{
protected:
    // Animates a fresh probe from 0 to 1 with a linear ease, so at the default duration the value
    // equals the seconds played. The name is captured by copy because the callbacks outlive this
    // call.
    TweenHandle Make(const std::string& name, float duration = 1.f)
    {
        // The getter and setter keep a pointer to the probe. A std::map never moves its elements
        // on insertion, so later Make calls leave that pointer valid; a vector could reallocate
        // and break it.
        Probe& probe = probes[name];
        TweenHandle t = Tweens::To<float>(probe.Getter(), probe.Setter(), 1.f, duration);
        t.SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name + " complete"); })
            .OnKill([this, name] { log.push_back(name + " kill"); });
        return t;
    }

    std::map<std::string, Probe> probes;
    std::vector<std::string> log;
};

TEST_F(TweenIdsTest, KillByIntIdTouchesOnlyThatId)
{
    Make("a").SetId(5);
    Make("b").SetId(5);
    Make("c").SetId(6);
    Make("untagged");
    EXPECT_TRUE(Tweens::IsTweening(5));
    EXPECT_EQ(Tweens::Kill(5), 2);
    EXPECT_FALSE(Tweens::IsTweening(5));
    EXPECT_TRUE(Tweens::IsTweening(6));
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b kill"}));
    Run(0.5);
    // No frame ran before the kill, so "a" still holds its initial 0, while "c" has played half of
    // its second.
    EXPECT_FLOAT_EQ(probes["a"].value, 0.f);
    EXPECT_NEAR(probes["c"].value, 0.5f, 1e-4f);
    EXPECT_EQ(Tweens::Kill(42), 0);
}

TEST_F(TweenIdsTest, KillByIdWithCompleteJumpsToTheEndState)
{
    Make("a").SetId(1);
    Run(0.25);
    EXPECT_EQ(Tweens::Kill(1, true), 1);
    EXPECT_FLOAT_EQ(probes["a"].value, 1.f);
    // A completing kill writes the end value and reports completion before the kill.
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "a kill"}));
}

TEST_F(TweenIdsTest, ObjectIdsAndTargetsAreBothFoundByTheObject)
{
    GameObject* toggle = MakeObject("Toggle");
    GameObject* knob = MakeObject("Knob");
    // This tween knows the object only as its id, while the knob tween below has no id and is
    // found through its target.
    Make("byId").SetId(toggle);
    TransformTweens::LocalMoveX(knob->transform(), 3.f, 1.f).OnKill([this] { log.push_back("knob kill"); });
    Make("other");
    EXPECT_TRUE(Tweens::IsTweening(toggle));
    // A game object also finds tweens whose target is one of its components (its transform here).
    EXPECT_TRUE(Tweens::IsTweening(knob));
    EXPECT_TRUE(Tweens::IsTweening(knob->transform()));
    EXPECT_EQ(Tweens::Kill(toggle), 1);
    EXPECT_EQ(Tweens::Kill(knob), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"byId kill", "knob kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenIdsTest, IsTweeningCanAskForPlayingOnly)
{
    TweenHandle t = Make("a").SetId(3);
    t.Pause();
    EXPECT_TRUE(Tweens::IsTweening(3));
    // The second argument narrows the search to tweens that are playing, which leaves out the
    // paused one.
    EXPECT_FALSE(Tweens::IsTweening(3, true));
}

TEST_F(TweenIdsTest, KillAllSparesTheListedIdsWithoutCompletingTheOthers)
{
    Make("rays").SetId(-100);
    Make("noKill").SetId(-90);
    Make("example").SetId(1);
    Make("default").SetId(-80);
    Make("untagged");
    Make("byObject").SetId(MakeObject());
    Run(0.25);
    // Six tweens run and three ids are spared. The untagged tween and the one tagged with an
    // object match no listed int, so they go as well.
    EXPECT_EQ(Tweens::KillAllExcept({-100, -90, 1}), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"default kill", "untagged kill", "byObject kill"}));
    EXPECT_NEAR(probes["default"].value, 0.25f, 1e-4f);
    Run(0.25);
    EXPECT_NEAR(probes["rays"].value, 0.5f, 1e-4f);
    EXPECT_NEAR(probes["example"].value, 0.5f, 1e-4f);
    EXPECT_NEAR(probes["default"].value, 0.25f, 1e-4f);
}

TEST_F(TweenIdsTest, KillAllWithCompleteEndsEverything)
{
    Make("a");
    // This one is still waiting in its delay, yet a completing KillAll must take it to its end
    // value too.
    Make("b").SetDelay(3.f);
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_FLOAT_EQ(probes["a"].value, 1.f);
    EXPECT_FLOAT_EQ(probes["b"].value, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "a kill", "b complete", "b kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenIdsTest, KillingFromACallbackDuringTheUpdateStopsTheOthersAtOnce)
{
    // Setting OnComplete again replaces the callback from Make, which is why the log holds no
    // "short complete".
    Make("short", 0.25f).OnComplete([] { Tweens::KillAll(); });
    Make("long", 1.f);
    Make("later", 1.f);
    Run(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"short kill", "long kill", "later kill"}));
    // "later" comes after "short" in the pass, so its last write was one frame before the kill:
    // 0.25 - 1/128 = 0.2421875.
    EXPECT_NEAR(probes["later"].value, 0.25f - kFrame, 1e-4f);
}

TEST_F(TweenIdsTest, AKillCallbackThatKillsAgainFiresNothingTwice)
{
    TweenHandle a = Make("a").SetId(9);
    // Replaces the logging callback from Make and kills again from inside the kill. "b" must
    // already be dealt with when KillAll(true) runs, or "b complete" would show up in the log.
    a.OnKill(
        [this]
        {
            log.push_back("a kill");
            Tweens::Kill(9);
            Tweens::KillAll(true);
        });
    Make("b").SetId(9);
    Tweens::Kill(9);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b kill"}));
}

TEST_F(TweenIdsTest, ATweenWhoseTargetWasDestroyedIsKilledAndNeverWritesAgain)
{
    GameObject* image = MakeObject("Image");
    Probe& probe = probes["fade"];
    // Passing the object as target ties the tween's life to it; the probe itself stays valid after
    // the object is gone.
    Tweens::To<float>(image, probe.Getter(), probe.Setter(), 1.f, 1.f)
        .OnKill([this] { log.push_back("fade kill"); })
        .OnComplete([this] { log.push_back("fade complete"); });
    Run(0.25);
    // Taken just before the destruction, so any later write shows as a difference.
    const int writes = probe.writes;
    Object::DestroyImmediate(image);
    Run(0.5);
    EXPECT_EQ(probe.writes, writes);
    EXPECT_EQ(log, (std::vector<std::string>{"fade kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenIdsTest, ADeferredDestroyKillsTheTweenOnTheNextFrameWithoutWriting)
{
    GameObject* cube = MakeObject("Cube");
    int kills = 0;
    TweenHandle t = TransformTweens::Move(cube->transform(), glm::vec3(10.f), 1.f).OnKill([&] { ++kills; });
    Step();
    Object::Destroy(cube);
    // Destroy does not act at the call, so two frames run to let the object go and the tween
    // notice it.
    Step();
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenIdsTest, ACompletingKillOfATweenWithADeadTargetOnlyKills)
{
    GameObject* image = MakeObject("Image");
    Probe& probe = probes["fade"];
    Tweens::To<float>(image, probe.Getter(), probe.Setter(), 1.f, 1.f)
        .SetId(4)
        .OnComplete([this] { log.push_back("complete"); })
        .OnKill([this] { log.push_back("kill"); });
    Object::DestroyImmediate(image);
    Tweens::Kill(4, true);
    // No frame ran, so the completing kill is the only possible writer, and it must skip the end
    // value when the target is dead.
    EXPECT_EQ(probe.writes, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenIdsTest, ATweenWhoseTargetDiesBeforeStartingNeverReadsIt)
{
    GameObject* image = MakeObject("Image");
    bool read = false;
    Tweens::To<float>(
        image,
        [&]
        {
            read = true;
            return 0.f;
        },
        [](float) {}, 1.f, 1.f)
        .SetDelay(0.5f);
    // The getter runs when a tween starts. The object dies within the 0.5 s delay, so the start
    // that would come during the following second must not happen.
    Object::DestroyImmediate(image);
    Run(1.0);
    EXPECT_FALSE(read);
}

} // namespace
} // namespace rk::test
