#pragma once
// A fresh world per test, a private assets folder, and helpers to load inline documents.

#include "TestTypes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace scene_test
{

// World, registered test types, a temporary assets folder and an empty log.
class SceneFixture : public ::testing::Test
{
protected:
    SceneFixture();
    ~SceneFixture() override;

    // Writes `text` to `assetPath` under the temporary assets folder.
    void WriteAsset(const std::string& assetPath, const std::string& text);
    // Loads `text` as the scene "inline" (replacing the loaded scenes); errors name inline.json.
    rk::Scene& LoadInline(const std::string& text);
    // Loads `text` and returns the error it raised (fails the test when it loads).
    rk::SceneError LoadFailure(const std::string& text);
    // Every object in the world, depth-first.
    std::vector<rk::GameObject*> AllObjects();
    // The object at `path` ("Root/Child") in the active scene.
    rk::GameObject* At(const std::string& path);
    // Fails the test unless the one object left is the earlier scene's "Survivor" and nothing was logged.
    void ExpectOnlyTheSurvivor();

    std::filesystem::path m_Assets;
    rk::World world{7};
};

// A test name made of a case's label, with every character that is not a letter or digit turned into '_'.
struct LabelName
{
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return Sanitised(info.param.label);
    }
    static std::string Sanitised(std::string label);
};

} // namespace scene_test
