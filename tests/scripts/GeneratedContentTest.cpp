// The committed scene, prefabs and level templates are exactly what their generator writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so a missing asset differs from any generated file
// with content. Binary mode keeps line endings as they are.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedContent, MatchesWhatTheGeneratorWrites)
{
    // mkdtemp overwrites the X's in place, so it needs this writable buffer, and the folder's real
    // name can be read only after the call.
    std::string pattern = (fs::temp_directory_path() / "rk-generated-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path written = pattern;
    const fs::path source = RK_SOURCE_DIR;
    // The quotes keep a path with spaces in one piece for the shell.
    const std::string command =
        "python3 '" + (source / "scripts" / "gen_game_content.py").string() + "' '" + written.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(written))
    {
        if (!entry.is_regular_file())
            continue;
        // The same relative path, such as scenes/Game.json, names the file under the temporary
        // folder and under assets.
        const fs::path relative = fs::relative(entry.path(), written);
        files.push_back(relative.generic_string());
        // Compared as a flag: a dump of two scene files would bury the failure.
        EXPECT_TRUE(Contents(entry.path()) == Contents(source / "assets" / relative))
            << "assets/" << relative.generic_string()
            << " differs from what scripts/gen_game_content.py writes: run it and commit the result";
    }
    fs::remove_all(written);
    // Without these two names, a generator that wrote nothing would pass, since the loop would
    // compare no files.
    EXPECT_NE(std::find(files.begin(), files.end(), "scenes/Game.json"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "levels/Level01.json"), files.end());
}

} // namespace
