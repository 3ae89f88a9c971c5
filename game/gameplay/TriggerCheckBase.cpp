/*
 * Turns the physics callbacks for tagged colliders into one on/off state with two notifications.
 * Enter and stay events both pass through Matches and the IsActive check into Enter, which records
 * the object and calls OnIsActive; a matching exit undoes this and calls OnIsNotActive.
 */
#include "game/gameplay/TriggerCheckBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTable.h"
#include "sdk/util/ExtensionMethods.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

bool TriggerCheckBase::Matches(const rk::Collider* i_Other) const
{
    if (!i_Other)
        return false;
    // An empty tag list matches nothing, because any_of over an empty range is false.
    return std::any_of(TagsToCheck.begin(), TagsToCheck.end(),
                       [&](eTags i_Tag) { return i_Other->CompareTag(TagName(i_Tag)); });
}

void TriggerCheckBase::OnTriggerEnter(rk::Collider* i_Other)
{
    if (Matches(i_Other) && !IsActive)
        Enter(i_Other->gameObject());
}

void TriggerCheckBase::OnTriggerStay(rk::Collider* i_Other)
{
    // Needed after one of two matching objects leaves: the exit cleared IsActive, and the next
    // stay event of the other turns it on again.
    if (Matches(i_Other) && !IsActive)
        Enter(i_Other->gameObject());
}

void TriggerCheckBase::Enter(rk::GameObject* i_Object)
{
    // Set before the callback runs, so OnIsActive already sees the new state and list.
    IsActive = true;
    const rk::Ref<rk::GameObject> object = i_Object;
    if (std::find(ObjectsInsideTrigger.begin(), ObjectsInsideTrigger.end(), object) ==
        ObjectsInsideTrigger.end())
        ObjectsInsideTrigger.push_back(object);
    ExtensionMethods::InvokeSafe(OnIsActive);
}

void TriggerCheckBase::OnTriggerExit(rk::Collider* i_Other)
{
    if (!Matches(i_Other) || !IsActive)
        return;
    IsActive = false;
    std::erase(ObjectsInsideTrigger, rk::Ref<rk::GameObject>(i_Other->gameObject()));
    ExtensionMethods::InvokeSafe(OnIsNotActive);
}

void TriggerCheckBase::Reset()
{
    IsActive = false;
    ObjectsInsideTrigger.clear();
}

void TriggerCheckBase::DescribeFields(rk::Fields<TriggerCheckBase>& f)
{
    f("TagsToCheck", &TriggerCheckBase::TagsToCheck)("IsActive", &TriggerCheckBase::IsActive);
}

} // namespace QuorvelSDKSlim
