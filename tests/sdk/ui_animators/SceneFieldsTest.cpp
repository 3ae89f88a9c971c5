// The animators placed from a scene document by their field names.

#include "AnimatorWorld.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "sdk/ui/Mover.h"
#include "sdk/ui/Rotator.h"
#include "sdk/ui/SimpleRotator.h"

#include <gtest/gtest.h>

namespace
{

// One object carrying three animators, with enum fields written both ways: LoopType as the number
// 1, which must load as Yoyo, and UpdateType as the name "FixedUpdate". The test reads the fields
// back from the components that Instantiate builds from this text.
const char* kAnimated = R"({"format": 1, "objects": [{"name": "Animated", "components": [
    {"type": "Mover", "PlayOnEnable": true, "StartTime": 0.5, "UseTweenID": true, "TweenID": -90,
     "Duration": 2, "Ease": 0, "LoopCount": -1, "LoopType": 1, "IsLocal": true, "FinalPosition": [4, 0, 0]},
    {"type": "Rotator", "IsLocal": false, "FinalLocalRotation": [0, 0, 90], "Id": 12},
    {"type": "SimpleRotator", "UpdateType": "FixedUpdate", "Speed": 3, "RotationVector": [0, 1, 0]}]}]})";

TEST_F(AnimatorWorld, ASceneDocumentSetsTheAnimatorsFieldsByName)
{
    // No frame is run after this, so the playing tween seen below was started by the instantiation
    // itself, through PlayOnEnable.
    rk::GameObject* object = rk::Instantiate(*rk::Prefab::FromText(kAnimated));
    auto* mover = object->GetComponent<QuorvelSDKSlim::Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->IsLocal);
    EXPECT_EQ(mover->FinalID(), TweenIDsBase::NoKillOnReset);
    EXPECT_EQ(mover->LoopCount, -1);
    // StartTime is a share of the duration: 0.5 of 2 seconds puts the tween at 1 second, halfway
    // to x = 4, hence 2 below.
    EXPECT_EQ(mover->LoopType, rk::LoopType::Yoyo);
    // Woken, enabled and playing from a second into its endless two-second yoyo.
    EXPECT_FLOAT_EQ(mover->Tween.Elapsed(), 1.f);
    EXPECT_NEAR(mover->transform()->localPosition().x, 2.f, 1e-4f);

    auto* rotator = object->GetComponent<QuorvelSDKSlim::Rotator>();
    ASSERT_NE(rotator, nullptr);
    EXPECT_FALSE(rotator->IsLocal);
    EXPECT_EQ(rotator->FinalID(), 12);
    // The document has no such field; the order comes with the component type.
    EXPECT_EQ(rotator->executionOrder(), -10);

    auto* spinner = object->GetComponent<QuorvelSDKSlim::SimpleRotator>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->UpdateType, QuorvelSDKSlim::eUpdateType::FixedUpdate);
    EXPECT_FLOAT_EQ(spinner->Speed, 3.f);
}

} // namespace
