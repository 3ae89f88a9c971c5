/*
 * Shows the stored level number plus an offset as text, written on enabling and again at every
 * game or level reset until it is disabled.
 */
#include "game/gameplay/LevelNumberText.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/core/StorageManager.h"
#include "sdk/core/GameManagerBase.h"

#include <string>

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

void LevelNumberText::OnEnable()
{
    GameManagerBase::OnGameReset.Subscribe(this, &LevelNumberText::Refresh);
    GameManagerBase::OnLevelReset.Subscribe(this, &LevelNumberText::Refresh);
    Refresh();
}

void LevelNumberText::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &LevelNumberText::Refresh);
    GameManagerBase::OnLevelReset.Unsubscribe(this, &LevelNumberText::Refresh);
}

void LevelNumberText::Refresh()
{
    // With a stored level of 4 and m_Offset 1 the label reads 5; an object without a Text is left
    // alone.
    if (rk::Text* text = GetComponent<rk::Text>())
        text->SetText(std::to_string(QuorvelSDKSlim::StorageManager::Instance()->CurrentLevel() + m_Offset));
}

void LevelNumberText::DescribeFields(rk::Fields<LevelNumberText>& f)
{
    f("m_Offset", &LevelNumberText::m_Offset);
}
