/*
 * Checks which objects are told about touches, in which order and how often, by running a small
 * world and reading the text log its recorders share. Each test builds zones, floors and balls,
 * attaches recorders, advances the simulation and then compares log entries, which name the
 * receiver first and the other object after the kind of notice. Several tests act between steps or
 * inside a callback: they move, disable, relayer or destroy objects and check that exits still
 * arrive once. Recorders hold pointers into the fixture, so they are detached before it goes away.
 */
#include "ContactRecorder.h"
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace rk::test
{
namespace
{

// A trigger zone tagged "Finish" and a ball tagged "Ball", each with a recorder on a shared log.
class ContactTest : public PhysicsFixture
{
protected:
    // Tearing the world down sends exits too; the log and the test's locals are gone by then.
    void TearDown() override
    {
        // `log` belongs to this class and is destroyed before the base fixture's `world`, so an
        // exit sent while the world dies would otherwise write into a dead vector. Callbacks may
        // also hold references to locals of the finished test body.
        for (ContactRecorder* recorder : world.FindObjectsOfType<ContactRecorder>(true))
        {
            recorder->log = nullptr;
            recorder->onNotice = nullptr;
        }
    }

    ContactRecorder* Record(GameObject* object)
    {
        // Works on any object; the caller may hook `onNotice` or read `lastCollision` through the
        // returned pointer.
        auto* recorder = object->AddComponent<ContactRecorder>();
        recorder->log = &log;
        return recorder;
    }

    BoxCollider* Zone(const glm::vec3& position)
    {
        // The box is 2 units wide, so an unscaled zone reaches 1 unit from its centre on each
        // axis.
        BoxCollider* zone = StaticBox("Zone", position, glm::vec3(2.f));
        zone->isTrigger = true;
        zone->gameObject()->tag = "Finish";
        Record(zone->gameObject());
        return zone;
    }

    // A ball without gravity gliding along +x.
    Rigidbody* Glider(const glm::vec3& position, float speed)
    {
        Rigidbody* ball = Ball("Ball", position);
        ball->gameObject()->tag = "Ball";
        // With gravity off and nothing solid in the way, a speed of 0 keeps the ball where it was
        // put, which many tests below use to hold a touch.
        ball->SetUseGravity(false);
        ball->SetVelocity({speed, 0.f, 0.f});
        Record(ball->gameObject());
        return ball;
    }

    std::vector<std::string> log;
};

TEST_F(ContactTest, TriggerReportsEnterStayExitInOrderWithTheOtherColliderAndTag)
{
    Zone({0.f, 0.f, 0.f});
    Rigidbody* ball = Glider({-3.f, 0.f, 0.f}, 5.f);
    RunFrames(90);
    EXPECT_EQ(Distinct(log, "Zone:"),
              (std::vector<std::string>{"Zone:TriggerEnter:Ball:Ball", "Zone:TriggerStay:Ball:Ball",
                                        "Zone:TriggerExit:Ball:Ball"}));
    EXPECT_EQ(Distinct(log, "Ball:"),
              (std::vector<std::string>{"Ball:TriggerEnter:Zone:Finish", "Ball:TriggerStay:Zone:Finish",
                                        "Ball:TriggerExit:Zone:Finish"}));
    // `Distinct` hides neighbouring repeats, so a doubled enter would show up only in this count.
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 1);
    EXPECT_GT(CountOf(log, "Zone:TriggerStay:Ball:Ball"), 10);
    // A trigger never pushes: the ball glides on at its speed.
    EXPECT_NEAR(ball->velocity().x, 5.f, 1e-4f);
    // The pair must be forgotten once the exit has been sent.
    EXPECT_EQ(physics().contactPairCount(), 0u);
}

// The enemy box reaches 0.5 from its centre and the ball starts at x = 3 with radius 0.5, so they
// meet when the enemy gets to about x = 2, after some 20 of the 40 moves.
TEST_F(ContactTest, KinematicTriggerCarriedByABodyTouchesAFreeBall)
{
    Rigidbody* enemy = KinematicBox("Enemy", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    enemy->GetComponent<BoxCollider>()->isTrigger = true;
    Record(enemy->gameObject());
    Rigidbody* ball = Ball("Ball", {3.f, 0.f, 0.f});
    ball->gameObject()->tag = "Ball";
    ball->SetUseGravity(false);
    RunFrames(5);
    // Still 2 units apart here, so an entry would mean a false touch.
    EXPECT_TRUE(log.empty());
    for (int step = 0; step < 40; ++step)
    {
        // Each target is taken from where the enemy is now, so a step has to run between moves for
        // the 0.1 advances to add up.
        enemy->MovePosition(enemy->transform()->position() + glm::vec3(0.1f, 0.f, 0.f));
        RunSteps(1);
    }
    EXPECT_EQ(CountOf(log, "Enemy:TriggerEnter:Ball:Ball"), 1);
    EXPECT_GT(CountOf(log, "Enemy:TriggerStay:Ball:Ball"), 3);
    // Compared exactly: the enemy passes through the ball without moving it at all.
    EXPECT_EQ(ball->transform()->position(), glm::vec3(3.f, 0.f, 0.f));
}

TEST_F(ContactTest, CollisionReportsEnterStayExitWithContactsAndImpactSpeed)
{
    BoxCollider* floor = StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    ContactRecorder* floorRecorder = Record(floor->gameObject());
    Rigidbody* ball = Ball("Ball", {0.f, 2.f, 0.f});
    ContactRecorder* ballRecorder = Record(ball->gameObject());
    std::vector<Collision> enters;
    // The recorder overwrites `lastCollision` on each later stay, so the enter is copied out here.
    // The entry has already been logged when the callback runs, which is why `log.back()`
    // identifies the current notice.
    ballRecorder->onNotice = [&](ContactRecorder& r)
    {
        if (log.back() == "Ball:CollisionEnter:Floor:Untagged")
            enters.push_back(r.lastCollision);
    };
    RunFrames(120);
    // Must stop the test on failure, because `front()` on an empty vector is undefined.
    ASSERT_EQ(enters.size(), 1u);
    const Collision& hit = enters.front();
    EXPECT_EQ(hit.collider, floor);
    EXPECT_EQ(hit.gameObject, floor->gameObject());
    // The floor has no body, so the collision names none and its transform is the collider's own.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, floor->transform());
    ASSERT_GT(hit.contactCount(), 0);
    // The normal points towards the receiver: up for the ball, down for the floor, as the floor's
    // recorder shows further on.
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
    // The floor is still and the ball falls: seen from the ball, the floor comes up at it.
    EXPECT_GT(hit.relativeVelocity.y, 4.f);
    EXPECT_EQ(floorRecorder->lastCollision.rigidbody, ball);
    EXPECT_LT(floorRecorder->lastCollision.GetContact(0).normal.y, -0.99f);
    EXPECT_GT(CountOf(log, "Ball:CollisionStay:Floor:Untagged"), 10);
    EXPECT_EQ(CountOf(log, "Ball:CollisionExit:Floor:Untagged"), 0);

    // Gravity goes off first so that the lifted ball does not fall back and begin a second touch.
    ball->SetUseGravity(false);
    ball->transform()->SetPosition({0.f, 5.f, 0.f});
    RunSteps(2);
    EXPECT_EQ(CountOf(log, "Ball:CollisionExit:Floor:Untagged"), 1);
    EXPECT_EQ(CountOf(log, "Floor:CollisionExit:Ball:Untagged"), 1);
    EXPECT_EQ(CountOf(log, "Floor:CollisionEnter:Ball:Untagged"), 1);
}

// The scale turns the 2 unit cube into a slab 10 wide and 2 tall, reaching from y = -1 to 1. The
// ball must enter it, leave it below and keep falling.
TEST_F(ContactTest, TriggerDoesNotHoldUpAFallingBody)
{
    BoxCollider* zone = Zone({0.f, 0.f, 0.f});
    zone->transform()->SetLocalScale({5.f, 1.f, 5.f});
    Rigidbody* ball = Ball("Ball", {0.f, 3.f, 0.f});
    ball->gameObject()->tag = "Ball";
    RunFrames(120);
    EXPECT_LT(ball->transform()->position().y, -5.f);
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 1);
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 1);
    // The zone must not receive any collision notices next to its trigger ones.
    EXPECT_EQ(Distinct(log, "Zone:Collision"), std::vector<std::string>{});
}

