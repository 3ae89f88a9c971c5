// The game registers every sound its scene names; a scene naming any other sound still fails to load.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/GameSounds.h"
#include "game/core/SoundManager.h"
#include "game/registration/AllTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace
{

using QuorvelSDKSlim::SoundManager;

void CollectClips(const nlohmann::json& node, std::set<std::string>& clips)
{
    if (node.is_array())
    {
        for (const nlohmann::json& child : node)
            CollectClips(child, clips);
        return;
    }
    if (!node.is_object())
        return;
    const std::string type = node.value("type", "");
    if (type == "AudioSource" && node.contains("clip"))
        clips.insert(node["clip"].get<std::string>());
    // Every asset the sound manager reads is a clip.
    if (type == "SoundManager")
        for (const auto& field : rk::FieldTable<SoundManager>::Get().entries())
            if (field.kind == rk::FieldKind::AssetReference && node.contains(field.name))
                clips.insert(node[field.name].get<std::string>());
    for (const auto& [key, child] : node.items())
        CollectClips(child, clips);
}

// Every clip the game scene names, read from the scene file itself.
std::set<std::string> ClipsOfTheGameScene()
{
    std::ifstream file(rk::AssetPaths::Resolve("scenes/Game.json"));
    std::set<std::string> clips;
    CollectClips(nlohmann::json::parse(file), clips);
    return clips;
}

class GameSceneSounds : public ::testing::Test
{
protected:
    GameSceneSounds() { RegisterAllTypes(); }

    // The device the game's headless runs and these tests use: the dummy driver, heard by nobody.
    std::shared_ptr<rk::AudioDevice> m_Device = rk::AudioDevice::Acquire({.driver = "dummy"});
    rk::World m_World;
};

TEST_F(GameSceneSounds, EverySoundTheSceneNamesIsRegistered)
{
    const std::set<std::string> clips = ClipsOfTheGameScene();
    // The scene's music and the interface click at least: an empty walk would prove nothing.
    ASSERT_TRUE(clips.contains("music"));
    ASSERT_TRUE(clips.contains("click"));
    for (const std::string& clip : clips)
        EXPECT_TRUE(rk::AudioLibrary::IsRegisteredSound(clip)) << clip;
}

TEST_F(GameSceneSounds, EveryGameSoundIsRegistered)
{
    for (const GameSounds::Sound& sound : GameSounds::All())
        EXPECT_TRUE(rk::AudioLibrary::IsRegisteredSound(sound.name)) << sound.name;
}

TEST_F(GameSceneSounds, ASceneNamingAnUnregisteredSoundFailsNamingIt)
{
    const std::string scene = R"({"format": 1, "objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "trumpet"}]}]})";
    try
    {
        rk::SceneManager::LoadSceneFromText(scene, "inline");
        FAIL() << "the scene loaded";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("trumpet"), std::string::npos) << error.what();
    }
}

TEST_F(GameSceneSounds, OnTheDummyDriverEachSoundOnlyKeepsItsTime)
{
    ASSERT_FALSE(m_Device->IsOpen());
    for (const GameSounds::Sound& sound : GameSounds::All())
    {
        auto clip = rk::AudioLibrary::Get(sound.name);
        EXPECT_EQ(clip->Chunk(), nullptr) << sound.name;
        EXPECT_DOUBLE_EQ(clip->Length(), sound.seconds) << sound.name;
    }
}

TEST_F(GameSceneSounds, RegisteringAgainKeepsTheClipsAlreadyMade)
{
    // Every scene set-up registers the types again; the sounds made so far must survive it.
    auto clip = rk::AudioLibrary::Get("kick");
    RegisterAllTypes();
    EXPECT_EQ(rk::AudioLibrary::Get("kick"), clip);
}

} // namespace
