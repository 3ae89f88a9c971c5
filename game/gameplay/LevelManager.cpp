/*
 * Builds the current level from a configured template, fits the scene's players and props to it,
 * and tracks who has the ball and who receives it next. Enabling builds the first level through
 * ResetArea, and each game reset runs the same path again: old level out, new level in, players,
 * props, then enemies after a short delay. Throws and catches come in through SwitchPlayer,
 * BallReleased and BallCatched and go out as static events. A completed level counts the win and
 * draws the skins that the next build wears.
 */
#include "game/gameplay/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TemplateCheckMemo.h"
#include "engine/tween/Tweens.h"
#include "game/config/GameConfig.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlayTally.h"
#include "game/gameplay/PlayerController.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/Managers.h"

using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{

// Number of skins random selection draws from.
constexpr int kCharacterTypeCount = 5;
// Seconds, ignoring the time scale, before a new level places its enemies.
constexpr float kFloorActivationDelay = 0.1f;
// Seconds, ignoring the time scale, during which enemies cannot take a thrown ball.
constexpr float kEnemyGraceSeconds = 0.25f;

// The level events belong to one world: their subscribers die with it.
[[maybe_unused]] const bool s_EventsResetOnTeardown = (rk::World::AddTeardownHook(
                                                           []
                                                           {
                                                               LevelManager::OnBallRelease.Reset();
                                                               LevelManager::OnBallCatch.Reset();
                                                               LevelManager::OnNextPlayerChange.Reset();
                                                               LevelManager::OnLastPlayer.Reset();
                                                               LevelManager::OnPlayerCameraRequest.Reset();
                                                           }),
                                                       true);

// Every game scene wakes with the same templates: each is built for the check once while it stays unchanged.
rk::TemplateCheckMemo s_CheckedTemplates(
    [](const rk::Prefab& i_Template, const rk::GameObject& i_Root)
    {
        if (!i_Root.GetComponent<Level>())
            throw rk::SceneError(i_Template.fileName(), "/objects/0",
                                 "a level template needs a Level on its root");
    });

} // namespace

void LevelManager::OnWakeEvent()
{
    Singleton<LevelManager>::OnWakeEvent();
    // The first level wears the previous skins, so the first completion's draw, which avoids them,
    // never dresses the second level like the first.
    SelectedPlayerSkin = PreviousSelectedPlayerSkin;
    SelectedEnemySkin = PreviousSelectedEnemySkin;
    // A template that is missing or has no Level on its root stops the scene here, at wake,
    // instead of surfacing when a player reaches that level.
    for (const auto& levelTemplate : GameConfig::Instance()->Levels.LevelTemplates)
    {
        if (!levelTemplate)
            throw rk::SceneError(levelTemplate.path(), "", "the level template did not load");
        s_CheckedTemplates.Check(*levelTemplate);
    }
}

const rk::TemplateCheckMemo& LevelManager::TemplateChecks()
{
    return s_CheckedTemplates;
}

void LevelManager::OnEnable()
{
    // The first level is built directly; later ones come from the reset event subscribed to below.
    ResetArea();
    GameManagerBase::OnGameReset.Subscribe(this, &LevelManager::ResetArea);
    GameManagerBase::OnLevelCompleted.Subscribe(this, &LevelManager::GameManager_OnLevelCompleted);
}

void LevelManager::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &LevelManager::ResetArea);
    GameManagerBase::OnLevelCompleted.Unsubscribe(this, &LevelManager::GameManager_OnLevelCompleted);
}

