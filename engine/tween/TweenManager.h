#pragma once
// The world's tween service: owns the top-level tweens and advances them in the frame loop.

#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace rk
{

class World;

// Advances tweens after Update (or after LateUpdate, or per physics step) and answers kill and query calls.
class TweenManager final : public WorldSystem
{
public:
    // A manager reading the time of `world`.
    explicit TweenManager(World& world);
    // Drops every tween without running callbacks: the world and its objects are going away.
    ~TweenManager() override = default;

    // The manager of `world`, installed on first use.
    static TweenManager& Of(World& world);

    // Ease given to new value tweens.
    Ease defaultEase = Ease::OutQuad;
    // Auto-kill setting given to new tweens.
    bool defaultAutoKill = true;

    // Takes ownership of a new top-level tween; it first advances in the next tween pass.
    void Add(std::shared_ptr<Tween> tween);

    // Kills the top-level tweens tagged `id`; returns how many.
    int Kill(int id, bool complete = false);
    // Kills the top-level tweens tagged with or animating `object`; returns how many.
    int Kill(const Object* object, bool complete = false);
    // Kills every top-level tween; returns how many.
    int KillAll(bool complete = false);
    // Kills, without completing, every top-level tween not tagged with one of `sparedIds`; returns how many.
    int KillAllExcept(const std::vector<int>& sparedIds);
    // Whether a live top-level tween is tagged `id` (and playing, when asked).
    bool IsTweening(int id, bool alsoPlaying = false) const;
    // Whether a live top-level tween is tagged with or animates `object` (and playing, when asked).
    bool IsTweening(const Object* object, bool alsoPlaying = false) const;
    // Number of live top-level tweens.
    int ActiveCount() const;

    // Advances normal tweens.
    void OnAfterUpdate(float unscaledDt) override;
    // Advances late tweens.
    void OnAfterLateUpdate(float unscaledDt) override;
    // Advances fixed-step tweens by the physics step.
    void OnFixedStep(float fixedDt) override;

private:
    template <class Match>
    int KillWhere(Match&& match, bool complete);
    // Advances the tweens of update type `pass`; tweens added meanwhile wait for the sweep.
    void AdvancePass(UpdateType pass, double scaledDt, double unscaledDt);
    // Drops killed and nested tweens and takes in those added during a pass.
    void Sweep();

    // The world whose clocks drive the tweens.
    World& m_World;
    // Top-level tweens being advanced.
    std::vector<std::shared_ptr<Tween>> m_Tweens;
    // Tweens added during a pass, joining at its end.
    std::vector<std::shared_ptr<Tween>> m_Added;
    // Whether a pass is running, so m_Tweens must not change.
    bool m_InPass = false;
};

} // namespace rk
