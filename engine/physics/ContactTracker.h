#pragma once
// Turns the touching pairs of each step into enter, stay and exit notifications.

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rk
{

class Collider;
class Component;
class GameObject;
struct Collision;

// Remembers which collider pairs touch and tells both sides when that starts, goes on or ends.
// Notifications are sent after the step, to every enabled component of each collider's object and
// of its rigid body's object; objects destroyed or awaiting destruction are skipped. The pair table and
// the step's buffers keep their memory from step to step.
class ContactTracker
{
public:
    // Key of a pair: the two colliders' instance ids, smaller first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Adds one contact point of this step between `a` and `b`, where `a` has the smaller instance id;
    // `contact` is seen from a, the velocities are the bodies' before the step.
    void AddPoint(Collider& a, Collider& b, const ContactPoint& contact, const glm::vec3& velocityA,
                  const glm::vec3& velocityB);
    // Adds a touch of this step between `a` and `b` (smaller instance id first) that carries no contact
    // points: a trigger's.
    void AddTouch(Collider& a, Collider& b);
    // Compares the pairs of this step's points with the last step's and sends the notifications: enters and
    // stays in key order, then exits in key order.
    void Process();
    // Forgets every pair of `collider` and sends exit notifications to its partners now.
    void Forget(Collider& collider);
    // Drops every pair without notifying anybody (world teardown).
    void Clear();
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

    // What a solid contact point says beyond its pair.
    struct PointDetail
    {
        // The contact seen from a.
        ContactPoint contact;
        // Velocity of a's body before the step.
        glm::vec3 velocityA;
        // Velocity of b's body before the step.
        glm::vec3 velocityB;
    };

    // One contact point or touch found in the step; small, since the step's points are sorted.
    struct Point
    {
        // The pair it belongs to.
        Key key;
        // Side a (smaller instance id).
        Collider* a;
        // Side b.
        Collider* b;
        // Index of its PointDetail, or kNoDetail for a touch.
        std::size_t detail;
    };

    // The detail index of a touch without contact points.
    static constexpr std::size_t kNoDetail = ~std::size_t{0};

    // A pair known to touch.
    struct Pair
    {
        // The pair's key.
        Key key;
        // Side a, read as null once destroyed.
        Ref<Collider> a;
        // Side b, read as null once destroyed.
        Ref<Collider> b;
        // Trigger notifications rather than collisions (fixed when the pair began).
        bool trigger = false;
        // Forgotten while notifications were being sent; dropped once they are done.
        bool gone = false;
        // This step's contacts: `pointCount` points of the step's buffer from `firstPoint`.
        std::size_t firstPoint = 0;
        // Number of this step's contacts.
        std::size_t pointCount = 0;
    };

    // One notification waiting to be sent.
    struct Notice
    {
        // Enter, stay or exit.
        Phase phase;
        // The pair concerned: an index into the pair table, or into the ended pairs for an exit.
        std::size_t pair;
    };

    // A run of consecutive points of one pair; the key is kept here so that sorting reads no points.
    struct Run
    {
        // The pair's key.
        Key key;
        // Index of the run's first point.
        std::size_t first;
        // Number of points in the run.
        std::size_t count;
    };

    // Orders this step's points by key.
    void SortPoints();
    // Moves the pair that ended into the ended list, when both sides still exist.
    void Retire(Pair& pair);
    // Sends one notice to side a, side b or both, if both colliders still exist.
    void Send(Phase phase, const Pair& pair, bool toA, bool toB) const;
    // Sends one notice to the components around `self`, describing `other`.
    void SendTo(Phase phase, const Pair& pair, const Ref<Collider>& self, const Ref<Collider>& other,
                bool selfIsA) const;
    // What a solid pair's notice tells `self` about `other` (whose sides both exist).
    Collision DescribeCollision(const Pair& pair, Collider& other, bool selfIsA) const;
    // Calls `notify` on each receiving component of `object` whose type overrides one of `hooks`, while the
    // pair's sides exist.
    template <class Notify>
    static void ForEachReceiver(GameObject& object, std::uint8_t hooks, const Ref<Collider>& self,
                                const Ref<Collider>& other, Notify&& notify);

    // Pairs touching after the last step, in key order.
    std::vector<Pair> m_Pairs;
    // The table being built by Process; swapped with m_Pairs.
    std::vector<Pair> m_Next;
    // Pairs that ended this step and still have both sides.
    std::vector<Pair> m_Ended;
    // This step's contact points and touches, sorted by key once the step is done.
    std::vector<Point> m_Points;
    // The details of this step's solid contact points, in the order they were added.
    std::vector<PointDetail> m_Details;
    // The step's runs of points, sorted by key.
    std::vector<Run> m_Runs;
    // The step's points gathered in key order; swapped with m_Points.
    std::vector<Point> m_Sorted;
    // Enter and stay notices of this step, in key order.
    std::vector<Notice> m_Notices;
    // Notifications are being sent: the table must not move.
    bool m_Sending = false;
};

} // namespace rk
