/*
 * Binds the base colour and hit-test switch for serialisation, leaving out the tint.
 */
#include "engine/ui/Graphic.h"

namespace rk
{

void Graphic::DescribeFields(Fields<Graphic>& fields)
{
    fields("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
}

} // namespace rk
