/*
 * Checks how animation clips are read from JSON, sampled and searched for events, and how errors
 * in them are reported. The first tests parse text held in memory, and a table of faulty clips
 * pairs each text with the JSON path its error must name. The ClipFile tests go through real files
 * instead, in a temporary folder set as the assets root, which also covers text that is not JSON
 * and a file that does not exist. Errors are expected as SceneError, carrying both a file and a
 * path.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/JsonCursor.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// The events are listed out of time order on purpose, so that sorting shows. Each track has one
// kind of key only, which lets the tests check that the other part stays at rest.
const char* const kValidClip = R"({
  "format": 1, "name": "Swing", "duration": 1.0, "loop": true, "interpolation": "linear",
  "tracks": {
    "ArmR": { "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]] },
    "Hips": { "positionOffset": [[0, 0, 0, 0], [0.5, 0, 0.2, 0]], "interpolation": "smooth" }
  },
  "events": [ { "time": 0.75, "name": "Late" }, { "time": 0.25, "name": "Early" } ]
})";

// "inline.json" only labels the document, and the errors are expected to give it as their file.
// The text must be well-formed JSON, because json::parse throws its own exception type before the
// clip code runs.
std::shared_ptr<const rk::AnimationClip> Parse(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text);
    return rk::AnimationClip::FromJson(rk::JsonCursor(document, "inline.json"));
}

TEST(AnimationClip, ReadsTracksAndSortsEvents)
{
    const auto clip = Parse(kValidClip);
    EXPECT_EQ(clip->name(), "Swing");
    EXPECT_FLOAT_EQ(clip->duration(), 1.f);
    EXPECT_TRUE(clip->loop());
    ASSERT_EQ(clip->tracks().size(), 2u);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].name, "Early");
    EXPECT_EQ(clip->events()[1].name, "Late");
}

TEST(AnimationClip, SamplesRotationAndOffsetFromRest)
{
    const auto clip = Parse(kValidClip);
    const rk::BonePose rest{glm::vec3(0.f, 1.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f)};
    // The order of the tracks is not taken for granted. With exactly two of them, 1 - arm is the
    // index of the other one.
    std::size_t arm = clip->tracks()[0].bone == "ArmR" ? 0 : 1;
    const rk::BonePose armPose = clip->SampleTrack(arm, 0.5f, rest);
    // Halfway between the keys at 0 and 1 s, linear interpolation from 0 to 90 degrees gives 45.
    EXPECT_NEAR(rk::Transform::QuatToEuler(armPose.rotation).x, 45.f, 1e-3f);
    EXPECT_EQ(armPose.position, rest.position) << "a track without offsets keeps the rest position";

    const rk::BonePose hipsPose = clip->SampleTrack(1 - arm, 0.5f, rest);
    // 0.5 s is exactly the time of the second Hips key, so its whole offset of 0.2 is added to the
    // rest height of 1, whatever the smoothing does between keys.
    EXPECT_NEAR(hipsPose.position.y, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(glm::dot(hipsPose.rotation, rest.rotation), 1.f)
        << "no rotation keys keep the rest rotation";
}

TEST(AnimationClip, CollectsEventsInHalfOpenRange)
{
    const auto clip = Parse(kValidClip);
    std::vector<const rk::AnimationEvent*> out;
    // Early lies on the start of the range and Late on its end. The start counts and the end does
    // not, unless the third argument is true.
    clip->CollectEvents(0.25f, 0.75f, false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->name, "Early");
    out.clear();
    clip->CollectEvents(0.25f, 0.75f, true, out);
    EXPECT_EQ(out.size(), 2u);
}

struct BadClipCase
{
    const char* label;
    const char* text;
    // The JSON path the error must carry; empty stands for the document as a whole.
    const char* path;
};

class AnimationClipErrors : public ::testing::TestWithParam<BadClipCase>
{
};

TEST_P(AnimationClipErrors, NameFileAndPath)
{
    const BadClipCase& c = GetParam();
    try
    {
        // Parse has to throw for the case to pass. Returning normally reaches FAIL, and an
        // exception of another type fails the test as well.
        Parse(c.text);
        FAIL() << c.label << ": loaded";
    }
    catch (const rk::SceneError& error)
    {
        EXPECT_EQ(error.file(), "inline.json") << c.label;
        EXPECT_EQ(error.jsonPath(), c.path) << c.label << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find("inline.json"), std::string::npos);
    }
}

// In these cases a bad value is named by its own path, while a missing name is reported at the
// object that lacks it, such as "/events/0". Numbers count from 0, so "/tracks/Head/rotation/0/0"
// is the time of the first key, here 2 in a clip of length 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipErrors,
    ::testing::Values(
        BadClipCase{"no name", R"({"format":1,"duration":1,"tracks":{}})", ""},
        BadClipCase{"zero duration", R"({"format":1,"name":"a","duration":0,"tracks":{}})", "/duration"},
        BadClipCase{"duration not a number", R"({"format":1,"name":"a","duration":"x","tracks":{}})",
                    "/duration"},
        BadClipCase{
            "key with two numbers",
            R"({"format":1,"name":"a","duration":1,"tracks":{"Head":{"rotation":[[0,0,0,0],[1,2]]}}})",
            "/tracks/Head/rotation/1"},
        BadClipCase{"key past the end",
                    R"({"format":1,"name":"a","duration":1,"tracks":{"Head":{"rotation":[[2,0,0,0]]}}})",
                    "/tracks/Head/rotation/0/0"},
        BadClipCase{"track without keys", R"({"format":1,"name":"a","duration":1,"tracks":{"Head":{}}})",
                    "/tracks/Head"},
        BadClipCase{"unknown interpolation",
                    R"({"format":1,"name":"a","duration":1,"tracks":{"Head":{"interpolation":"cubic",
                       "rotation":[[0,0,0,0]]}}})",
                    "/tracks/Head/interpolation"},
        BadClipCase{"event past the end",
                    R"({"format":1,"name":"a","duration":1,"tracks":{},"events":[{"time":3,"name":"X"}]})",
                    "/events/0/time"},
        BadClipCase{"event without a name",
                    R"({"format":1,"name":"a","duration":1,"tracks":{},"events":[{"time":0.5}]})",
                    "/events/0"}));

// A temporary assets folder for clip files.
class ClipFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/rk_anim_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        rk::AssetPaths::SetRoot(folder);
    }
    void TearDown() override
    {
        // The root outlives a single test, so it is reset before the folder it points to is
        // deleted.
        rk::AssetPaths::SetRoot({});
        std::filesystem::remove_all(folder);
    }
    // Writes `text` as asset `name` and returns its asset path.
    std::string Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a test loads it.
        std::ofstream(folder / name) << text;
        return name;
    }
    // Loads asset `name`, expecting an error at `jsonPath` of that file.
    void ExpectError(const std::string& name, const std::string& jsonPath)
    {
        try
        {
            rk::AnimationClip::Load(name);
            FAIL() << name << " loaded";
        }
        catch (const rk::SceneError& error)
        {
            // Load is given the bare asset name, but the error must name the full path under the
            // assets root.
            EXPECT_EQ(error.file(), (folder / name).generic_string());
            EXPECT_EQ(error.jsonPath(), jsonPath) << error.what();
        }
    }
    std::filesystem::path folder;
};

TEST_F(ClipFile, LoadsFromTheAssetsFolder)
{
    const auto clip = rk::AnimationClip::Load(Write("ok.json", kValidClip));
    EXPECT_EQ(clip->name(), "Swing");
}

TEST_F(ClipFile, BadFilesNameFileAndPath)
{
    Write("bad.json", R"({"format":1,"name":"a","duration":1,"tracks":{"LegL":{"rotation":[[0,0,"x",0]]}}})");
    // The time is element 0 of a key, so the "x" in third place is element 2.
    ExpectError("bad.json", "/tracks/LegL/rotation/0/2");
    Write("noformat.json", R"({"name":"a","duration":1,"tracks":{}})");
    ExpectError("noformat.json", "/format");
    Write("broken.json", "{\"format\": 1,");
    // Neither text that breaks off nor an absent file has a place inside a document to point at,
    // so the path is empty and only the file is named.
    ExpectError("broken.json", "");
    ExpectError("absent.json", "");
}

} // namespace
