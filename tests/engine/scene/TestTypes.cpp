/*
 * Keeps one process-wide log that the scene tests' components write their lifecycle calls to, and
 * registers those components and assets with the engine's type registry by name.
 */
#include "TestTypes.h"

#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace scene_test
{

std::vector<std::string>& Log()
{
    // Built on the first call and never emptied here, so entries carry over until a caller clears
    // them.
    static std::vector<std::string> log;
    return log;
}

void Linker::Awake()
{
    Log().push_back(name() +
                    ".Awake sink.count=" + (sink ? std::to_string(sink->count) : std::string("none")));
}

void RegisterTestTypes()
{
    rk::RegisterSceneTypes();
    auto& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<Sink>("Sink");
    registry.RegisterComponent<Ordered>("Ordered");
    registry.RegisterComponent<Base>("Base");
    registry.RegisterComponent<Derived>("Derived");
    registry.RegisterComponent<Linker>("Linker");
    // The template argument becomes ExecutionOrder, so Early carries -100, Normal 0 and Late 50.
    registry.RegisterComponent<Probe<-100>>("Early");
    registry.RegisterComponent<Probe<0>>("Normal");
    registry.RegisterComponent<Probe<50>>("Late");
    registry.RegisterAsset<GameConfig>("GameConfig");
    registry.RegisterAsset<LevelConfig>("LevelConfig");
    registry.RegisterAsset<BadConfig>("BadConfig");
}

} // namespace scene_test
