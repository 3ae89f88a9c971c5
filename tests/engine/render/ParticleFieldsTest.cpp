// Particle effects authored in scene files: the settings' field table and the curve codec.

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rk
{
namespace
{

using nlohmann::json;

// Looks up the registered description through which the tests create, read and write a
// ParticleSystem. Registration runs on every call, so it has to tolerate being repeated.
const ComponentType& ParticleType()
{
    RegisterRenderTypes();
    const ComponentType* type = TypeRegistry::Instance().FindComponent("ParticleSystem");
    if (!type)
    {
        // An exception, because GoogleTest's ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        throw std::logic_error("ParticleSystem is not registered");
    }
    return *type;
}

// A particle system on a fresh object of `world`, read from a scene entry.
ParticleSystem& LoadEffect(World& world, const json& entry)
{
    const ComponentType& type = ParticleType();
    // The cast down is valid because `type` was looked up as ParticleSystem, so that is what
    // create() builds. The returned reference points at a component on an object of `world`, and
    // callers keep that World alive while using it.
    auto* effect = static_cast<ParticleSystem*>(
        world.CreateGameObject()->AddComponent(type.create(), type.name, type.executionOrder));
    // The JSON is already in memory; the name only tells the context what source to report.
    FieldReadContext context("inline.json");
    type.read(entry, *effect, context);
    return *effect;
}

// Counterpart of `LoadEffect`: turns a live component back into the JSON a scene entry would hold.
json WriteEffect(const ParticleSystem& effect)
{
    FieldWriteContext context;
    json written;
    ParticleType().write(effect, written, context);
    return written;
}

// Reads `value` as a curve of T through the settings table, the way a file reaches it.
template <class T>
LinearCurve<T> ReadCurve(const json& value, const char* field)
{
    // Starts from default settings, so `field` has to name the curve that matches T. With the
    // other name the returned curve would simply be the default one.
    ParticleSettings settings;
    FieldReadContext context("inline.json");
    FieldTable<ParticleSettings>::Read(json{{field, value}}, settings, context);
    // The two branches return different types, so the choice must be made at compile time; with an
    // ordinary `if` the function would not compile.
    if constexpr (std::is_same_v<T, float>)
        return settings.sizeOverLife;
    else
        return settings.colorOverLife;
}

TEST(ParticleFields, EverySettingAuthoredInAFileReachesTheEmitter)
{
    World world;
    // Colours appear in several notations: a hex string and a three-number array both get alpha 1,
    // and `colorOverLife` is a single constant colour instead of a list of keys.
    const json entry = json::parse(R"({
        "playOnAwake": false,
        "settings": {
            "duration": 3, "looping": true, "rate": 20, "bursts": [{"time": 0.5, "count": 7}],
            "lifetime": [4, 5], "speed": [1, 2], "size": [0.3, 0.4],
            "startColor": "#FF0000", "startColorB": [0, 0, 1], "gravity": [0, -9.8, 0],
            "coneAngle": 180, "radius": 0.5, "maxParticles": 64, "worldSpace": false, "seed": 42,
            "sizeOverLife": [{"t": 0, "value": 1}, {"t": 1, "value": 0}],
            "colorOverLife": [1, 1, 1, 0.5]
        }
    })");
    ParticleSystem& effect = LoadEffect(world, entry);
    const ParticleSettings& s = effect.settings();
    EXPECT_FALSE(effect.playOnAwake);
    EXPECT_FLOAT_EQ(s.duration, 3.0f);
    EXPECT_TRUE(s.looping);
    EXPECT_FLOAT_EQ(s.rate, 20.0f);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_FLOAT_EQ(s.bursts[0].time, 0.5f);
    EXPECT_EQ(s.bursts[0].count, 7);
    EXPECT_EQ(s.lifetime, glm::vec2(4, 5));
    EXPECT_EQ(s.speed, glm::vec2(1, 2));
    EXPECT_EQ(s.size, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(s.startColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(s.startColorB, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(s.gravity, glm::vec3(0, -9.8f, 0));
    EXPECT_FLOAT_EQ(s.coneAngle, 180.0f);
    EXPECT_FLOAT_EQ(s.radius, 0.5f);
    EXPECT_EQ(s.maxParticles, 64);
    EXPECT_FALSE(s.worldSpace);
    EXPECT_EQ(s.seed, 42u);
    // The size curve falls from 1 to 0, so a quarter of the way it is 0.75. The colour has no keys
    // and is the same at any time.
    EXPECT_FLOAT_EQ(s.sizeOverLife.Evaluate(0.25f), 0.75f);
    EXPECT_EQ(s.colorOverLife.Evaluate(0.9f), glm::vec4(1, 1, 1, 0.5f));

    // The loaded numbers drive the simulation: one second emits the burst plus 20 per second.
    effect.Simulate(1.0f);
    // Nothing else disturbs the sum: particles live at least 4 s, the cycle lasts 3 s so the burst
    // at 0.5 s fires once, and 27 is below the cap of 64.
    EXPECT_EQ(effect.particleCount(), 7 + 20);
}

TEST(ParticleFields, SettingsLeftOutOfTheFileKeepTheirDefaults)
{
    World world;
    ParticleSystem& effect = LoadEffect(world, {{"settings", {{"rate", 12}}}});
    // Comparing with a fresh object keeps the test valid if a default number changes. Only the
    // size curve is tied to a value: by default it leaves the size unscaled.
    const ParticleSettings defaults;
    EXPECT_FLOAT_EQ(effect.settings().rate, 12.0f);
    EXPECT_EQ(effect.settings().maxParticles, defaults.maxParticles);
    EXPECT_EQ(effect.settings().lifetime, defaults.lifetime);
    EXPECT_FLOAT_EQ(effect.settings().sizeOverLife.Evaluate(0.5f), 1.0f);
}

// Prefab copies and saved scenes go through Write and then Read: nothing may change on the way.
TEST(ParticleFields, WrittenSettingsReadBackToTheSameEffect)
{
    World world;
    ParticleSystem& original = LoadEffect(world, json::parse(R"({"settings": {
        "rate": 9, "bursts": [{"time": 0, "count": 3}, {"time": 0.4, "count": 5}],
        "sizeOverLife": [{"t": 0, "value": 0.2}, {"t": 0.3, "value": 1.5}, {"t": 1, "value": 0}],
        "colorOverLife": [{"t": 0, "value": [1, 0, 0, 1]}, {"t": 1, "value": [0, 1, 0, 0]}],
        "worldSpace": false, "seed": 5}})"));
    const json written = WriteEffect(original);
    ParticleSystem& copy = LoadEffect(world, written);
    // Comparing the two JSON documents covers every written field at once, but a field missing
    // from both would go unnoticed. The checks below therefore look at the copy's own values,
    // including the middle key at 0.3 and the even mix of both colours at 0.5.
    EXPECT_EQ(WriteEffect(copy), written);
    EXPECT_FLOAT_EQ(copy.settings().sizeOverLife.Evaluate(0.3f), 1.5f);
    EXPECT_EQ(copy.settings().colorOverLife.Evaluate(0.5f), glm::vec4(0.5f, 0.5f, 0, 0.5f));
    EXPECT_EQ(copy.settings().bursts.size(), 2u);
}

TEST(ParticleFields, ConstantCurvesAreWrittenAsPlainValues)
{
    World world;
    ParticleSystem& effect = LoadEffect(world, {{"settings", {{"sizeOverLife", 0.5}}}});
    const json written = WriteEffect(effect);
    // 0.5 is exact in both float and double, so the comparison needs no tolerance.
    EXPECT_EQ(written["settings"]["sizeOverLife"], json(0.5));
    EXPECT_TRUE(written["settings"]["colorOverLife"].is_array());
    EXPECT_EQ(written["settings"]["colorOverLife"].size(), 4u) << "a constant colour, not a key list";
}

// `value` is JSON text parsed when the test runs, and `name` becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct FloatCurveCase
{
    const char* name;
    const char* value;
    float t;
    float expected;
};

class FloatCurveRead : public testing::TestWithParam<FloatCurveCase>
{
};

TEST_P(FloatCurveRead, EvaluatesAsAuthored)
{
    const FloatCurveCase& c = GetParam();
    EXPECT_FLOAT_EQ(ReadCurve<float>(json::parse(c.value), "sizeOverLife").Evaluate(c.t), c.expected);
}

// Unsorted keys are ordered by time first, giving 0.75 at 0.25. Two keys at the same time form a
// jump, and their written order matters: after it the curve runs from 1 to 1, whereas swapped keys
// would run from 0 to 1 and give 0.5 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, FloatCurveRead,
    testing::Values(
        FloatCurveCase{"Constant", "0.25", 0.7f, 0.25f},
        FloatCurveCase{"TwoKeys", R"([{"t": 0, "value": 2}, {"t": 1, "value": 4}])", 0.5f, 3.0f},
        FloatCurveCase{"UnsortedKeys", R"([{"t": 1, "value": 0}, {"t": 0, "value": 1}])", 0.25f, 0.75f},
        FloatCurveCase{"BeforeFirstKey", R"([{"t": 0.5, "value": 3}, {"t": 1, "value": 1}])", 0.1f, 3.0f},
        FloatCurveCase{"SingleKey", R"([{"t": 0.3, "value": 6}])", 0.9f, 6.0f},
        FloatCurveCase{"StepAtEqualTimes",
                       R"([{"t": 0.5, "value": 0}, {"t": 0.5, "value": 1}, {"t": 1, "value": 1}])", 0.75f,
                       1.0f}),
    [](const testing::TestParamInfo<FloatCurveCase>& info) { return info.param.name; });

// An array can mean two things for a colour curve: numbers are one constant colour, objects are a
// list of keys. Each key value accepts the same notations as a constant, so a hex white can fade
// to an array with alpha 0.
TEST(ParticleFields, ColourCurvesTakeColoursAsConstantsAndAsKeyValues)
{
    EXPECT_EQ(ReadCurve<glm::vec4>(json::parse(R"([0.5, 0.25, 1])"), "colorOverLife").Evaluate(0.5f),
              glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(ReadCurve<glm::vec4>(json("#00FF00"), "colorOverLife").Evaluate(0.0f), glm::vec4(0, 1, 0, 1));
    const auto keyed = ReadCurve<glm::vec4>(
        json::parse(R"([{"t": 0, "value": "#FFFFFF"}, {"t": 1, "value": [1, 1, 1, 0]}])"), "colorOverLife");
    EXPECT_EQ(keyed.Evaluate(0.5f), glm::vec4(1, 1, 1, 0.5f));
}

// JSON text that must be refused, and the path the error must carry so that an author can find the
// spot in the file.
struct CurveErrorCase
{
    const char* name;
    const char* value;
    const char* path;
};

class CurveReadError : public testing::TestWithParam<CurveErrorCase>
{
};

TEST_P(CurveReadError, NamesTheOffendingValue)
{
    const CurveErrorCase& c = GetParam();
    // Caught by hand because the error's path has to be examined, not only its type. If nothing is
    // thrown, FAIL() ends the test.
    try
    {
        ReadCurve<float>(json::parse(c.value), "sizeOverLife");
        FAIL() << "accepted " << c.value;
    }
    catch (const SceneError& error)
    {
        EXPECT_EQ(error.jsonPath(), c.path) << error.what();
    }
}

// A key with a missing or extra member is blamed as a whole, as in "/sizeOverLife/1", while a bad
// time or value is blamed on that member. Times must lie within 0 to 1. The paths start at the
// field because `ReadCurve` reads the settings table directly, without an enclosing "settings"
// entry.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveReadError,
    testing::Values(
        CurveErrorCase{"NoKeys", "[]", "/sizeOverLife"},
        CurveErrorCase{"KeyWithoutValue", R"([{"t": 0, "value": 1}, {"t": 1}])", "/sizeOverLife/1"},
        CurveErrorCase{"KeyWithExtraMember", R"([{"t": 0, "value": 1, "v": 2}])", "/sizeOverLife/0"},
        CurveErrorCase{"TimeAboveOne", R"([{"t": 1.5, "value": 1}])", "/sizeOverLife/0/t"},
        CurveErrorCase{"NegativeTime", R"([{"t": -0.1, "value": 1}])", "/sizeOverLife/0/t"},
        CurveErrorCase{"WrongValueType", R"([{"t": 0, "value": "big"}])", "/sizeOverLife/0/value"},
        CurveErrorCase{"Text", R"("big")", "/sizeOverLife"}),
    [](const testing::TestParamInfo<CurveErrorCase>& info) { return info.param.name; });

// A misspelt name must not be skipped, or the setting would silently keep its default. Here the
// whole component is read, so the path begins with "/settings".
TEST(ParticleFields, UnknownSettingIsAnErrorAtItsPath)
{
    World world;
    try
    {
        LoadEffect(world, {{"settings", {{"rat", 5}}}});
        FAIL() << "a misspelt setting was accepted";
    }
    catch (const SceneError& error)
    {
        EXPECT_EQ(error.jsonPath(), "/settings/rat");
    }
}

} // namespace
} // namespace rk
