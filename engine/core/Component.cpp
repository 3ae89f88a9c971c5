/*
 * Passes a component's requests on to the current world: enabling to the world itself, delayed
 * calls to its timers, coroutines to its routines. Timers and routines are started with the
 * component as owner, so one call can cancel all of its own. Name and tag are read from the owning
 * object.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rk
{

Component::~Component() = default;

const std::string& Component::name() const
{
    // Needs an owning object, whereas CompareTag answers false without one.
    return m_GameObject->name;
}

const std::string& Component::tag() const
{
    return m_GameObject->tag;
}

bool Component::CompareTag(std::string_view value) const
{
    return m_GameObject && m_GameObject->CompareTag(value);
}

void Component::SetEnabled(bool value)
{
    if (m_Enabled == value)
        return;
    // Set before the world is told, so code run from there sees the new value; before Awake only
    // this flag changes.
    m_Enabled = value;
    if (!m_GameObject || !m_Awake || !World::HasCurrent())
        return;
    if (value)
        World::Current().EnableComponent(*this);
    else
        World::Current().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const
{
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy();
}

void Component::Invoke(std::string methodName, float delaySeconds, std::function<void()> action)
{
    World& world = World::Current();
    // The delay becomes an absolute game time: at time 10, a delay of 2 is filed for 12.
    world.timers().Add(*this, std::move(methodName), world.time().time + delaySeconds, std::move(action));
}

void Component::CancelInvoke(const std::string& methodName)
{
    World::Current().timers().Cancel(*this, &methodName);
}

void Component::CancelInvoke()
{
    World::Current().timers().Cancel(*this, nullptr);
}

bool Component::IsInvoking(const std::string& methodName) const
{
    return World::Current().timers().IsPending(*this, methodName);
}

Coroutine Component::StartCoroutine(Routine routine)
{
    World& world = World::Current();
    return world.routines().Start(*this, std::move(routine), world.time());
}

void Component::StopCoroutine(const Coroutine& routine)
{
    World::Current().routines().Stop(routine);
}

void Component::StopAllCoroutines()
{
    World::Current().routines().StopAll(*this);
}

} // namespace rk