void LevelManager::ResetArea()
{
    EndSequenceStarted = false;
    ComboMultiplier = 1;
    for (const auto& confetti : Confettis)
        if (confetti)
            confetti->Stop();

    // The old level goes before CurrentLevel is overwritten, as this is the reference used to
    // reach it.
    if (CurrentLevel)
        rk::Object::Destroy(CurrentLevel->gameObject());
    QuorvelSDKSlim::StorageManager* storage = QuorvelSDKSlim::StorageManager::Instance();
    CurrentLevel = BuildLevel(storage->CurrentLevel());
    // The steps below read CurrentLevel without a check, so they are skipped when no template
    // could be built.
    if (!CurrentLevel)
        return;

    InitPlayers();
    InitBuildingAndFloorTransforms();
    if (storage->IsFirstAttempt())
        OnPlayerCameraRequest.Invoke();

    // The delayed call holds this level, not CurrentLevel. If another reset destroys it within the
    // 0.1 seconds, the check fails and the new level's enemies are placed only by its own call.
    rk::Ref<Level> level = CurrentLevel;
    rk::Tweens::DelayedCall(kFloorActivationDelay,
                            [level]
                            {
                                if (level)
                                    level->ActivateFloors();
                            });
}

// Starts at the counter's own template and walks the list once, wrapping round: with 4 templates
// and counter 6 it tries 2, 3, 0 and 1. An empty list skips the loop, so TemplateIndex is never
// asked to divide by zero.
Level* LevelManager::BuildLevel(int i_LevelCounter)
{
    const auto& templates = GameConfig::Instance()->Levels.LevelTemplates;
    // A template checked at the start can still fail when its file changed under the running game: the
    // player gets the next level that builds rather than a crash.
    for (std::size_t tried = 0; tried < templates.size(); ++tried)
    {
        const std::size_t index =
            (TemplateIndex(i_LevelCounter, templates.size()) + tried) % templates.size();
        if (Level* level = TryBuild(templates[index]))
            return level;
    }
    RK_LOG_ERROR("LevelManager: no level template builds for level {}", i_LevelCounter);
    return nullptr;
}

// Returns null for each kind of failure, which tells BuildLevel to try the next template. Scene
// errors are caught and logged here; other exceptions pass through.
Level* LevelManager::TryBuild(const rk::AssetRef<rk::Prefab>& i_Template)
{
    if (!i_Template)
        return nullptr;
    try
    {
        rk::GameObject* root = rk::Instantiate(*i_Template, transform());
        if (Level* level = root->GetComponent<Level>())
            return level;
        RK_LOG_ERROR("LevelManager: template {} has no Level on its root", i_Template.path());
        // The object was already created under this manager, so it is removed before the next
        // template is tried.
        rk::Object::DestroyImmediate(root);
    }
    catch (const rk::SceneError& error)
    {
        RK_LOG_ERROR("LevelManager: {}; building the next template", error.what());
    }
    return nullptr;
}

std::size_t LevelManager::TemplateIndex(int i_LevelCounter, std::size_t i_TemplateCount)
{
    // The counter starts at 1, so the first level played uses the second template.
    const int count = static_cast<int>(i_TemplateCount);
    // C++ keeps the sign of the left operand in %, so the count is added and the remainder taken
    // again: with 4 templates, 5 gives 1 and -1 gives 3. The count must not be 0.
    return static_cast<std::size_t>(((i_LevelCounter % count) + count) % count);
}

// Lists the scene's start player first and the level's teammates after it, so a level with A and B
// gives start, A, B. IndexOf and PlayerAfter rely on this order for passing.
void LevelManager::InitPlayers()
{
    Players.clear();
    Players.push_back(StartPlayer);
    for (const auto& player : CurrentLevel->Players)
        Players.push_back(player);

    if (GameConfig::Instance()->GamePlay.IsPlayerSkinRandom && StartPlayer)
        StartPlayer->ActivateSkin(static_cast<int>(SelectedPlayerSkin));

    m_ActivePlayer = Players[0];
    // Index 0 exists even in a level without teammates, since the start player's entry is always
    // added; that player is then also its own next player.
    m_NextPlayer = Players.size() > 1 ? Players[1] : Players[0];
    if (m_NextPlayer)
        m_NextPlayer->IsNextPlayer = true;
}

