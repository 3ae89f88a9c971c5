/*
 * Owns the world's top-level tweens and advances each in the frame pass its settings name. The
 * three frame hooks feed AdvancePass, which walks m_Tweens by index while m_InPass diverts new
 * tweens to m_Added; Sweep then removes dead and nested entries and merges the new ones. A kill
 * acts on the tween at once but the list shrinks only in Sweep, so queries filter with
 * IsTopLevelLive and look through both lists.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/World.h"

#include <algorithm>

namespace rk
{

namespace
{
// A nested tween is moved by its sequence, so one that joined a sequence after Add counts as gone
// here even before Sweep drops it.
bool IsTopLevelLive(const std::shared_ptr<Tween>& tween)
{
    return tween->IsActive() && !tween->IsNested();
}
} // namespace

TweenManager::TweenManager(World& world) : m_World(world) {}

TweenManager& TweenManager::Of(World& world)
{
    if (TweenManager* existing = world.GetSystem<TweenManager>())
        return *existing;
    return world.AddSystem(std::make_unique<TweenManager>(world));
}

void TweenManager::Add(std::shared_ptr<Tween> tween)
{
    if (!tween)
        return;
    // Overwrites whatever the tween carried, so a caller's own auto-kill choice must be set after
    // Add.
    tween->settings().autoKill = defaultAutoKill;
    // Tweens made by callbacks during a pass wait for the next pass, so a pass never sees its list grow.
    (m_InPass ? m_Added : m_Tweens).push_back(std::move(tween));
}

template <class Match>
int TweenManager::KillWhere(Match&& match, bool complete)
{
    // A snapshot: kill callbacks may add or kill tweens while we go.
    std::vector<std::shared_ptr<Tween>> chosen;
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& tween : *list)
            if (IsTopLevelLive(tween) && match(*tween))
                chosen.push_back(tween);
    int killed = 0;
    for (const auto& tween : chosen)
    {
        // A callback from an earlier kill may have killed this one already; it is then skipped and
        // not counted.
        if (!tween->IsActive())
            continue;
        tween->Kill(complete);
        ++killed;
    }
    // During a pass, AdvancePass is indexing m_Tweens up to a fixed count, and removing entries
    // would shift the rest under it. The sweep at the end of that pass cleans up instead.
    if (!m_InPass)
        Sweep();
    return killed;
}

int TweenManager::Kill(int id, bool complete)
{
    return KillWhere([id](const Tween& tween) { return tween.HasId(id); }, complete);
}

int TweenManager::Kill(const Object* object, bool complete)
{
    if (!object)
        return 0;
    return KillWhere([object](const Tween& tween) { return tween.Concerns(object); }, complete);
}

int TweenManager::KillAll(bool complete)
{
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::KillAllExcept(const std::vector<int>& sparedIds)
{
    // One matching id is enough to spare a tween. With an empty list nothing is spared, which
    // equals KillAll without completing.
    auto spared = [&sparedIds](const Tween& tween)
    { return std::any_of(sparedIds.begin(), sparedIds.end(), [&](int id) { return tween.HasId(id); }); };
    return KillWhere([&](const Tween& tween) { return !spared(tween); }, false);
}

bool TweenManager::IsTweening(int id, bool alsoPlaying) const
{
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& tween : *list)
            if (IsTopLevelLive(tween) && tween->HasId(id) && (!alsoPlaying || tween->IsPlaying()))
                return true;
    return false;
}

bool TweenManager::IsTweening(const Object* object, bool alsoPlaying) const
{
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& tween : *list)
            if (IsTopLevelLive(tween) && tween->Concerns(object) && (!alsoPlaying || tween->IsPlaying()))
                return true;
    return false;
}

int TweenManager::ActiveCount() const
{
    int count = 0;
    for (const auto* list : {&m_Tweens, &m_Added})
        count += static_cast<int>(std::count_if(list->begin(), list->end(), IsTopLevelLive));
    return count;
}

void TweenManager::OnAfterUpdate(float unscaledDt)
{
    AdvancePass(UpdateType::Normal, m_World.time().deltaTime, unscaledDt);
}

void TweenManager::OnAfterLateUpdate(float unscaledDt)
{
    AdvancePass(UpdateType::Late, m_World.time().deltaTime, unscaledDt);
}

void TweenManager::OnFixedStep(float fixedDt)
{
    // Fixed steps only happen while game time runs, so both clocks advance by the step.
    AdvancePass(UpdateType::Fixed, fixedDt, fixedDt);
}

void TweenManager::AdvancePass(UpdateType pass, double scaledDt, double unscaledDt)
{
    m_InPass = true;
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A copy keeps the tween alive through its callbacks.
        const std::shared_ptr<Tween> tween = m_Tweens[i];
        // All three passes walk the same list, so tweens of another type are passed over. With a
        // scaled step of 0.01 and an unscaled one of 0.02, an independent tween moves 0.02 seconds
        // and the others 0.01.
        if (tween->settings().updateType == pass)
            tween->Advance(tween->settings().independentUpdate ? unscaledDt : scaledDt);
    }
    m_InPass = false;
    Sweep();
}

void TweenManager::Sweep()
{
    // Dropping a nested tween releases only the manager's share of it; its sequence holds another.
    std::erase_if(m_Tweens, [](const std::shared_ptr<Tween>& tween) { return !IsTopLevelLive(tween); });
    // Newcomers are taken in unfiltered, so one killed during the pass it was added in stays
    // listed until the next sweep.
    m_Tweens.insert(m_Tweens.end(), std::make_move_iterator(m_Added.begin()),
                    std::make_move_iterator(m_Added.end()));
    m_Added.clear();
}

} // namespace rk
