#pragma once
// Components and configuration assets the scene tests load, plus a log of their lifecycle calls.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace scene_test
{

// Every Awake/OnEnable/Start as "<object>.<hook>", and every field read by a Tracked codec.
std::vector<std::string>& Log();

// Registers every test type (idempotent).
void RegisterTestTypes();

// A value whose codec logs the moment it is read, so tests see the reading order.
struct Tracked
{
    int value = 0;
};

// A named enum and an unnamed one.
enum class Mode
{
    Idle,
    Run,
    Jump
};
enum class Plain
{
    A,
    B,
    C
};

// Innermost group of a configuration asset.
struct Inner
{
    int depth = 7;
    std::string note = "inner";
    static void DescribeFields(rk::Fields<Inner>& f) { f("depth", &Inner::depth)("note", &Inner::note); }
};

// A group holding a group.
struct Tuning
{
    float gain = 0.5f;
    Inner inner;
    std::vector<Inner> layers;
    static void DescribeFields(rk::Fields<Tuning>& f)
    {
        f("gain", &Tuning::gain)("inner", &Tuning::inner)("layers", &Tuning::layers);
    }
};

// A component with one field of every supported kind.
class Sink : public rk::Component
{
public:
    bool flag = false;
    int count = 3;
    float speed = 1.f;
    double precise = 0.25;
    std::string label = "default";
    glm::vec2 size{1.f, 2.f};
    glm::vec3 offset{0.f};
    glm::vec4 tint{1.f};
    glm::ivec2 cell{0, 0};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    Mode mode = Mode::Idle;
    Plain plain = Plain::A;
    std::vector<int> values{1, 2};
    std::map<std::string, float> weights;
    Tuning tuning;
    static void DescribeFields(rk::Fields<Sink>& f)
    {
        f("flag", &Sink::flag)("count", &Sink::count)("speed", &Sink::speed)("precise", &Sink::precise)(
            "label", &Sink::label)("size", &Sink::size)("offset", &Sink::offset)("tint", &Sink::tint)(
            "cell", &Sink::cell)("turn", &Sink::turn)("mode", &Sink::mode)("plain", &Sink::plain)(
            "values", &Sink::values)("weights", &Sink::weights)("tuning", &Sink::tuning);
    }
};

// Fields whose reading order is logged; declared in an order different from the alphabetical one.
class Ordered : public rk::Component
{
public:
    Tracked zulu, alpha, mike;
    static void DescribeFields(rk::Fields<Ordered>& f)
    {
        f("zulu", &Ordered::zulu)("alpha", &Ordered::alpha)("mike", &Ordered::mike);
    }
};

// Base and derived components sharing a table.
class Base : public rk::Component
{
public:
    int baseValue = 1;
    static void DescribeFields(rk::Fields<Base>& f) { f("baseValue", &Base::baseValue); }
};
class Derived : public Base
{
public:
    int derivedValue = 2;
    static void DescribeFields(rk::Fields<Derived>& f)
    {
        Base::DescribeFields(f);
        f("derivedValue", &Derived::derivedValue);
    }
};

// References of every kind; logs what its target field reads at Awake.
class Linker : public rk::Component
{
public:
    rk::Ref<rk::GameObject> object;
    rk::Ref<rk::Transform> transformRef;
    rk::Ref<Sink> sink;
    rk::Ref<Linker> peer;
    std::vector<rk::Ref<rk::GameObject>> list;
    rk::AssetRef<rk::Prefab> spawn;
    int mark = 0;
    static void DescribeFields(rk::Fields<Linker>& f)
    {
        f("object", &Linker::object)("transform", &Linker::transformRef)("sink", &Linker::sink)(
            "peer", &Linker::peer)("list", &Linker::list)("spawn", &Linker::spawn)("mark", &Linker::mark);
    }
    void Awake() override;
};

// Lifecycle probe with a chosen execution order.
template <int Order>
class Probe : public rk::Component
{
public:
    static constexpr int ExecutionOrder = Order;
    int value = 0;
    static void DescribeFields(rk::Fields<Probe>& f) { f("value", &Probe::value); }
    void Awake() override { Log().push_back(name() + ".Awake"); }
    void OnEnable() override { Log().push_back(name() + ".OnEnable"); }
    void Start() override { Log().push_back(name() + ".Start"); }
};

// A component type never registered, for clone errors.
class Unregistered : public rk::Component
{
};

// A configuration asset.
struct GameConfig
{
    int lives = 3;
    std::string title = "Relay";
    Tuning tuning;
    rk::AssetRef<GameConfig> fallback;
    static void DescribeFields(rk::Fields<GameConfig>& f)
    {
        f("lives", &GameConfig::lives)("title", &GameConfig::title)("tuning", &GameConfig::tuning)(
            "fallback", &GameConfig::fallback);
    }
};

// A second configuration asset type, to tell types apart in LoadAll.
struct LevelConfig
{
    int index = 0;
    static void DescribeFields(rk::Fields<LevelConfig>& f) { f("index", &LevelConfig::index); }
};

// A configuration asset that tries to hold an object reference.
struct BadConfig
{
    rk::Ref<rk::GameObject> object;
    static void DescribeFields(rk::Fields<BadConfig>& f) { f("object", &BadConfig::object); }
};

} // namespace scene_test

// Names for Mode, so files can write "Run".
template <>
struct rk::EnumNames<scene_test::Mode>
{
    static constexpr rk::EnumName<scene_test::Mode> entries[] = {
        {scene_test::Mode::Idle, "Idle"}, {scene_test::Mode::Run, "Run"}, {scene_test::Mode::Jump, "Jump"}};
};

// Tracked values log their reading.
template <>
struct rk::FieldCodec<scene_test::Tracked>
{
    static void Read(const nlohmann::json& json, scene_test::Tracked& value, rk::FieldReadContext& context)
    {
        rk::FieldCodec<int>::Read(json, value.value, context);
        scene_test::Log().push_back("read " + context.Path());
    }
    static void Write(const scene_test::Tracked& value, nlohmann::json& out, rk::FieldWriteContext&)
    {
        out = value.value;
    }
};