// Matches scene props to the level's poses by index. With 5 buildings and 3 poses, the first 3 are
// moved and shown and the last 2 are hidden; an empty pose entry hides its prop too.
void LevelManager::InitBuildingAndFloorTransforms()
{
    const Level& level = *CurrentLevel;
    for (std::size_t k = 0; k < m_Buidings.size(); ++k)
    {
        rk::Transform* building = m_Buidings[k].Get();
        if (!building)
            continue;
        rk::Transform* pose = k < level.BuildingPositions.size() ? level.BuildingPositions[k].Get() : nullptr;
        if (pose)
        {
            building->SetPosition(pose->position());
            building->SetRotation(pose->rotation());
        }
        building->gameObject()->SetActive(pose != nullptr);
    }
    for (std::size_t k = 0; k < m_Floors.size(); ++k)
    {
        rk::Transform* floor = m_Floors[k].Get();
        if (!floor)
            continue;
        rk::Transform* pose = k < level.FloorTransforms.size() ? level.FloorTransforms[k].Get() : nullptr;
        // Unlike buildings, floor pieces also take the pose's scale, which TransformSetup copies.
        if (pose)
            TransformSetup(floor, pose);
        else
            floor->gameObject()->SetActive(false);
    }
    // With no end pose in the level, the end floor stays as the previous level left it.
    TransformSetup(m_EndFloor.Get(), level.EndFloor.Get());
}

void LevelManager::TransformSetup(rk::Transform* CurrentTransform, rk::Transform* TargetTransform)
{
    if (!CurrentTransform || !TargetTransform)
        return;
    CurrentTransform->SetPosition(TargetTransform->position());
    CurrentTransform->SetRotation(TargetTransform->rotation());
    CurrentTransform->SetLocalScale(TargetTransform->localScale());
    // A piece hidden by an earlier level with fewer poses is shown again here.
    CurrentTransform->gameObject()->SetActive(true);
}

void LevelManager::SetActivePlayer(PlayerController* i_Player)
{
    m_ActivePlayer = i_Player;
}

void LevelManager::SetNextPlayer(PlayerController* i_Player)
{
    m_NextPlayer = i_Player;
}

int LevelManager::IndexOf(const PlayerController* i_Player) const
{
    for (std::size_t i = 0; i < Players.size(); ++i)
        if (Players[i].Get() == i_Player)
            return static_cast<int>(i);
    return -1;
}

// Past the end of the list the fallback is returned: with 3 players, index 1 gives the third
// player and index 2 gives the fallback. SwitchPlayer has ruled out -1 before calling.
PlayerController* LevelManager::PlayerAfter(int i_Index, PlayerController* i_Fallback) const
{
    const auto next = static_cast<std::size_t>(i_Index) + 1;
    return next < Players.size() ? Players[next].Get() : i_Fallback;
}

// Moves the passing order on. For start, A, B: a call without a catch while A is next makes B next
// and leaves the active player alone; A's catch then makes A active and B next. When B catches,
// nobody follows, so B becomes both active and next, and that equality raises OnLastPlayer. A
// player who is not in the list changes nothing and raises no event.
void LevelManager::SwitchPlayer(PlayerController* i_CurrentPlayer, bool i_IsCatch)
{
    if (i_IsCatch)
    {
        const int index = IndexOf(i_CurrentPlayer);
        if (index < 0)
            return;
        m_ActivePlayer = i_CurrentPlayer;
        m_NextPlayer = PlayerAfter(index, i_CurrentPlayer);
    }
    else
    {
        const int index = IndexOf(NextPlayer());
        if (index < 0)
            return;
        // Looks one past the present next player, not past the player passed in, who serves only
        // as the fallback at the end of the list.
        m_NextPlayer = PlayerAfter(index, i_CurrentPlayer);
        NextPlayerChanged();
    }
    if (m_NextPlayer == m_ActivePlayer)
        OnLastPlayer.Invoke();
    if (m_NextPlayer)
        m_NextPlayer->IsNextPlayer = true;
}

