#pragma once
// Dresses a pooled enemy in one of its skin models whenever it is enabled.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <glm/vec3.hpp>
#include <vector>

// Shows the skin model of the configured (or last randomly drawn) enemy skin.
class EnemyTypeSelector : public rk::Component
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<EnemyTypeSelector>& f);

    // Skin models, indexed by the skin's value.
    std::vector<rk::Ref<rk::GameObject>> Enemies;
    // The scale last given to the shown model.
    glm::vec3 m_EnemyScale{1.f};
    // Not read.
    float m_Scale = 1.f;

    // Picks the skin: the level manager's previous random enemy skin, or the fixed one.
    void OnEnable() override;
    // Hides every model, shows entry `i_SkinIndex` at its configured uniform scale, and makes its animator
    // the one the enemy's controller drives.
    void ActivateSkin(int i_SkinIndex);
};
