/*
 * Loads the character controller through the asset cache and checks that its data fits what the
 * code relies on: state names, clip events, bone names, follow-up states and the kick's speed
 * parameter. The fixture registers the animation types and loads the controller before each test.
 * The last test goes further: it builds a character from a skin, plays the kick for a fixed number
 * of frames and counts the events that reach a component beside the animator.
 */
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterBones.h"
#include "engine/anim/CharacterBuilder.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

const char* const kController = "anim/controllers/Character.json";

// The state names the game plays, and the events each state's clip must carry.
const std::map<std::string, std::vector<std::string>> kStateEvents{{"MiddleSpeedRun", {}},
                                                                   {"JumpOver", {}},
                                                                   {"Throw", {"ThrowBall"}},
                                                                   {"FootballCatchv2", {"EnableLine"}},
                                                                   {"FootballCatchv3", {"EnableLine"}},
                                                                   {"Strike", {}},
                                                                   {"Idle", {}},
                                                                   {"FootballCatchv1", {"EnableLine"}},
                                                                   {"Waving", {}},
                                                                   {"Idlev2", {}},
                                                                   {"MiddleSpeedRunv2", {}},
                                                                   {"MiddleSpeedRunv3", {}},
                                                                   {"StrikeAction", {"ThrowBall"}}};

class ShippedAnimations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rk::RegisterAnimTypes();
        controller = rk::AssetCache::Of(world).Load<rk::AnimatorController>(kController);
    }
    // Declared before the controller, so it is destroyed after it: the test lets go of its asset
    // while the world still exists.
    rk::World world{2};
    std::shared_ptr<const rk::AnimatorController> controller;
};

TEST_F(ShippedAnimations, EveryGameStateExistsWithItsEvents)
{
    for (const auto& [state, expected] : kStateEvents)
    {
        const int index = controller->FindState(state);
        // A negative index means the state is missing. The assert ends the test there, because the
        // index is used as a subscript just below.
        ASSERT_GE(index, 0) << state;
        std::vector<std::string> events;
        for (const rk::AnimationEvent& event : controller->states()[index].clip->events())
            events.push_back(event.name);
        // Whole lists are compared, so order and repeats count: a second ThrowBall in Throw fails,
        // and so does any event in a state listed with none.
        EXPECT_EQ(events, expected) << state;
    }
}

TEST_F(ShippedAnimations, KickPlaybackFollowsTheStrikeSpeedParameter)
{
    const auto& parameters = controller->parameters();
    const auto strikeSpeed = std::find_if(parameters.begin(), parameters.end(),
                                          [](const auto& entry) { return entry.first == "StrikeSpeed"; });
    // Must stop the test on failure, since the iterator is dereferenced next.
    ASSERT_NE(strikeSpeed, parameters.end());
    EXPECT_FLOAT_EQ(strikeSpeed->second, 1.f);
    // The state refers to its parameter by name, so renaming only one of the two fails here.
    EXPECT_EQ(controller->states()[controller->FindState("StrikeAction")].speedParameter, "StrikeSpeed");
}

TEST_F(ShippedAnimations, ClipsAnimateOnlyStandardBones)
{
    const std::set<std::string_view> bones(rk::kCharacterBones.begin(), rk::kCharacterBones.end());
    for (const rk::AnimatorState& state : controller->states())
        for (const rk::BoneTrack& track : state.clip->tracks())
            EXPECT_TRUE(bones.count(track.bone)) << state.name << " animates unknown bone " << track.bone;
}

TEST_F(ShippedAnimations, OneShotClipsReturnToAStateThatExists)
{
    for (const rk::AnimatorState& state : controller->states())
    {
        // Looping clips and states that name no follow-up are skipped; the rest must name a state
        // that can be found.
        if (!state.clip->loop() && !state.next.empty())
        {
            EXPECT_GE(controller->FindState(state.next), 0) << state.name;
        }
    }
}

// Counts the events the model's animator sends.
class EventCounter : public rk::Component, public rk::AnimationEventReceiver
{
public:
    // A name seen for the first time starts at zero, so its first event makes the count 1.
    void OnAnimationEvent(const std::string& event) override { ++counts[event]; }
    std::map<std::string, int> counts;
};

TEST_F(ShippedAnimations, KickOnABuiltSkinReleasesTheBallOnceThenIdles)
{
    const auto skin = rk::AssetCache::Of(world).Load<rk::SkinDescription>("anim/skins/ThinStickman.json");
    rk::GameObject* model = rk::CharacterBuilder::Build(*skin, nullptr, glm::vec4(1.f));
    // Added to the object that holds the animator, and before a frame runs, so no event of the
    // kick can be missed.
    auto* counter = model->AddComponent<EventCounter>();
    auto* animator = model->GetComponent<rk::Animator>();
    ASSERT_NE(animator, nullptr);
    animator->Play("StrikeAction");
    animator->SetFloat("StrikeSpeed", 1.f);
    // 120 steps of 1/60 s are two seconds of world time, passed without real waiting. The kick
    // must have ended and handed over to Idle by then.
    for (int frame = 0; frame < 120; ++frame)
        world.RunFrame(1.f / 60.f);
    // Zero would mean the event never arrived, two that it fired again. A name that was never
    // received reads as 0, because the lookup inserts it.
    EXPECT_EQ(counter->counts["ThrowBall"], 1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

} // namespace
