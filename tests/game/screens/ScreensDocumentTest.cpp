// The screens document as the game loads it: what it registers and shows, and what a missing control does.

#include "ScreensWorld.h"

#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "sdk/ui/MenuManager.h"
#include "sdk/ui/MenuScreenBase.h"
#include "sdk/ui/MenuScreensRefs.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using QuorvelSDKSlim::MenuManagerV1::MenuScreenBase;

// Each name is both the key for `MenuScreensRefs->Find` and the expected name of the screen
// object.
const char* const kScreenNames[] = {"Screen_Welcome", "Screen_Settings", "Screen_LevelCompleted",
                                    "Screen_LevelFailed", "Screen_LevelFailedwithRevive"};

using ScreensDocumentTest = ScreensWorld;

TEST_F(ScreensDocumentTest, EveryScreenIsRegisteredAndOnlyTheWelcomeScreenStartsShown)
{
    Load();
    ASSERT_TRUE(Menus()->MenuScreensRefs);
    for (const char* name : kScreenNames)
    {
        MenuScreenBase* screen = Menus()->MenuScreensRefs->Find(name);
        ASSERT_NE(screen, nullptr) << name;
        const bool welcome = std::string(name) == "Screen_Welcome";
        EXPECT_EQ(screen->gameObject()->activeSelf(), welcome) << name;
        // The welcome screen is the one screen that a reset must not hide, as it is what the
        // player returns to.
        EXPECT_EQ(screen->HideOnReset, !welcome) << name;
        EXPECT_EQ(screen->name(), name);
    }
    EXPECT_TRUE(Menus()->OpenedScreens.empty());
}

// A copy of the screens document in its own assets folder, with one object renamed.
class MissingControlTest : public ScreensWorld, public ::testing::WithParamInterface<const char*>
{
protected:
    // `mkdtemp` replaces the X's in the buffer it is given, so the pattern has to be a writable
    // string. Each test gets a folder of its own, and the destructor deletes it.
    MissingControlTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rk-screens-XXXXXX").string();
        m_Assets = mkdtemp(pattern.data());
    }
    ~MissingControlTest() override { std::filesystem::remove_all(m_Assets); }

    // Writes the screens document with the object at `i_Path` (names below the root) renamed.
    void WriteWithout(const std::string& i_Path)
    {
        // Read from the source tree, not through the asset root, which this function redirects
        // further down.
        std::ifstream in(std::filesystem::path(RK_SOURCE_DIR) / "assets/ui/Screens.json");
        nlohmann::json document = nlohmann::json::parse(in);
        // Starts at the document's first object, the root, which `i_Path` leaves out.
        // "Screen_Settings/Panel/CloseButton" goes down three levels of children from here.
        nlohmann::json* node = &document["objects"][0];
        std::stringstream names(i_Path);
        for (std::string name; std::getline(names, name, '/');)
        {
            nlohmann::json* next = nullptr;
            for (nlohmann::json& child : (*node)["children"])
                if (child["name"] == name)
                    next = &child;
            // A path that no longer matches the document fails here by name, before anything is
            // written or the asset root is moved.
            ASSERT_NE(next, nullptr) << name << " of " << i_Path;
            node = next;
        }
        (*node)["name"] = node->at("name").get<std::string>() + " (renamed)";
        // References set in the scene follow the rename, so what fails is the search by name.
        RenameReferences(document, "@Screens/" + i_Path, "@Screens/" + i_Path + " (renamed)");
        // The stream doesn't create folders, so "ui" must exist first. The temporary stream closes
        // at the end of its statement, so the file is complete before the root points to it.
        std::filesystem::create_directories(m_Assets / "ui");
        std::ofstream(m_Assets / "ui/Screens.json") << document.dump(1);
        rk::AssetPaths::SetRoot(m_Assets);
    }

    // Rewrites every reference starting with `i_From` to start with `i_To`.
    static void RenameReferences(nlohmann::json& i_Value, const std::string& i_From, const std::string& i_To)
    {
        if (i_Value.is_string())
        {
            const std::string text = i_Value.get<std::string>();
            // A bare prefix isn't enough: the match must end the text or be followed by '/' or
            // ':'. With "@Screens/A" as `i_From`, "@Screens/A/B" is rewritten and "@Screens/AB" is
            // left alone.
            const bool within =
                text.rfind(i_From, 0) == 0 &&
                (text.size() == i_From.size() || text[i_From.size()] == '/' || text[i_From.size()] == ':');
            if (within)
                i_Value = i_To + text.substr(i_From.size());
            return;
        }
        // Numbers, booleans and null hold no references and end the recursion.
        if (!i_Value.is_structured())
            return;
        // Iterating an object visits its values, so keys are never rewritten.
        for (nlohmann::json& element : i_Value)
            RenameReferences(element, i_From, i_To);
    }

    std::filesystem::path m_Assets;
};

TEST_P(MissingControlTest, StopsTheLoadNamingTheFileAndTheControl)
{
    const std::string path = GetParam();
    // The part after the last slash: "Screen_Welcome/Tap To Start" gives "Tap To Start". The error
    // must quote this name, not the whole path.
    const std::string control = path.substr(path.rfind('/') + 1);
    WriteWithout(path);
    try
    {
        // A minimal scene that holds just the screens prefab, resolved against the temporary asset
        // root.
        rk::SceneManager::LoadSceneFromText(R"({"format": 1, "objects": [{"prefab": "ui/Screens.json"}]})",
                                            "menus");
        // Reached only if nothing was thrown. It doesn't end the test, so the object count below
        // is still checked.
        ADD_FAILURE() << "loaded without " << path;
    }
    catch (const rk::SceneError& error)
    {
        const std::string text = error.what();
        EXPECT_NE(text.find("ui/Screens.json"), std::string::npos) << text;
        EXPECT_NE(text.find("missing control \"" + control + "\""), std::string::npos) << text;
    }
    // A failed load must leave nothing half built, so the world is counted after the error.
    int objects = 0;
    world.VisitAll([&](rk::GameObject&) { ++objects; });
    EXPECT_EQ(objects, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MissingControlTest,
    ::testing::Values("Screen_Welcome/Tap To Start", "Screen_Welcome/SettingsButton",
                      "Screen_Welcome/VibrationButton", "Screen_Settings/Panel/CloseButton",
                      "Screen_Settings/Panel/Music Toggle/Title",
                      "Screen_Settings/Panel/SFX Toggle/Track/onPosition", "Screen_LevelCompleted/Coin Group",
                      "Screen_LevelCompleted/Claim RV Button", "Screen_LevelCompleted/No Thanks Button",
                      "Screen_LevelFailed/Tap To Restart", "Screen_LevelFailedwithRevive/RV Circle",
                      "Screen_LevelFailedwithRevive/Revive Button",
                      "Screen_LevelFailedwithRevive/No Thanks Button"),
    [](const auto& i_Info)
    {
        // Test names may hold only letters, digits and underscores, so "Screen_Welcome/Tap To
        // Start" becomes "Screen_Welcome_Tap_To_Start". Using the whole path keeps the two "No
        // Thanks Button" cases apart.
        std::string name = i_Info.param;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
