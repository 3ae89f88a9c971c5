#pragma once
// Making fresh copies of prefabs and of live object trees. The copy wakes (Awake, OnEnable in
// execution order) before the call returns; Start runs before its first frame. Throws SceneError.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace rk
{

class GameObject;
class Prefab;
class Transform;

// A new tree built from `prefab`, under `parent` (or a root of the active scene), named "<root>(Clone)".
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A new tree from `prefab` placed at a world position and rotation before it wakes.
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Builds `prefab` as Instantiate would, hands the root to `inspect` (may throw SceneError), then destroys the
// tree before it ever wakes, the world's random sequence as it was: throws the SceneError building would.
void CheckInstantiate(const Prefab& prefab, const std::function<void(const GameObject&)>& inspect = {});
// A copy of `original`'s tree: references inside it point to the copies, references outside stay.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// As above; null when `original` is null (or destroyed, read through a Ref).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

} // namespace rk