// The rule is set as (8, 9) and read as (9, 8), so it has to hold in both directions, while layer
// 8 must still collide with itself.
TEST_F(ContactTest, IgnoredLayerPairNeitherCollidesNorReports)
{
    BoxCollider* floor = StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    floor->gameObject()->layer = 9;
    Record(floor->gameObject());
    Rigidbody* ball = Ball("Ball", {0.f, 2.f, 0.f});
    ball->gameObject()->layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    RunFrames(90);
    // The ball started at y = 2 above a floor whose top is at 0, so a height below -3 means it
    // went through.
    EXPECT_LT(ball->transform()->position().y, -3.f);
    EXPECT_TRUE(log.empty());
}

// The ball starts resting, its centre one radius above the floor, and stays on the default layer
// 0. The rule therefore arrives while the contact exists and must end it rather than merely stop
// new ones.
TEST_F(ContactTest, IgnoringLayersWhileTouchingDropsTheContact)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f})->gameObject()->layer = 4;
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Record(ball->gameObject());
    RunFrames(30);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    Physics::IgnoreLayerCollision(0, 4);
    RunFrames(60);
    EXPECT_LT(ball->transform()->position().y, -2.f);
    EXPECT_EQ(CountOf(log, "Ball:CollisionExit:Floor:Untagged"), 1);
    // Passing false lifts the rule again, read back here with the layers swapped.
    Physics::IgnoreLayerCollision(0, 4, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 0));
}

