#pragma once
// Turns the touching pairs of each step into enter, stay and exit notifications.

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace rk
{

class Collider;

// Remembers which collider pairs touch and tells both sides when that starts, goes on or ends.
// Notifications are sent after the step, to every enabled component of each collider's object and
// of its rigid body's object; objects destroyed or awaiting destruction are skipped.
class ContactTracker
{
public:
    // One pair found touching in a step; contacts are seen from `a` (normals point from b to a).
    struct Touch
    {
        // The collider with the smaller instance id.
        Collider* a = nullptr;
        // The other collider.
        Collider* b = nullptr;
        // Contact points seen from a.
        std::vector<ContactPoint> contacts;
        // Velocity of a's body before the step.
        glm::vec3 velocityA{0.f};
        // Velocity of b's body before the step.
        glm::vec3 velocityB{0.f};
    };

    // Key of a pair: the two colliders' instance ids, smaller first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Records the pairs touching after a step and sends the notifications, in key order.
    void Process(std::map<Key, Touch> touching);
    // Forgets every pair of `collider` and sends exit notifications to its partners now.
    void Forget(Collider& collider);
    // Drops every pair without notifying anybody (world teardown).
    void Clear() { m_Pairs.clear(); }
    // Number of pairs currently touching.
    std::size_t pairCount() const { return m_Pairs.size(); }
    // The key of the pair of `a` and `b`.
    static Key KeyOf(const Collider& a, const Collider& b);

private:
    // Which notification a notice carries.
    enum class Phase
    {
        Enter, // first step of a touch
        Stay,  // every later step
        Exit   // the touch ended or a side left the simulation
    };

    // A pair known to touch.
    struct Pair
    {
        // Side a, read as null once destroyed.
        Ref<Collider> a;
        // Side b, read as null once destroyed.
        Ref<Collider> b;
        // Trigger notifications rather than collisions (fixed when the pair began).
        bool trigger = false;
    };

    // One notification waiting to be sent.
    struct Notice
    {
        // Enter, stay or exit.
        Phase phase;
        // The pair concerned.
        Pair pair;
        // Contacts and speeds of this step.
        Touch touch;
    };

    // Sends one notice to side a, side b or both, if both colliders still exist.
    static void Send(const Notice& notice, bool toA, bool toB);
    // Sends one notice to the components around `self`, describing `other`.
    static void SendTo(const Notice& notice, const Ref<Collider>& self, const Ref<Collider>& other,
                       bool selfIsA);

    // Pairs touching after the last step, in key order.
    std::map<Key, Pair> m_Pairs;
};

} // namespace rk
