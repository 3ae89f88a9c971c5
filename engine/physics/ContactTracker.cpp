#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace rk
{

namespace
{
bool AwaitsDestruction(const GameObject* object)
{
    for (; object; object = object->parent())
        if (object->IsDestroyRequested())
            return true;
    return false;
}

bool Receives(const Component& component)
{
    return component.isActiveAndEnabled() && !component.IsDestroyRequested() &&
           !AwaitsDestruction(component.gameObject());
}

// Everything on the collider's object, then on its rigid body's object when that is another one.
std::vector<Ref<Component>> Receivers(Collider& collider)
{
    std::vector<Ref<Component>> receivers;
    for (const auto& component : collider.gameObject()->components())
        receivers.emplace_back(component.get());
    Rigidbody* body = collider.attachedRigidbody();
    if (body && body->gameObject() != collider.gameObject())
        for (const auto& component : body->gameObject()->components())
            receivers.emplace_back(component.get());
    return receivers;
}

std::vector<ContactPoint> ContactsSeenFrom(const std::vector<ContactPoint>& contacts, bool fromA)
{
    std::vector<ContactPoint> seen = contacts;
    if (!fromA)
        for (ContactPoint& contact : seen)
        {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
    return seen;
}
} // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b)
{
    const std::uint64_t idA = a.InstanceId();
    const std::uint64_t idB = b.InstanceId();
    return idA < idB ? Key{idA, idB} : Key{idB, idA};
}

void ContactTracker::Process(std::map<Key, Touch> touching)
{
    std::vector<Notice> notices;
    std::map<Key, Pair> next;
    for (auto& [key, touch] : touching)
    {
        const auto known = m_Pairs.find(key);
        Pair pair = known != m_Pairs.end() ? known->second
                                           : Pair{Ref<Collider>(touch.a), Ref<Collider>(touch.b),
                                                  touch.a->isTrigger || touch.b->isTrigger};
        next.emplace(key, pair);
        notices.push_back({known == m_Pairs.end() ? Phase::Enter : Phase::Stay, pair, std::move(touch)});
    }
    for (const auto& [key, pair] : m_Pairs)
        if (!next.count(key) && pair.a && pair.b)
            notices.push_back({Phase::Exit, pair, Touch{pair.a.Get(), pair.b.Get(), {}, {}, {}}});
    m_Pairs = std::move(next);
    for (const Notice& notice : notices)
    {
        // A collider that left the simulation during an earlier notice already sent its exits.
        if (notice.pair.a && notice.pair.b && notice.pair.a->isSimulated() && notice.pair.b->isSimulated())
            Send(notice, true, true);
    }
}

void ContactTracker::Forget(Collider& collider)
{
    std::vector<Notice> notices;
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
    {
        const Pair& pair = it->second;
        if (pair.a.Get() == &collider || pair.b.Get() == &collider)
        {
            notices.push_back({Phase::Exit, pair, Touch{pair.a.Get(), pair.b.Get(), {}, {}, {}}});
            it = m_Pairs.erase(it);
        }
        else
            ++it;
    }
    // Sent at once, while the leaving collider still exists for the partner to look at.
    for (const Notice& notice : notices)
        Send(notice, notice.pair.a.Get() != &collider, notice.pair.b.Get() != &collider);
}

void ContactTracker::Send(const Notice& notice, bool toA, bool toB)
{
    if (toA)
        SendTo(notice, notice.pair.a, notice.pair.b, true);
    if (toB)
        SendTo(notice, notice.pair.b, notice.pair.a, false);
}

void ContactTracker::SendTo(const Notice& notice, const Ref<Collider>& self, const Ref<Collider>& other,
                            bool selfIsA)
{
    if (!self || !other)
        return;
    Collision collision;
    if (!notice.pair.trigger)
    {
        Collider& hit = *other;
        collision.collider = &hit;
        collision.gameObject = hit.gameObject();
        collision.rigidbody = hit.attachedRigidbody();
        collision.transform = collision.rigidbody ? collision.rigidbody->transform() : hit.transform();
        collision.contacts = ContactsSeenFrom(notice.touch.contacts, selfIsA);
        collision.relativeVelocity = selfIsA ? notice.touch.velocityB - notice.touch.velocityA
                                             : notice.touch.velocityA - notice.touch.velocityB;
    }
    for (const Ref<Component>& receiver : Receivers(*self))
    {
        // A callback may destroy either side; nothing more is said about a pair that is gone.
        if (!self || !other)
            return;
        Component* component = receiver.Get();
        if (!component || !Receives(*component))
            continue;
        if (notice.pair.trigger)
        {
            if (notice.phase == Phase::Enter)
                component->OnTriggerEnter(other.Get());
            else if (notice.phase == Phase::Stay)
                component->OnTriggerStay(other.Get());
            else
                component->OnTriggerExit(other.Get());
        }
        else if (notice.phase == Phase::Enter)
            component->OnCollisionEnter(collision);
        else if (notice.phase == Phase::Stay)
            component->OnCollisionStay(collision);
        else
            component->OnCollisionExit(collision);
    }
}

} // namespace rk