// The rule for layers 4 and 5 exists from the start but does not concern the ball while it is on
// layer 0. Moving the resting ball to layer 5 must make the existing pair be judged again.
TEST_F(ContactTest, ChangingAnObjectsLayerRefiltersItsPairs)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f})->gameObject()->layer = 4;
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Physics::IgnoreLayerCollision(5, 4);
    RunFrames(30);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    ball->gameObject()->layer = 5;
    RunFrames(60);
    EXPECT_LT(ball->transform()->position().y, -2.f);
}

// Two steps give one enter and one stay. After the collider is disabled the stay count must remain
// at 1 through three more steps, and enabling it again counts as a new touch with a second enter.
TEST_F(ContactTest, DisablingAColliderSendsExitToItsPartner)
{
    Zone({0.f, 0.f, 0.f});
    Rigidbody* ball = Glider({0.f, 0.f, 0.f}, 0.f);
    RunSteps(2);
    ASSERT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 1);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    // Sent at once, not after the next step.
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 1);
    // The side that was disabled gets no exit of its own; its partner alone is told.
    EXPECT_EQ(CountOf(log, "Ball:TriggerExit:Zone:Finish"), 0);
    RunSteps(3);
    EXPECT_EQ(CountOf(log, "Zone:TriggerStay:Ball:Ball"), 1);
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    RunSteps(1);
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 2);
}

// Deactivation reports the exit before the next line runs, whereas `Destroy` is deferred and is
// given a frame to take effect before its exit is counted.
TEST_F(ContactTest, DeactivatingOrDestroyingAnObjectSendsExit)
{
    Zone({0.f, 0.f, 0.f});
    Rigidbody* first = Glider({0.f, 0.f, 0.f}, 0.f);
    RunSteps(1);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 1);
    first->gameObject()->SetActive(true);
    RunSteps(1);
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 2);
    world.Destroy(first->gameObject());
    RunFrames(1);
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 2);
    RunSteps(3);
    EXPECT_EQ(physics().contactPairCount(), 0u);
}

// One way of destroying an object from inside its own callback.
struct DestroyCase
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    bool immediate;
};

class DestroyInCallbackTest : public ContactTest, public ::testing::WithParamInterface<DestroyCase>
{
};

