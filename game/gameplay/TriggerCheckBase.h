#pragma once
// A trigger that reports when an object with one of the checked tags is inside it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "game/gameplay/eTags.h"

#include <functional>
#include <vector>

namespace rk
{
class Collider;
} // namespace rk

namespace QuorvelSDKSlim
{

// Tracks a single presence: the first matching object in makes it active, any matching object out ends it.
class TriggerCheckBase : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<TriggerCheckBase>& f);

    // Tags that count, compared by their names.
    std::vector<eTags> TagsToCheck;
    // A matching object is inside.
    bool IsActive = false;
    // Called when the trigger becomes active; may be empty.
    std::function<void()> OnIsActive;
    // Called when the trigger stops being active; may be empty.
    std::function<void()> OnIsNotActive;
    // The matching objects seen inside.
    std::vector<rk::Ref<rk::GameObject>> ObjectsInsideTrigger;

    // A matching object entering activates the trigger.
    void OnTriggerEnter(rk::Collider* i_Other) override;
    // A matching object staying activates the trigger when it is not active.
    void OnTriggerStay(rk::Collider* i_Other) override;
    // A matching object leaving deactivates the trigger.
    void OnTriggerExit(rk::Collider* i_Other) override;
    // Inactive, with nothing recorded inside.
    void Reset();

private:
    // Whether `i_Other`'s object carries one of the checked tags.
    bool Matches(const rk::Collider* i_Other) const;
    // Becomes active with `i_Object` inside.
    void Enter(rk::GameObject* i_Object);
};

} // namespace QuorvelSDKSlim
