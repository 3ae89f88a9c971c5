/*
 * Defines the destructor where GameObject is complete, as freeing the roots requires.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace rk
{

Scene::~Scene() = default;

} // namespace rk
