#pragma once
// Builds the current level, holds the line of teammates that pass the ball and announces the passes.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "game/config/eCharacterType.h"
#include "sdk/core/Singleton.h"
#include "services/haptics/HapticPattern.h"

#include <vector>

class Level;
class PlayerController;
namespace rk
{
class ParticleSystem;
class Prefab;
class TemplateCheckMemo;
} // namespace rk

// The scene's level manager: one per scene.
class LevelManager : public QuorvelSDKSlim::Singleton<LevelManager>
{
public:
    // The serialised fields, in file order.
    static void DescribeFields(rk::Fields<LevelManager>& f);
    // Signature of the ball events (release, catch).
    using BallEvent = void();
    // Signature of the receiver events (receiver change, last receiver).
    using PlayerEvent = void();

    // Raised when the ball leaves a thrower's hand.
    static inline rk::Event<BallEvent> OnBallRelease;
    // Raised when a teammate catches the ball.
    static inline rk::Event<BallEvent> OnBallCatch;
    // Raised when the carrier came near his receiver and the receiver moved on without a catch.
    static inline rk::Event<PlayerEvent> OnNextPlayerChange;
    // Raised when the carrier became his own receiver: nobody is left to pass to.
    static inline rk::Event<PlayerEvent> OnLastPlayer;
    // Raised when a rebuilt level on a first attempt wants the player camera; the camera manager's
    // EnablePlayerCamera subscribes to it.
    static inline rk::Event<void()> OnPlayerCameraRequest;

    // The ball crossed the finish trigger: enemies stop, and a ball falling out completes the level.
    bool EndSequenceStarted = false;
    // Teammate skin while skins are random; applies from the next rebuild on; the previous one at launch.
    eCharacterType SelectedPlayerSkin = eCharacterType::AmongUs;
    // Enemy skin drawn together with the teammate skin; the previous one at launch.
    eCharacterType SelectedEnemySkin = eCharacterType::AmongUs;
    // Coin multiplier won at the finish targets; 1 after every rebuild.
    int ComboMultiplier = 1;
    // Celebration effects played at the ball when a level is completed.
    std::vector<rk::Ref<rk::ParticleSystem>> Confettis;
    // The finish: the last receiver faces it, the camera looks at it, the progress bar measures to it.
    rk::Ref<rk::Transform> FinishPoint;
    // The instantiated current level.
    rk::Ref<Level> CurrentLevel;
    // The passing line: the start player first, then the level's teammates in order.
    std::vector<rk::Ref<PlayerController>> Players;
    // False for 0.25 s after every throw; enemies may take the ball only while it is true.
    bool IsBallAvailableForEnemy = false;
    // The scene's building objects, re-posed for every level.
    std::vector<rk::Ref<rk::Transform>> m_Buidings;
    // The scene's floor pieces, re-posed for every level.
    std::vector<rk::Ref<rk::Transform>> m_Floors;
    // The scene's end floor, re-posed for every level.
    rk::Ref<rk::Transform> m_EndFloor;
    // The scene's first player, kept across levels.
    rk::Ref<PlayerController> StartPlayer;
    // The last random teammate skin.
    eCharacterType PreviousSelectedPlayerSkin = eCharacterType::ThinStickman;
    // The last random enemy skin.
    eCharacterType PreviousSelectedEnemySkin = eCharacterType::ThinStickman;

    // The current ball carrier.
    PlayerController* ActivePlayer() const { return m_ActivePlayer.Get(); }
    // Sets the current ball carrier.
    void SetActivePlayer(PlayerController* i_Player);
    // The current receiver; the carrier himself once he is the last in line.
    PlayerController* NextPlayer() const { return m_NextPlayer.Get(); }
    // Sets the current receiver.
    void SetNextPlayer(PlayerController* i_Player);

    // The check every wake makes of the level templates, shared by the process's game scenes.
    static const rk::TemplateCheckMemo& TemplateChecks();
    // Checks that every level template builds, so a broken one stops the start rather than a later level.
    void OnWakeEvent() override;
    // Builds the level, then follows game resets and completions.
    void OnEnable() override;
    // Stops following game resets and completions.
    void OnDisable() override;

    // Rebuilds the level for the stored level counter.
    void ResetArea();
    // Moves the line on: after a catch by `i_CurrentPlayer`, or when that carrier came near his receiver.
    void SwitchPlayer(PlayerController* i_CurrentPlayer, bool i_IsCatch);
    // The thrower let go of the ball.
    void BallReleased();
    // A teammate caught the ball.
    void BallCatched();
    // Draws new random skins, each different from its previous value.
    void SkinSelector();
    // Builds the passing line from the start player and the level's teammates.
    void InitPlayers();
    // Poses the scene's buildings, floor pieces and end floor for the current level.
    void InitBuildingAndFloorTransforms();
    // Copies the world pose and local scale of `TargetTransform` to `CurrentTransform` and shows it.
    static void TransformSetup(rk::Transform* CurrentTransform, rk::Transform* TargetTransform);
    // Announces a receiver change made without a catch.
    void NextPlayerChanged();

private:
    // Celebrates a completed level: new skins, confetti at the ball.
    void GameManager_OnLevelCompleted();
    // The template index of the stored level counter.
    static std::size_t TemplateIndex(int i_LevelCounter, std::size_t i_TemplateCount);
    // Builds the template of `i_LevelCounter`, or the next one that builds when it does not; null when none.
    Level* BuildLevel(int i_LevelCounter);
    // Builds one template under this object; null, logged, when it fails or has no Level on its root.
    Level* TryBuild(const rk::AssetRef<rk::Prefab>& i_Template);
    // A uniformly drawn skin other than `i_Previous`.
    static eCharacterType DrawSkinOtherThan(eCharacterType i_Previous);
    // Plays one of the configuration's haptic patterns through the managers' haptic manager.
    static void PlayHaptic(services::HapticPattern i_Pattern);
    // Index of `i_Player` in the passing line, or -1.
    int IndexOf(const PlayerController* i_Player) const;
    // The entry after `i_Index`, or `i_Fallback` when `i_Index` is the last.
    PlayerController* PlayerAfter(int i_Index, PlayerController* i_Fallback) const;

    // The current ball carrier.
    rk::Ref<PlayerController> m_ActivePlayer;
    // The current receiver.
    rk::Ref<PlayerController> m_NextPlayer;
};
