// Feeds arbitrary bytes to the scene loader as a document: any input must either load or fail with
// a SceneError, never crash, and a failed load must leave the world empty.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{

// Field kinds the loader reads, so the fuzzer reaches every codec.
class FuzzParts : public rk::Component
{
public:
    bool flag = false;
    int count = 0;
    float speed = 0.f;
    std::string label;
    glm::vec3 offset{0.f};
    glm::vec4 tint{1.f};
    glm::ivec2 cell{0};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    std::vector<float> values;
    std::map<std::string, int> table;
    rk::Ref<rk::GameObject> object;
    rk::Ref<rk::Transform> target;
    rk::Ref<FuzzParts> peer;
    static void DescribeFields(rk::Fields<FuzzParts>& f)
    {
        f("flag", &FuzzParts::flag)("count", &FuzzParts::count)("speed", &FuzzParts::speed)(
            "label", &FuzzParts::label)("offset", &FuzzParts::offset)("tint", &FuzzParts::tint)(
            "cell", &FuzzParts::cell)("turn", &FuzzParts::turn)("values", &FuzzParts::values)(
            "table", &FuzzParts::table)("object", &FuzzParts::object)("target", &FuzzParts::target)(
            "peer", &FuzzParts::peer);
    }
};

bool Setup()
{
    // Prefab instances in fuzzed documents must not reach real files.
    setenv("RK_ASSETS_DIR", "/nonexistent-fuzz-assets", 1);
    rk::RegisterSceneTypes();
    rk::TypeRegistry::Instance().RegisterComponent<FuzzParts>("Parts");
    return true;
}

std::size_t CountObjects(rk::World& world)
{
    std::size_t count = 0;
    world.VisitAll([&](rk::GameObject&) { ++count; });
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = Setup();
    (void)ready;
    rk::World world(1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        const nlohmann::json document = rk::AssetDocument::Parse(text, "fuzz.json");
        rk::SceneManager::Of(world).Activate(document, "scenes/Fuzz.json", "fuzz.json");
        world.RunFrame(0.02f);
    }
    catch (const rk::SceneError&)
    {
        if (CountObjects(world) != 0)
            std::abort(); // a failed load left objects behind
    }
    return 0;
}
