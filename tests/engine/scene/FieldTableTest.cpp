/*
 * Reads JSON into plain structs through their field tables and checks the values, the order of
 * reading, the errors and the way back to JSON. ReadSink is the usual path: it parses a text and
 * reads it into the fixture's Sink, whose untouched fields show the defaults. Bad input surfaces
 * as a SceneError that carries file, path and message, while mistakes in declaring fields or types
 * surface as std::logic_error.
 */
#include "SceneFixture.h"

#include "engine/scene/FieldTable.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scene_test
{
namespace
{

class FieldTableTest : public SceneFixture
{
protected:
    // Reads `text` into `sink` the way the loader reads a component entry.
    void ReadSink(const std::string& text)
    {
        // The name given here is what errors report as their file.
        rk::FieldReadContext context("inline.json");
        rk::FieldTable<Sink>::Read(nlohmann::json::parse(text), sink, context, {"type"});
    }
    // Lives for one whole test, so a second ReadSink starts from what the first one left and not
    // from the defaults.
    Sink sink;
};

TEST_F(FieldTableTest, FieldsAreReadInTableOrderNotFileOrder)
{
    Ordered ordered;
    rk::FieldReadContext context("inline.json");
    rk::FieldTable<Ordered>::Read(nlohmann::json::parse(R"({"alpha": 1, "mike": 2, "zulu": 3})"), ordered,
                                  context);
    // nlohmann::json keeps object keys sorted by default, so zulu before alpha can't come from
    // walking the JSON; it has to be the table's own order.
    EXPECT_EQ(Log(), (std::vector<std::string>{"read /zulu", "read /alpha", "read /mike"}));
    EXPECT_EQ(ordered.zulu.value, 3);
}

TEST_F(FieldTableTest, AbsentFieldsKeepTheirDefaults)
{
    ReadSink(R"({"speed": 4.5, "label": "hi"})");
    EXPECT_FLOAT_EQ(sink.speed, 4.5f);
    EXPECT_EQ(sink.label, "hi");
    EXPECT_EQ(sink.count, 3);
    EXPECT_EQ(sink.values, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(sink.tuning.gain, 0.5f);
    EXPECT_EQ(sink.tuning.inner.note, "inner");
}

TEST_F(FieldTableTest, ReadsEveryBuiltInKind)
{
    ReadSink(R"({"flag": true, "count": -12, "precise": 0.125, "size": [3, 4], "offset": [1, 2, 3],
                 "tint": [0.1, 0.2, 0.3, 0.4], "cell": [5, -6], "turn": [0, 90, 0], "mode": "Jump", "plain": 2,
                 "values": [7, 8, 9], "weights": {"a": 1.5, "b": 2},
                 "tuning": {"gain": 2, "inner": {"depth": 9}, "layers": [{"note": "x"}, {"depth": 1}]}})");
    EXPECT_TRUE(sink.flag);
    EXPECT_EQ(sink.count, -12);
    EXPECT_DOUBLE_EQ(sink.precise, 0.125);
    EXPECT_EQ(sink.size, glm::vec2(3, 4));
    EXPECT_EQ(sink.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(sink.tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(sink.cell, glm::ivec2(5, -6));
    const glm::vec3 forward = sink.turn * glm::vec3(0, 0, 1);
    // The angles are in degrees, the second one being yaw.
    EXPECT_NEAR(forward.x, 1.f, 1e-5f); // yaw 90 turns +Z forward to +X right
    EXPECT_EQ(sink.mode, Mode::Jump);
    // This enum is read from its number, whereas `mode` above is read from a name.
    EXPECT_EQ(sink.plain, Plain::C);
    // The array replaces the default {1, 2} and is not appended to it.
    EXPECT_EQ(sink.values, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(sink.weights, (std::map<std::string, float>{{"a", 1.5f}, {"b", 2.f}}));
    EXPECT_FLOAT_EQ(sink.tuning.gain, 2.f);
    EXPECT_EQ(sink.tuning.inner.depth, 9);
    // Giving only `depth` leaves the sibling field alone: nested objects are merged field by
    // field, not reset.
    EXPECT_EQ(sink.tuning.inner.note, "inner");
    ASSERT_EQ(sink.tuning.layers.size(), 2u);
    EXPECT_EQ(sink.tuning.layers[0].note, "x");
    // The first layer gives no depth, so the new element keeps the default of its type, 7.
    EXPECT_EQ(sink.tuning.layers[0].depth, 7);
    EXPECT_EQ(sink.tuning.layers[1].depth, 1);
}

TEST_F(FieldTableTest, ColoursAcceptHexAndThreeComponentForms)
{
    struct Case
    {
        const char* json;
        glm::vec4 expected;
    };
    // Hex digits may be upper or lower case. An alpha of 80 is 128/255; without alpha digits, or
    // with three numbers, alpha becomes 1.
    const Case cases[] = {
        {R"("#FF000080")", {1.f, 0.f, 0.f, 128.f / 255.f}},
        {R"("#00ff00")", {0.f, 1.f, 0.f, 1.f}},
        {R"([0.5, 0.25, 1])", {0.5f, 0.25f, 1.f, 1.f}},
    };
    for (const Case& c : cases)
    {
        ReadSink(std::string(R"({"tint": )") + c.json + "}");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(sink.tint[i], c.expected[i], 1e-6f) << c.json;
    }
}

TEST_F(FieldTableTest, WrongValuesNameTheirPath)
{
    struct Case
    {
        const char* json;
        const char* path;
        const char* message;
    };
    // The path leads to the innermost value at fault, such as /offset/1 for the second number of a
    // vector. 10000000000 is a proper integer but exceeds the 2147483647 a 32-bit int can hold, so
    // it gets a message of its own.
    const Case cases[] = {
        {R"({"speed": "fast"})", "/speed", R"(expected a number, got "fast")"},
        {R"({"count": 1.5})", "/count", "expected an integer, got 1.5"},
        {R"({"count": 10000000000})", "/count", "integer out of range"},
        {R"({"flag": 1})", "/flag", "expected true or false"},
        {R"({"label": 3})", "/label", "expected a string"},
        {R"({"offset": [1, 2]})", "/offset", "expected an array of 3 numbers"},
        {R"({"offset": [1, "2", 3]})", "/offset/1", "expected a number"},
        {R"({"tint": "#12"})", "/tint", "expected a colour"},
        {R"({"tint": "#GG0000"})", "/tint", "expected a colour"},
        {R"({"cell": [1, 2.5]})", "/cell/1", "expected an integer"},
        {R"({"mode": "Fly"})", "/mode", R"(unknown enumerator "Fly")"},
        {R"({"plain": "B"})", "/plain", "expected an integer"},
        {R"({"values": [1, "a"]})", "/values/1", "expected an integer"},
        {R"({"values": {"a": 1}})", "/values", "expected an array"},
        {R"({"weights": {"a": "b"}})", "/weights/a", "expected a number"},
        {R"({"tuning": {"inner": {"deep": 1}}})", "/tuning/inner/deep", R"(unknown field "deep")"},
        {R"({"tuning": {"layers": [{}, {"depth": "x"}]}})", "/tuning/layers/1/depth", "expected an integer"},
        {R"({"speeed": 1})", "/speeed", R"(unknown field "speeed")"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ReadSink(c.json);
            // Reached only if the read throws nothing. It records a failure and the loop goes on
            // with the next case.
            ADD_FAILURE() << "accepted " << c.json;
        }
        catch (const rk::SceneError& error)
        {
            EXPECT_EQ(error.file(), "inline.json");
            EXPECT_EQ(error.jsonPath(), c.path) << c.json;
            // Only part of the message has to match, so its wording may grow.
            EXPECT_NE(error.message().find(c.message), std::string::npos) << error.what();
            // rfind with position 0 tests for a prefix: what() must begin like "inline.json:
            // /offset/1: ".
            EXPECT_EQ(std::string(error.what()).rfind(std::string("inline.json: ") + c.path + ": ", 0), 0u);
        }
    }
}

TEST_F(FieldTableTest, DeeplyNestedWrongValueIsDescribedWithoutRecursingIntoIt)
{
    // Arrays nested 100000 deep. Describing the value by recursion could exhaust the stack, so the
    // message gives just the outermost size, which is 1.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try
    {
        ReadSink(R"({"label": )" + deep + "}");
        ADD_FAILURE() << "accepted a nested array as a string";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_EQ(error.message(), "expected a string, got an array of 1 elements");
    }
}

TEST_F(FieldTableTest, DerivedTableStartsWithTheBaseFields)
{
    const auto& entries = rk::FieldTable<Derived>::Get().entries();
    // Stops the test here if the count is wrong, as the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "baseValue");
    EXPECT_EQ(entries[1].name, "derivedValue");
    Derived derived;
    rk::FieldReadContext context("inline.json");
    rk::FieldTable<Derived>::Read(nlohmann::json::parse(R"({"baseValue": 5, "derivedValue": 6})"), derived,
                                  context);
    EXPECT_EQ(derived.baseValue, 5);
    EXPECT_EQ(derived.derivedValue, 6);
}

TEST_F(FieldTableTest, ReferenceFieldsAreFlagged)
{
    const auto& table = rk::FieldTable<Linker>::Get();
    // The kind sits on the table entry, so reference fields can be told apart without reading any
    // object.
    EXPECT_EQ(table.Find("object")->kind, rk::FieldKind::ObjectReference);
    EXPECT_EQ(table.Find("list")->kind, rk::FieldKind::ObjectReference);
    EXPECT_EQ(table.Find("spawn")->kind, rk::FieldKind::AssetReference);
    EXPECT_EQ(table.Find("mark")->kind, rk::FieldKind::Value);
}

TEST_F(FieldTableTest, WrittenFieldsReadBackEqual)
{
    ReadSink(
        R"({"count": 42, "turn": [10, 20, 30], "mode": "Run", "weights": {"k": 3}, "tuning": {"gain": 8}})");
    rk::FieldWriteContext writer;
    nlohmann::json written;
    rk::FieldTable<Sink>::Write(sink, written, writer);
    // Enums are written by name, the same form the reader expects.
    EXPECT_EQ(written["mode"], "Run");
    Sink copy;
    rk::FieldReadContext context("copy");
    // Unknown fields are errors, so this also proves that Write produces no key the table doesn't
    // know.
    rk::FieldTable<Sink>::Read(written, copy, context);
    EXPECT_EQ(copy.count, 42);
    EXPECT_EQ(copy.mode, Mode::Run);
    EXPECT_EQ(copy.weights, sink.weights);
    EXPECT_FLOAT_EQ(copy.tuning.gain, 8.f);
    // Rotations are compared by their effect on a vector, because a quaternion and its negation
    // describe the same turn and would differ component by component.
    const glm::vec3 a = copy.turn * glm::vec3(1, 2, 3), b = sink.turn * glm::vec3(1, 2, 3);
    EXPECT_NEAR(glm::length(a - b), 0.f, 1e-4f);
}

TEST_F(FieldTableTest, DuplicateFieldNameIsRejected)
{
    rk::Fields<Inner> fields;
    fields("depth", &Inner::depth);
    // Thrown while the table is being built, before any data is read.
    EXPECT_THROW(fields("depth", &Inner::depth), std::logic_error);
}

TEST_F(FieldTableTest, RegistrationIsIdempotentButNamesStayUnique)
{
    auto& registry = rk::TypeRegistry::Instance();
    // The same pair of type and name may be registered again. A taken name with another type, or a
    // registered type under another name, is refused, which keeps the mapping one to one.
    EXPECT_NO_THROW(registry.RegisterComponent<Sink>("Sink"));
    EXPECT_THROW(registry.RegisterComponent<Base>("Sink"), std::logic_error);
    EXPECT_THROW(registry.RegisterComponent<Sink>("OtherSink"), std::logic_error);
    const rk::ComponentType* late = registry.FindComponent("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->executionOrder, 50);
}

} // namespace
} // namespace scene_test
