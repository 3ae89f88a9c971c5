#include "game/gameplay/EnemyTypeSelector.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTable.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/LevelManager.h"

void EnemyTypeSelector::OnEnable()
{
    const GamePlayVariablesEditor& gamePlay = GameConfig::Instance()->GamePlay;
    // The level manager is only asked when skins are random, so a fixed skin needs none.
    const eCharacterType skin =
        gamePlay.IsEnemySkinRandom ? LevelManager::Instance()->PreviousSelectedEnemySkin : gamePlay.EnemyType;
    ActivateSkin(static_cast<int>(skin));
}

void EnemyTypeSelector::ActivateSkin(int i_SkinIndex)
{
    for (const auto& model : Enemies)
        if (model)
            model->SetActive(false);
    if (i_SkinIndex < 0 || static_cast<std::size_t>(i_SkinIndex) >= Enemies.size())
        return;
    rk::GameObject* model = Enemies[static_cast<std::size_t>(i_SkinIndex)].Get();
    if (!model)
        return;
    model->SetActive(true);
    // Each skin is a model with its own animator: the chase, the jump and the freeze must move the one shown.
    if (auto* enemy = GetComponent<EnemyController>())
        enemy->m_Animator = model->GetComponent<rk::Animator>();
    const auto& types = GameConfig::Instance()->Enemy.EnemyTypes;
    if (static_cast<std::size_t>(i_SkinIndex) < types.size())
        m_EnemyScale = glm::vec3(types[static_cast<std::size_t>(i_SkinIndex)].CharacterScale);
    model->transform()->SetLocalScale(m_EnemyScale);
}

void EnemyTypeSelector::DescribeFields(rk::Fields<EnemyTypeSelector>& f)
{
    f("Enemies", &EnemyTypeSelector::Enemies)("m_Scale", &EnemyTypeSelector::m_Scale);
}