// The ball destroys itself on its first notice. It must then hear nothing more, neither stays from
// the remaining steps nor its own exit, while the zone hears exactly one exit in both modes.
TEST_P(DestroyInCallbackTest, DestroyedObjectIsNotCalledAgain)
{
    Zone({0.f, 0.f, 0.f});
    Rigidbody* ball = Glider({0.f, 0.f, 0.f}, 0.f);
    auto* recorder = ball->GetComponent<ContactRecorder>();
    const bool immediate = GetParam().immediate;
    recorder->onNotice = [this, immediate](ContactRecorder& self)
    {
        if (immediate)
            world.DestroyImmediate(self.gameObject());
        else
            world.Destroy(self.gameObject());
    };
    // Turns false once the object is gone, whereas the plain `ball` pointer must not be used after
    // the frame.
    Ref<GameObject> alive(ball->gameObject());
    // A long frame runs five steps, so a deferred destroy leaves the object in place for four more.
    world.RunFrame(0.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Distinct(log, "Ball:"), std::vector<std::string>{"Ball:TriggerEnter:Zone:Finish"});
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 1);
    // More frames must not send the exit a second time.
    RunFrames(10);
    EXPECT_EQ(CountOf(log, "Zone:TriggerExit:Ball:Ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, DestroyInCallbackTest,
                         ::testing::Values(DestroyCase{"Deferred", false}, DestroyCase{"Immediate", true}),
                         [](const ::testing::TestParamInfo<DestroyCase>& info)
                         { return std::string(info.param.name); });

// The zone is told first and destroys the ball inside that call. The ball's own enter for the same
// touch is still due at that moment and has to be dropped.
TEST_F(ContactTest, PartnerDestroyedByTheFirstCallbackGetsNoNotice)
{
    BoxCollider* zone = Zone({0.f, 0.f, 0.f});
    Rigidbody* ball = Glider({0.f, 0.f, 0.f}, 0.f);
    Ref<GameObject> ballObject(ball->gameObject());
    zone->GetComponent<ContactRecorder>()->onNotice = [&](ContactRecorder&)
    { world.DestroyImmediate(ballObject.Get()); };
    RunSteps(1);
    EXPECT_FALSE(ballObject);
    EXPECT_EQ(Distinct(log, "Ball:"), std::vector<std::string>{});
    RunSteps(2);
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 1);
}

// The collider sits on the child and the body on the root. Both objects hear of the touch, but the
// zone is told about "Hand", the object that owns the collider, and not about "Carrier".
TEST_F(ContactTest, ChildColliderNotifiesItsOwnObjectAndTheBodysObject)
{
    Zone({0.f, 0.f, 0.f});
    GameObject* root = world.CreateGameObject("Carrier");
    Record(root);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* hand = world.CreateGameObject("Hand", root);
    hand->AddComponent<SphereCollider>();
    Record(hand);
    RunSteps(1);
    EXPECT_EQ(CountOf(log, "Carrier:TriggerEnter:Zone:Finish"), 1);
    EXPECT_EQ(CountOf(log, "Hand:TriggerEnter:Zone:Finish"), 1);
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Hand:Untagged"), 1);
}

// Disabling the ball's recorder silences that component alone; the touch still exists, so the zone
// gets its enter.
TEST_F(ContactTest, DisabledComponentsAreNotNotified)
{
    Zone({0.f, 0.f, 0.f});
    Rigidbody* ball = Glider({0.f, 0.f, 0.f}, 0.f);
    ball->GetComponent<ContactRecorder>()->SetEnabled(false);
    RunSteps(2);
    EXPECT_EQ(Distinct(log, "Ball:"), std::vector<std::string>{});
    EXPECT_EQ(CountOf(log, "Zone:TriggerEnter:Ball:Ball"), 1);
}

// The wall covers x from 0 to 1 and so lies inside the zone, yet neither object has a body, and
// such a pair sends nothing.
TEST_F(ContactTest, StaticTriggerAndStaticColliderDoNotReport)
{
    Zone({0.f, 0.f, 0.f});
    StaticBox("Wall", {0.5f, 0.f, 0.f}, glm::vec3(1.f));
    RunSteps(3);
    EXPECT_TRUE(log.empty());
}

// A box resting on a box touches at several points each step; a trigger is still told once per step.
TEST_F(ContactTest, ATriggerTouchingAtSeveralPointsIsToldOncePerStep)
{
    BoxCollider* floor = StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Record(floor->gameObject());
    GameObject* enemy = world.CreateGameObject("Enemy");
    // The floor's top is at y = 0, so a box one unit tall centred here sinks 0.05 into it. Being
    // kinematic, the enemy neither falls nor gets pushed out, and the touch lasts through the
    // steps.
    enemy->transform()->SetPosition({0.f, 0.45f, 0.f});
    enemy->AddComponent<BoxCollider>()->isTrigger = true;
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Record(enemy);
    constexpr int kSteps = 5;
    RunSteps(kSteps);
    for (const std::string side : {"Enemy:Trigger%s:Floor:Untagged", "Floor:Trigger%s:Enemy:Untagged"})
    {
        // Fills the `%s` by plain text replacement. It works on a copy, so `side` keeps its
        // placeholder for the next phase.
        const auto entry = [&](const char* phase)
        {
            std::string text = side;
            return text.replace(text.find("%s"), 2, phase);
        };
        SCOPED_TRACE(side);
        EXPECT_EQ(CountOf(log, entry("Enter")), 1);
        // The first step sends the enter and the other four send one stay each; one notice per
        // contact point would give more.
        EXPECT_EQ(CountOf(log, entry("Stay")), kSteps - 1);
    }
}

