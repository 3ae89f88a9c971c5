/*
 * Exercises three components that react to the world: a crate that swaps its intact model for
 * loose pieces, a trigger that reports tagged bodies, and a driver that advances particles by
 * fixed steps. Each fixture builds its object inactive, wires the references and only then
 * activates it, so that waking sees the finished setup. Some tests call the component's handlers
 * directly to check one transition at a time, while others run frames so that physics or the clock
 * drives it.
 */
#include "GameplayFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/ExplodingObjectBase.h"
#include "game/gameplay/FixedTimeParticleSystem.h"
#include "game/gameplay/TriggerCheckBase.h"

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::ExplodingObjectBase;
using QuorvelSDKSlim::FixedTimeParticleSystem;
using QuorvelSDKSlim::TriggerCheckBase;

class ExplodingObjectTest : public GameplayFixture
{
protected:
    // A crate at the origin: "Model", and "Exploded Model" with `pieces` pieces in a row (the first with a
    // body).
    ExplodingObjectBase* MakeCrate(int pieces, bool withExplodedModel = true)
    {
        rk::GameObject* object = Inactive("Crate");
        // At height 5 a piece with local height 0.5 lies at world height 5.5, the centre the
        // explosion tests use.
        object->transform()->SetPosition({0, 5, 0});
        world.CreateGameObject("Model", world.CreateGameObject("Visual", object));
        if (withExplodedModel)
        {
            rk::GameObject* exploded = world.CreateGameObject("Exploded Model", object);
            for (int i = 0; i < pieces; ++i)
            {
                rk::GameObject* piece = world.CreateGameObject("Piece" + std::to_string(i), exploded);
                // Three pieces land at x = -1, 0 and 1, so one lies on each side of the centre and
                // one exactly on it.
                piece->transform()->SetLocalPosition({static_cast<float>(i) - 1.f, 0.5f, 0});
                // Boxes 0.4 wide and 1 apart do not touch, so contacts between neighbours cannot
                // disturb the first push.
                piece->AddComponent<rk::BoxCollider>()->size = glm::vec3(0.4f);
                // Only the first piece brings a body; the others have to be given one when the
                // pieces are collected.
                if (i == 0)
                    piece->AddComponent<rk::Rigidbody>();
            }
        }
        auto* crate = object->AddComponent<ExplodingObjectBase>();
        // Finds the models among the children, so it has to come after they are created.
        crate->SetRefs();
        // Equal ends leave a single possible force, which makes two explosions comparable.
        crate->ExplosionForceRange = {6, 6};
        crate->ExplosionRadius = 10.f;
        object->SetActive(true);
        return crate;
    }
};

TEST_F(ExplodingObjectTest, SetRefsFindsBothModelsAndCollectsEveryPieceWithABody)
{
    ExplodingObjectBase* crate = MakeCrate(3);

    ASSERT_TRUE(crate->Model);
    EXPECT_EQ(crate->Model->name, "Model") << "found below another child";
    ASSERT_TRUE(crate->ExplodedModel);
    ASSERT_EQ(crate->ExplodedModelPieces.size(), 3u);
    ASSERT_EQ(crate->ExplodedModelPiecesPos.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(crate->ExplodedModelPieces[i]->gameObject()->name, "Piece" + std::to_string(i));
        EXPECT_TRUE(crate->ExplodedModelPieces[i]->isKinematic());
        // Saved positions are local and share the pieces' index. Putting the pieces back relies on
        // that pairing.
        EXPECT_EQ(crate->ExplodedModelPiecesPos[i], glm::vec3(static_cast<float>(i) - 1.f, 0.5f, 0));
    }
    EXPECT_TRUE(crate->Model->activeSelf()) << "woken intact";
    EXPECT_FALSE(crate->ExplodedModel->activeSelf());
}

// Here SetRefs is never called: the models are assigned by hand and the piece list is left empty.
// Waking then fills the list itself and gives the piece a body.
TEST_F(ExplodingObjectTest, WakeCollectsThePiecesWhenTheSceneDidNot)
{
    rk::GameObject* object = Inactive("Crate");
    rk::GameObject* model = world.CreateGameObject("Model", object);
    rk::GameObject* exploded = world.CreateGameObject("Exploded Model", object);
    world.CreateGameObject("Piece", exploded);
    auto* crate = object->AddComponent<ExplodingObjectBase>();
    crate->Model = model;
    crate->ExplodedModel = exploded;
    object->SetActive(true);

    ASSERT_EQ(crate->ExplodedModelPieces.size(), 1u);
    EXPECT_NE(exploded->children()[0]->GetComponent<rk::Rigidbody>(), nullptr);
    EXPECT_FALSE(exploded->activeSelf());
}

// With no pieces to show, the intact model must stay visible; hiding it would leave nothing in the
// crate's place.
TEST_F(ExplodingObjectTest, ExplodeWithoutAShatteredModelChangesNothing)
{
    ExplodingObjectBase* crate = MakeCrate(0, false);

    crate->Explode({0, 5, 0});

    EXPECT_TRUE(crate->Model->activeSelf());
}