void LevelManager::NextPlayerChanged()
{
    OnNextPlayerChange.Invoke();
    PlayHaptic(GameConfig::Instance()->Haptics.PlayerChange);
}

void LevelManager::BallReleased()
{
    PlayHaptic(GameConfig::Instance()->Haptics.ReleaseBall);
    // Cleared before the event, so subscribers already see the ball as out of the enemies' reach.
    IsBallAvailableForEnemy = false;
    OnBallRelease.Invoke();
    rk::Ref<LevelManager> self = this;
    rk::Tweens::DelayedCall(kEnemyGraceSeconds,
                            [self]
                            {
                                // The manager may be destroyed before the delay ends, so the call
                                // checks its reference first.
                                if (self)
                                    self->IsBallAvailableForEnemy = true;
                            });
}

void LevelManager::BallCatched()
{
    PlayHaptic(GameConfig::Instance()->Haptics.CatchBall);
    OnBallCatch.Invoke();
}

void LevelManager::GameManager_OnLevelCompleted()
{
    // The multiplier is read now because the next ResetArea sets it back to 1.
    PlayTally::CountWin(ComboMultiplier);
    SkinSelector();
    // One position is read for all the confetti, so every burst starts where the ball was at the
    // win.
    const glm::vec3 ballPosition = BallManager::Instance()->transform()->position();
    for (const auto& confetti : Confettis)
    {
        if (!confetti)
            continue;
        confetti->transform()->SetPosition(ballPosition);
        confetti->Play();
    }
}

void LevelManager::PlayHaptic(services::HapticPattern i_Pattern)
{
    // Asking the holder for its instance would create an empty one; without a holder nothing vibrates.
    if (QuorvelSDKSlim::Managers::IsInstanceNull())
        return;
    if (QuorvelSDKSlim::HapticManager* haptics = QuorvelSDKSlim::Managers::Instance()->HapticManager.Get())
        haptics->Haptic(i_Pattern, false, true);
}

// Draws until the result differs from the previous skin: with 2 as the previous one, a draw of 2
// is dropped and a following 4 is returned. The loop needs at least two skins to choose from, or
// it would never end.
eCharacterType LevelManager::DrawSkinOtherThan(eCharacterType i_Previous)
{
    int drawn = static_cast<int>(i_Previous);
    while (drawn == static_cast<int>(i_Previous))
        drawn = rk::Random::Range(0, kCharacterTypeCount);
    return static_cast<eCharacterType>(drawn);
}

// Draws player and enemy skins separately, each avoiding only its own last value, so both may get
// the same type. Each result is stored as the previous one at once, ready for the next completion.
void LevelManager::SkinSelector()
{
    SelectedPlayerSkin = DrawSkinOtherThan(PreviousSelectedPlayerSkin);
    PreviousSelectedPlayerSkin = SelectedPlayerSkin;
    SelectedEnemySkin = DrawSkinOtherThan(PreviousSelectedEnemySkin);
    PreviousSelectedEnemySkin = SelectedEnemySkin;
}

void LevelManager::DescribeFields(rk::Fields<LevelManager>& f)
{
    Singleton<LevelManager>::DescribeFields(f);
    f("Confettis", &LevelManager::Confettis)("FinishPoint", &LevelManager::FinishPoint);
    f("m_Buidings", &LevelManager::m_Buidings)("m_Floors", &LevelManager::m_Floors);
    f("m_EndFloor", &LevelManager::m_EndFloor)("StartPlayer", &LevelManager::StartPlayer);
    // Only the previous skins are fields of the scene; OnWakeEvent copies the selected ones from
    // them.
    f("PreviousSelectedPlayerSkin", &LevelManager::PreviousSelectedPlayerSkin);
    f("PreviousSelectedEnemySkin", &LevelManager::PreviousSelectedEnemySkin);
}