// The ball meets three zones one after the other, the last made first: while it touches all three, each
// step tells it about them in the zones' order of creation, not in the order the touches began.
TEST_F(ContactTest, OneStepsNoticesComeInPairOrderWhateverOrderTheTouchesBeganIn)
{
    const char* const zones[] = {"Z1", "Z2", "Z3"};
    // The zones cover x from -1 to 1, 0.5 to 2.5 and 2 to 4. A ball of radius 1 coming from x = 6
    // meets Z3 at 5, Z2 at 3.5 and Z1 at 2, the reverse of their creation.
    for (int zone = 0; zone < 3; ++zone)
        StaticBox(zones[zone], {1.5f * static_cast<float>(zone), 0.f, 0.f}, glm::vec3(2.f))->isTrigger = true;
    Rigidbody* ball = Glider({6.f, 0.f, 0.f}, -3.f);
    ball->GetComponent<SphereCollider>()->radius = 1.f;
    while (ball->transform()->position().x > 1.5f)
        RunSteps(1);
    // Beyond x = 1 the ball would have left Z3. Between 1 and 1.5 it touches all three, and one
    // step moves it just 0.06.
    ASSERT_GT(ball->transform()->position().x, 1.f);
    // Drops the enters and earlier stays so that the log holds the notices of a single step.
    log.clear();
    RunSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Ball:TriggerStay:Z1:Untagged", "Ball:TriggerStay:Z2:Untagged",
                                             "Ball:TriggerStay:Z3:Untagged"}));
}

// A falling ball carries a trigger box of its own, larger than the ball: the box goes down with it (a ray
// from above finds its top), meets the floor before the ball lands and leaves it when the ball is lifted.
TEST_F(ContactTest, AFreeBodysOwnTriggerFollowsItWhereverTheSimulationOrTheCodeMovesIt)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Ball("Ball", {0.f, 3.f, 0.f});
    auto* sensor = ball->gameObject()->AddComponent<BoxCollider>();
    sensor->isTrigger = true;
    // Reaches 1 unit from the centre against the ball's 0.5, so the sensor's top is what a ray
    // from above meets first.
    sensor->size = glm::vec3(2.f);
    Record(ball->gameObject());
    RunSteps(20);
    ASSERT_LT(ball->transform()->position().y, 2.5f);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_EQ(hit.collider, sensor);
    EXPECT_NEAR(hit.point.y, ball->transform()->position().y + 1.f, 1e-3f);
    // The sensor is still clear of the floor, and it must not report the ball's own sphere that it
    // encloses.
    EXPECT_TRUE(log.empty());
    RunFrames(90);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    // At rest the sensor reaches down to y = -0.5, inside the floor, and that long touch is one
    // enter.
    EXPECT_EQ(CountOf(log, "Ball:TriggerEnter:Floor:Untagged"), 1);
    ball->SetUseGravity(false);
    ball->transform()->SetPosition({0.f, 5.f, 0.f});
    RunSteps(2);
    EXPECT_EQ(CountOf(log, "Ball:TriggerExit:Floor:Untagged"), 1);
}

// A touch that began solid stays a collision until it ends, even after the floor turns into a trigger and
// lets the ball fall through: the notices of those steps carry no contact points.
TEST_F(ContactTest, ACollisionWhoseColliderTurnsTriggerGoesOnWithoutPointsUntilItEnds)
{
    BoxCollider* floor = StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    ContactRecorder* recorder = Record(ball->gameObject());
    RunSteps(5);
    ASSERT_EQ(CountOf(log, "Ball:CollisionEnter:Floor:Untagged"), 1);
    // Changed in the middle of a touch; the next step must still send a collision stay, not a
    // trigger enter.
    floor->isTrigger = true;
    log.clear();
    RunSteps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Ball:CollisionStay:Floor:Untagged"});
    EXPECT_EQ(recorder->lastCollision.contactCount(), 0);
    RunFrames(60);
    EXPECT_LT(ball->transform()->position().y, -2.f);
    EXPECT_EQ(CountOf(log, "Ball:CollisionExit:Floor:Untagged"), 1);
    // The log was cleared after the change, so this covers the whole fall through the floor.
    EXPECT_EQ(Distinct(log, "Ball:Trigger"), std::vector<std::string>{});
}

} // namespace
} // namespace rk::test
