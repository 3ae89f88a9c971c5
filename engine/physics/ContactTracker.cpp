#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <optional>

namespace rk
{

namespace
{
// Raises a flag for as long as it lives, or until ended, even when a callback throws.
class SendingScope
{
public:
    explicit SendingScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~SendingScope() { End(); }
    SendingScope(const SendingScope&) = delete;
    SendingScope& operator=(const SendingScope&) = delete;
    void End() { m_Flag = false; }

private:
    bool& m_Flag;
};

bool Receives(const Component& component)
{
    return component.isActiveAndEnabled() && !component.IsDestroyRequested() &&
           !component.gameObject()->awaitsDestruction();
}
} // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b)
{
    const std::uint64_t idA = a.InstanceId();
    const std::uint64_t idB = b.InstanceId();
    return idA < idB ? Key{idA, idB} : Key{idB, idA};
}

void ContactTracker::AddPoint(Collider& a, Collider& b, const ContactPoint& contact,
                              const glm::vec3& velocityA, const glm::vec3& velocityB)
{
    m_Points.push_back({KeyOf(a, b), &a, &b, m_Details.size()});
    m_Details.push_back({contact, velocityA, velocityB});
}

void ContactTracker::AddTouch(Collider& a, Collider& b)
{
    m_Points.push_back({KeyOf(a, b), &a, &b, kNoDetail});
}

void ContactTracker::Clear()
{
    m_Pairs.clear();
    m_Points.clear();
    m_Details.clear();
}

void ContactTracker::Retire(Pair& pair)
{
    if (pair.gone || !pair.a || !pair.b)
        return;
    m_Ended.push_back(std::move(pair));
    // An exit carries no contacts.
    m_Ended.back().pointCount = 0;
}

void ContactTracker::SortPoints()
{
    // A manifold's points come together: sort the runs of one pair, not the points, then gather.
    m_Runs.clear();
    for (std::size_t i = 0; i < m_Points.size(); ++i)
        if (m_Runs.empty() || m_Points[i].key != m_Runs.back().key)
            m_Runs.push_back({m_Points[i].key, i, 1});
        else
            ++m_Runs.back().count;
    // Runs of one key keep the order Bullet reported them in, as a stable sort would, without its buffer.
    const auto byKey = [](const Run& x, const Run& y)
    { return x.key != y.key ? x.key < y.key : x.first < y.first; };
    // Bullet keeps its manifolds in creation order, which in a settled scene is mostly key order already.
    if (std::is_sorted(m_Runs.begin(), m_Runs.end(), byKey))
        return;
    std::sort(m_Runs.begin(), m_Runs.end(), byKey);
    m_Sorted.clear();
    for (const Run& run : m_Runs)
        m_Sorted.insert(m_Sorted.end(), m_Points.begin() + static_cast<std::ptrdiff_t>(run.first),
                        m_Points.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
    std::swap(m_Points, m_Sorted);
}

void ContactTracker::Process()
{
    SortPoints();
    m_Next.clear();
    m_Ended.clear();
    m_Notices.clear();
    std::size_t known = 0;
    for (std::size_t first = 0; first < m_Points.size();)
    {
        const Point& point = m_Points[first];
        std::size_t end = first;
        while (end < m_Points.size() && m_Points[end].key == point.key)
            ++end;
        while (known < m_Pairs.size() && m_Pairs[known].key < point.key)
            Retire(m_Pairs[known++]);
        const bool stays = known < m_Pairs.size() && m_Pairs[known].key == point.key && !m_Pairs[known].gone;
        if (stays)
            m_Next.push_back(std::move(m_Pairs[known++]));
        else
            m_Next.push_back(Pair{point.key, Ref<Collider>(point.a), Ref<Collider>(point.b),
                                  point.a->isTrigger || point.b->isTrigger});
        m_Next.back().firstPoint = first;
        m_Next.back().pointCount = end - first;
        m_Notices.push_back({stays ? Phase::Stay : Phase::Enter, m_Next.size() - 1});
        first = end;
    }
    while (known < m_Pairs.size())
        Retire(m_Pairs[known++]);
    std::swap(m_Pairs, m_Next);

    SendingScope sending(m_Sending);
    for (const Notice& notice : m_Notices)
    {
        const Pair& pair = m_Pairs[notice.pair];
        // A collider that left the simulation during an earlier notice already sent its exits.
        if (!pair.gone && pair.a && pair.b && pair.a->isSimulated() && pair.b->isSimulated())
            Send(notice.phase, pair, true, true);
    }
    for (const Pair& pair : m_Ended)
        if (pair.a && pair.b && pair.a->isSimulated() && pair.b->isSimulated())
            Send(Phase::Exit, pair, true, true);
    sending.End();
    std::erase_if(m_Pairs, [](const Pair& pair) { return pair.gone; });
    m_Ended.clear();
    m_Points.clear();
    m_Details.clear();
}

void ContactTracker::Forget(Collider& collider)
{
    std::vector<Pair> ended;
    for (Pair& pair : m_Pairs)
    {
        if (pair.gone || (pair.a.Get() != &collider && pair.b.Get() != &collider))
            continue;
        ended.push_back(Pair{pair.key, pair.a, pair.b, pair.trigger});
        pair.gone = true;
    }
    // While notifications go out the table stays put; Process drops the forgotten pairs afterwards.
    if (!m_Sending)
        std::erase_if(m_Pairs, [](const Pair& pair) { return pair.gone; });
    // Sent at once, while the leaving collider still exists for the partner to look at.
    for (const Pair& pair : ended)
        Send(Phase::Exit, pair, pair.a.Get() != &collider, pair.b.Get() != &collider);
}

void ContactTracker::Send(Phase phase, const Pair& pair, bool toA, bool toB) const
{
    if (toA)
        SendTo(phase, pair, pair.a, pair.b, true);
    if (toB)
        SendTo(phase, pair, pair.b, pair.a, false);
}

template <class Notify>
void ContactTracker::ForEachReceiver(GameObject& object, std::uint8_t hooks, const Ref<Collider>& self,
                                     const Ref<Collider>& other, Notify&& notify)
{
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        // A callback may destroy either side; nothing more is said about a pair that is gone.
        if (!self || !other)
            return;
        Component* component = components[i].get();
        // Transforms, colliders, bodies and renderers never listen: most notices stop here.
        if (!component->Overrides(hooks) || !Receives(*component))
            continue;
        notify(*component);
        if (!self || !other)
            return;
        // A callback that took components off the object moved the rest down: go on after this one.
        if (i >= components.size() || components[i].get() != component)
        {
            const auto at = std::find_if(components.begin(), components.end(),
                                         [&](const auto& c) { return c.get() == component; });
            i = at != components.end() ? static_cast<std::size_t>(at - components.begin()) : i - 1;
        }
    }
}

Collision ContactTracker::DescribeCollision(const Pair& pair, Collider& other, bool selfIsA) const
{
    Collision collision;
    collision.collider = &other;
    collision.gameObject = other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other.transform();
    collision.contacts.reserve(pair.pointCount);
    const PointDetail* first = nullptr;
    for (std::size_t i = 0; i < pair.pointCount; ++i)
    {
        // A collision goes on after a side turned trigger, until it ends; a trigger's touch has no points.
        const std::size_t detail = m_Points[pair.firstPoint + i].detail;
        if (detail == kNoDetail)
            continue;
        first = first ? first : &m_Details[detail];
        ContactPoint contact = m_Details[detail].contact;
        if (!selfIsA)
        {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
        collision.contacts.push_back(contact);
    }
    if (first)
        collision.relativeVelocity =
            selfIsA ? first->velocityB - first->velocityA : first->velocityA - first->velocityB;
    return collision;
}

void ContactTracker::SendTo(Phase phase, const Pair& pair, const Ref<Collider>& self,
                            const Ref<Collider>& other, bool selfIsA) const
{
    if (!self || !other)
        return;
    // Described for the first listener only: most solid notices have none.
    std::optional<Collision> collision;
    auto notify = [&](Component& component)
    {
        if (pair.trigger)
        {
            if (phase == Phase::Enter)
                component.OnTriggerEnter(other.Get());
            else if (phase == Phase::Stay)
                component.OnTriggerStay(other.Get());
            else
                component.OnTriggerExit(other.Get());
            return;
        }
        if (!collision)
            collision = DescribeCollision(pair, *other, selfIsA);
        if (phase == Phase::Enter)
            component.OnCollisionEnter(*collision);
        else if (phase == Phase::Stay)
            component.OnCollisionStay(*collision);
        else
            component.OnCollisionExit(*collision);
    };
    const std::uint8_t hooks = pair.trigger ? kTriggerHooks : kCollisionHooks;
    GameObject* own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* carrier = body ? body->gameObject() : nullptr;
    if (own->MayOverride(hooks))
        ForEachReceiver(*own, hooks, self, other, notify);
    if (carrier && carrier != own && carrier->MayOverride(hooks) && self && other)
        ForEachReceiver(*carrier, hooks, self, other, notify);
}

} // namespace rk