TEST_F(ExplodingObjectTest, ExplodeSwapsTheModelsAndBlowsThePiecesAwayFromTheCentre)
{
    ExplodingObjectBase* crate = MakeCrate(3);

    crate->Explode({0, 5.5f, 0});

    EXPECT_FALSE(crate->Model->activeSelf());
    EXPECT_TRUE(crate->ExplodedModel->activeSelf());
    // No frame has run since Explode, so the velocities are the bare push, before gravity or
    // contacts change them.
    const glm::vec3 left = crate->ExplodedModelPieces[0]->velocity();
    const glm::vec3 middle = crate->ExplodedModelPieces[1]->velocity();
    const glm::vec3 right = crate->ExplodedModelPieces[2]->velocity();
    // A kinematic body ignores forces, so the pieces have to be released before they can be
    // pushed.
    EXPECT_FALSE(crate->ExplodedModelPieces[0]->isKinematic());
    EXPECT_LT(left.x, -1.f);
    EXPECT_GT(right.x, 1.f);
    EXPECT_NEAR(middle.x, 0.f, 1e-4f);
    EXPECT_GT(middle.y, 1.f) << "a piece at the centre goes straight up";
}

TEST_F(ExplodingObjectTest, ExplodingAgainFirstPutsThePiecesBackWhereTheyWere)
{
    ExplodingObjectBase* crate = MakeCrate(3);
    crate->Explode({0, 5.5f, 0});
    const glm::vec3 firstPush = crate->ExplodedModelPieces[2]->velocity();
    Seconds(0.5f);
    // Guards the test itself: if the piece had hardly moved, finding it at its saved place would
    // prove nothing.
    ASSERT_GT(glm::distance(crate->ExplodedModelPieces[2]->transform()->localPosition(),
                            crate->ExplodedModelPiecesPos[2]),
              0.5f);

    // The pieces are still flying here. Velocity left over from the first explosion would add to
    // the new push, and the comparison below would fail.
    crate->Explode({0, 5.5f, 0});

    EXPECT_EQ(crate->ExplodedModelPieces[2]->transform()->localPosition(), crate->ExplodedModelPiecesPos[2]);
    EXPECT_NEAR(glm::distance(crate->ExplodedModelPieces[2]->velocity(), firstPush), 0.f, 1e-3f)
        << "the same push as the first time, from the restored place and at rest";
}

// Two separate ways back to the intact model. The second Explode is needed because the reset has
// already undone the first.
TEST_F(ExplodingObjectTest, DisablingOrAGameResetPutsTheIntactModelBack)
{
    ExplodingObjectBase* crate = MakeCrate(2);
    crate->Explode({0, 5, 0});
    crate->OnCoreLoop_Reset();
    EXPECT_TRUE(crate->Model->activeSelf());
    EXPECT_FALSE(crate->ExplodedModel->activeSelf());

    crate->Explode({0, 5, 0});
    crate->SetEnabled(false);
    EXPECT_TRUE(crate->Model->activeSelf());
    EXPECT_FALSE(crate->ExplodedModel->activeSelf());
}

class TriggerCheckTest : public GameplayFixture
{
protected:
    TriggerCheckTest()
    {
        rk::GameObject* object = Inactive("Check");
        auto* box = object->AddComponent<rk::BoxCollider>();
        box->isTrigger = true;
        // Reaches from -1 to 1 on each axis, so bodies parked at z = 20 are well outside.
        box->size = glm::vec3(2.f);
        check = object->AddComponent<TriggerCheckBase>();
        check->TagsToCheck = {eTags::Player, eTags::Ball};
        // Counters instead of flags, so a repeated report shows up as well as a missing one.
        check->OnIsActive = [this] { ++activations; };
        check->OnIsNotActive = [this] { ++deactivations; };
        object->SetActive(true);
    }

    // A held body tagged `tag`, far from the check.
    rk::Collider* Body(const std::string& tag)
    {
        rk::GameObject* object = Inactive(tag);
        object->tag = tag;
        object->transform()->SetPosition({0, 0, 20});
        auto* sphere = object->AddComponent<rk::SphereCollider>();
        sphere->radius = 0.3f;
        // Kinematic, so neither gravity nor contacts move the body and only the test decides when
        // it enters or leaves.
        object->AddComponent<rk::Rigidbody>()->SetIsKinematic(true);
        object->SetActive(true);
        return sphere;
    }

    TriggerCheckBase* check = nullptr;
    int activations = 0;
    int deactivations = 0;
};

