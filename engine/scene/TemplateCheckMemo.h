#pragma once
// Check builds of templates, remembered once passed, so that a template met again unchanged is not built
// again.

#include "engine/scene/AssetCache.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace rk
{

class GameObject;
class Prefab;

// Runs CheckInstantiate with one inspection and remembers the prefabs that passed, by file name: one is not
// built again while its tree, the files of every asset its build asked for and the layer names are as they
// were. Registered types are only ever added, so a tree that built keeps building. A failed check is never
// remembered. Safe to share between threads.
class TemplateCheckMemo
{
public:
    // What is asked of every built root; throws SceneError to refuse the prefab.
    using Inspection = std::function<void(const Prefab&, const GameObject&)>;

    explicit TemplateCheckMemo(Inspection inspect = {});
    // Out of line: what a passed check remembers is only declared here.
    ~TemplateCheckMemo();
    TemplateCheckMemo(const TemplateCheckMemo&) = delete;
    TemplateCheckMemo& operator=(const TemplateCheckMemo&) = delete;

    // Nothing when `prefab` passed unchanged before; otherwise builds it for the check in the current world,
    // throwing the SceneError building or the inspection raises.
    void Check(const Prefab& prefab);
    // How many prefabs this memo has built for the check.
    std::size_t builds() const { return m_Builds; }

private:
    struct Passed;

    // Whether `prefab` passed before and nothing its check read has changed since.
    bool StillPasses(const Prefab& prefab) const;
    // Builds `prefab` for the check; returns every asset its build asked the world's cache for.
    std::vector<AssetCache::Key> Build(const Prefab& prefab);
    // Keeps what `prefab`'s passed check read.
    void Remember(const Prefab& prefab, const std::vector<AssetCache::Key>& requests);

    Inspection m_Inspect;
    // Guards m_Passed: worlds on several threads may check the same templates.
    mutable std::mutex m_Mutex;
    // What each passed prefab's check read, by file name.
    std::map<std::string, std::unique_ptr<const Passed>> m_Passed;
    std::atomic<std::size_t> m_Builds = 0;
};

} // namespace rk
