/*
 * Copies a local pose between a live Transform and the plain struct whose three members the field
 * table binds to file keys.
 */
#include "engine/scene/TransformFields.h"

#include "engine/core/Transform.h"

namespace rk
{

TransformFields TransformFields::From(const Transform& transform)
{
    // Filled in declaration order; position and scale are both vec3, so swapping those members
    // would still compile.
    return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

void TransformFields::ApplyTo(Transform& transform) const
{
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

void TransformFields::DescribeFields(Fields<TransformFields>& fields)
{
    fields("position", &TransformFields::position)("rotation", &TransformFields::rotation)(
        "scale", &TransformFields::scale);
}

} // namespace rk