TEST_F(TriggerCheckTest, TaggedBodyMovingInAndOutTurnsTheCheckOnAndOff)
{
    rk::Collider* ball = Body("Ball");
    rk::Collider* stranger = Body("Obstacle");
    // The untracked body stays inside for the rest of the test, so the later count of one also
    // shows that it is never recorded.
    stranger->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(check->IsActive) << "an unchecked tag";

    ball->transform()->SetPosition({0, 0.2f, 0});
    // Several frames, so that the ball is not only entering but also staying inside.
    Frames(3);
    EXPECT_TRUE(check->IsActive);
    ASSERT_EQ(check->ObjectsInsideTrigger.size(), 1u);
    EXPECT_EQ(check->ObjectsInsideTrigger[0].Get(), ball->gameObject());
    EXPECT_EQ(activations, 1) << "staying inside does not report again";

    ball->transform()->SetPosition({0, 0, 20});
    Frames(3);
    EXPECT_FALSE(check->IsActive);
    EXPECT_TRUE(check->ObjectsInsideTrigger.empty());
    EXPECT_EQ(deactivations, 1);
}

// Calls the handlers directly to fix the order of events. Only the entry that turns the check on
// is recorded, so the second body leaves no trace until a stay event arrives for it. Activations
// go 1, 1, then 2, with one deactivation in between.
TEST_F(TriggerCheckTest, TheFirstOfTwoLeavingEndsTheActiveStateAlthoughTheSecondIsInside)
{
    rk::Collider* first = Body("Player");
    rk::Collider* second = Body("Ball");

    check->OnTriggerEnter(first);
    check->OnTriggerEnter(second);
    EXPECT_EQ(activations, 1) << "a second entry changes nothing";
    EXPECT_EQ(check->ObjectsInsideTrigger.size(), 1u);

    check->OnTriggerExit(first);
    EXPECT_FALSE(check->IsActive);
    EXPECT_EQ(deactivations, 1);

    check->OnTriggerStay(second);
    EXPECT_TRUE(check->IsActive) << "the one still inside turns it on again";
    EXPECT_EQ(activations, 2);
}

TEST_F(TriggerCheckTest, ResetForgetsEverythingAndEmptyCallbacksAreSkipped)
{
    // Entering with both callbacks empty must still update the state, so they have to be tested
    // before they are called.
    check->OnIsActive = nullptr;
    check->OnIsNotActive = nullptr;
    rk::Collider* ball = Body("Ball");
    check->OnTriggerEnter(ball);
    ASSERT_TRUE(check->IsActive);

    check->Reset();
    EXPECT_FALSE(check->IsActive);
    EXPECT_TRUE(check->ObjectsInsideTrigger.empty());
    // The ball is no longer recorded after the reset, so its late exit finds nothing to end.
    check->OnTriggerExit(ball);
    EXPECT_EQ(deactivations, 0);
}

class FixedParticlesTest : public GameplayFixture
{
protected:
    FixedParticlesTest()
    {
        rk::GameObject* object = Inactive("Sparks");
        effect = object->AddComponent<rk::ParticleSystem>();
        // Neither system may start by itself, or its clock would already be running before the
        // driver plays it.
        effect->playOnAwake = false;
        child = world.CreateGameObject("Smoke", object)->AddComponent<rk::ParticleSystem>();
        child->playOnAwake = false;
        driver = object->AddComponent<FixedTimeParticleSystem>();
        // Only the parent effect is handed over; the child has to be reached through it.
        driver->ps = effect;
        object->SetActive(true);
    }

    rk::ParticleSystem* effect = nullptr;
    rk::ParticleSystem* child = nullptr;
    FixedTimeParticleSystem* driver = nullptr;
};

// The frame lengths lie on both sides of typical display rates, and the loop reuses one effect,
// which works because Play starts again from zero each time.
TEST_F(FixedParticlesTest, EffectAdvancesByFixedStepsWhateverTheFrameRate)
{
    for (const float frame : {1.f / 30.f, 1.f / 60.f, 1.f / 144.f})
    {
        SCOPED_TRACE(frame);
        driver->Play();
        EXPECT_FLOAT_EQ(effect->emitter().Time(), 0.f);
        // Measured against the world's fixed clock, not the sum of frame times: at 1/144 some
        // frames may hold no fixed step, so the two can differ by part of a step.
        const double before = rk::World::Current().time().fixedTime;

        // Stay within the effect's one-second cycle so its clock reads the time played.
        for (float played = 0.f; played < 0.8f; played += frame)
            world.RunFrame(frame);

        const double stepped = rk::World::Current().time().fixedTime - before;
        EXPECT_NEAR(effect->emitter().Time(), stepped, 1e-4);
        EXPECT_NEAR(child->emitter().Time(), stepped, 1e-4) << "children advance with it";
    }
}

// Stop freezes the clock and does not rewind it. The check that it is above zero keeps the
// comparison from passing on an effect that never ran.
TEST_F(FixedParticlesTest, StopHoldsTheEffectWhereItIs)
{
    driver->Play();
    Frames(30);
    driver->Stop();
    const float held = effect->emitter().Time();

    Frames(30);

    EXPECT_FLOAT_EQ(effect->emitter().Time(), held);
    EXPECT_GT(held, 0.f);
}

} // namespace
} // namespace gameplay_test
