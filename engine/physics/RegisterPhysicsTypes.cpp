/*
 * Enters the physics components in the shared type registry under fixed text names; a scene file
 * refers to a component by that name, so renaming one here breaks files already saved with it.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraintNames.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

void RegisterPhysicsTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Rigidbody>("Rigidbody");
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<CapsuleCollider>("CapsuleCollider");
}

} // namespace rk
