#include "ContactRecorder.h"
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"

namespace rk::test
{
namespace
{

// Logs the name of each contact hook it hears; overrides none itself.
class HookListener : public Component
{
public:
    // Shared log; must outlive the listener.
    std::vector<std::string>* log = nullptr;

protected:
    // Logs `hook` while a log is set.
    void Heard(const char* hook) const
    {
        if (log)
            log->push_back(hook);
    }
};

// Each of these overrides exactly one hook: the physics must call it although the other five are not.
class CollisionEnterListener : public HookListener
{
public:
    void OnCollisionEnter(const Collision&) override { Heard("CollisionEnter"); }
};
class CollisionStayListener : public HookListener
{
public:
    void OnCollisionStay(const Collision&) override { Heard("CollisionStay"); }
};
class CollisionExitListener : public HookListener
{
public:
    void OnCollisionExit(const Collision&) override { Heard("CollisionExit"); }
};
class TriggerEnterListener : public HookListener
{
public:
    void OnTriggerEnter(Collider*) override { Heard("TriggerEnter"); }
};
class TriggerStayListener : public HookListener
{
public:
    void OnTriggerStay(Collider*) override { Heard("TriggerStay"); }
};
class TriggerExitListener : public HookListener
{
public:
    void OnTriggerExit(Collider*) override { Heard("TriggerExit"); }
};
// Overrides nothing itself: the hook it inherits still counts.
class InheritedTriggerStayListener final : public TriggerStayListener
{
};

template <class Listener>
void AddListener(GameObject& object, std::vector<std::string>& log)
{
    object.AddComponent<Listener>()->log = &log;
}

struct HookCase
{
    const char* name;
    // Puts the listener on the ball.
    void (*add)(GameObject& ball, std::vector<std::string>& log);
    // The ball glides through a trigger zone rather than landing on a floor and leaving it.
    bool trigger;
    // What the listener must log.
    const char* heard;
};

// Tearing the world down sends exits too: the test's log is gone by then, so the listeners let go of it.
class HookLogTest : public PhysicsFixture
{
protected:
    void TearDown() override
    {
        for (HookListener* listener : world.FindObjectsOfType<HookListener>(true))
            listener->log = nullptr;
        for (ContactRecorder* recorder : world.FindObjectsOfType<ContactRecorder>(true))
            recorder->log = nullptr;
    }

    std::vector<std::string> log;
};

class ContactHookTest : public HookLogTest, public ::testing::WithParamInterface<HookCase>
{
};

TEST_P(ContactHookTest, AComponentOverridingOneHookHearsItAndNothingElse)
{
    const HookCase& hook = GetParam();
    Rigidbody* ball = Ball("Ball", {hook.trigger ? -3.f : 0.f, hook.trigger ? 0.f : 1.f, 0.f});
    hook.add(*ball->gameObject(), log);
    if (hook.trigger)
    {
        StaticBox("Zone", {0.f, 0.f, 0.f}, glm::vec3(2.f))->isTrigger = true;
        ball->SetUseGravity(false);
        ball->SetVelocity({5.f, 0.f, 0.f});
        RunFrames(90);
    }
    else
    {
        StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
        RunFrames(60);
        ball->SetUseGravity(false);
        ball->transform()->SetPosition({0.f, 5.f, 0.f});
        RunSteps(2);
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(CountOf(log, hook.heard), static_cast<int>(log.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, ContactHookTest,
    ::testing::Values(
        HookCase{"CollisionEnter", AddListener<CollisionEnterListener>, false, "CollisionEnter"},
        HookCase{"CollisionStay", AddListener<CollisionStayListener>, false, "CollisionStay"},
        HookCase{"CollisionExit", AddListener<CollisionExitListener>, false, "CollisionExit"},
        HookCase{"TriggerEnter", AddListener<TriggerEnterListener>, true, "TriggerEnter"},
        HookCase{"TriggerStay", AddListener<TriggerStayListener>, true, "TriggerStay"},
        HookCase{"TriggerExit", AddListener<TriggerExitListener>, true, "TriggerExit"},
        HookCase{"InheritedTriggerStay", AddListener<InheritedTriggerStayListener>, true, "TriggerStay"}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// Only the carrying body's object listens; the solid collider is on a child that hears nothing itself.
TEST_F(HookLogTest, ABodysObjectHearsTheCollisionsOfItsChildColliderWithTheirContacts)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    GameObject* carrier = world.CreateGameObject("Carrier");
    carrier->transform()->SetPosition({0.f, 1.f, 0.f});
    auto* recorder = carrier->AddComponent<ContactRecorder>();
    recorder->log = &log;
    carrier->AddComponent<Rigidbody>();
    GameObject* hand = world.CreateGameObject("Hand", carrier);
    auto* sphere = hand->AddComponent<SphereCollider>();
    RunFrames(60);
    EXPECT_EQ(CountOf(log, "Carrier:CollisionEnter:Floor:Untagged"), 1);
    ASSERT_GT(CountOf(log, "Carrier:CollisionStay:Floor:Untagged"), 0);
    const Collision& stay = recorder->lastCollision;
    ASSERT_GT(stay.contactCount(), 0);
    EXPECT_NEAR(stay.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_EQ(stay.GetContact(0).thisCollider, sphere);
    EXPECT_EQ(stay.transform, stay.collider->transform());
}

} // namespace
} // namespace rk::test
