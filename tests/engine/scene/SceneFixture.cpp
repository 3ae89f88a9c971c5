/*
 * Gives each scene test its own assets folder and world, and turns loads into values a test can
 * compare. The constructor registers the test types, empties the shared log and points the asset
 * root at the new folder, and the destructor undoes the root and deletes the folder. LoadFailure
 * runs LoadInline and hands back the error it threw.
 */
#include "SceneFixture.h"

#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneManager.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace scene_test
{

SceneFixture::SceneFixture()
{
    RegisterTestTypes();
    Log().clear();
    // mkdtemp writes the folder's real name over the six X's, so it needs a mutable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-scene-XXXXXX").string();
    m_Assets = mkdtemp(pattern.data());
    rk::AssetPaths::SetRoot(m_Assets);
}

SceneFixture::~SceneFixture()
{
    rk::AssetPaths::SetRoot({});
    std::filesystem::remove_all(m_Assets);
}

void SceneFixture::WriteAsset(const std::string& assetPath, const std::string& text)
{
    const std::filesystem::path file = m_Assets / assetPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

rk::Scene& SceneFixture::LoadInline(const std::string& text)
{
    return rk::SceneManager::LoadSceneFromText(text, "inline");
}

rk::SceneError SceneFixture::LoadFailure(const std::string& text)
{
    try
    {
        LoadInline(text);
    }
    catch (const rk::SceneError& error)
    {
        return error;
    }
    // ADD_FAILURE does not stop the test; the blank error lets the caller's checks run on.
    ADD_FAILURE() << "document loaded: " << text;
    return rk::SceneError("", "", "");
}

std::vector<rk::GameObject*> SceneFixture::AllObjects()
{
    std::vector<rk::GameObject*> objects;
    world.VisitAll([&](rk::GameObject& object) { objects.push_back(&object); });
    return objects;
}

rk::GameObject* SceneFixture::At(const std::string& path)
{
    rk::DocumentRoots roots;
    for (const auto& root : world.ActiveScene().roots())
        roots.emplace_back(root->name, root.get());
    return rk::ObjectPath::FindObject(path, roots);
}

void SceneFixture::ExpectOnlyTheSurvivor()
{
    const std::vector<rk::GameObject*> objects = AllObjects();
    // ASSERT leaves only this helper, and keeps objects[0] from being read when nothing is left.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->name, "Survivor");
    EXPECT_TRUE(Log().empty()) << Log().front();
}

std::string LabelName::Sanitised(std::string label)
{
    for (char& ch : label)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return label;
}

} // namespace scene_test
