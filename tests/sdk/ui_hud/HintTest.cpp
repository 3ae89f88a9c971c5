// The first-play hint: shown until the first throw ever, also across restarts on the same store.

#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/LevelManager.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace
{

// A store file in a fresh folder, removed with the object.
class StoreFile
{
public:
    // The random number in the folder name keeps test runs on the same machine from sharing a
    // store.
    StoreFile()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("rk_hud_hint_" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(m_Folder);
    }
    ~StoreFile() { std::filesystem::remove_all(m_Folder); }
    std::filesystem::path Path() const { return m_Folder / "prefs.db"; }

private:
    std::filesystem::path m_Folder;
};

class HintTest : public HudWorld
{
protected:
    rk::GameObject* Holder() const { return Find("Hint"); }
    rk::RectTransform* Finger() const { return Rect("Finger"); }
    float HolderX() const { return Rect("HintTextHolder")->anchoredPosition.x; }
    static float SweepSeconds() { return GameConfig::Instance()->GamePlay.HintMoveDuration; }
    // Raises the release event directly, so the hint can be tested without playing a ball.
    static void Throw() { LevelManager::OnBallRelease.Invoke(); }
};

TEST_F(HintTest, SlidesInWithTheConfiguredTextAndSwingsTheFingerBothWays)
{
    Load();
    ASSERT_TRUE(Holder()->activeSelf());
    EXPECT_EQ(Find("HintText")->GetComponent<rk::Text>()->GetText(),
              GameConfig::Instance()->GamePlay.HintText);
    // The words come in from the left and rest at 164.
    EXPECT_LT(HolderX(), 164.f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(HolderX(), 164.f);

    // The finger swings between the mirror images of where it started.
    float lowest = Finger()->LocalPosition().x;
    float highest = lowest;
    // Three sweep durations give the finger time to reach both ends, and looking at it after every
    // frame catches the extremes.
    for (float t = 0.f; t < 3.f * SweepSeconds(); t += kFrame)
    {
        Frame();
        lowest = std::min(lowest, Finger()->LocalPosition().x);
        highest = std::max(highest, Finger()->LocalPosition().x);
    }
    // Without this a finger standing still at 0 would pass the mirror check below, whose tolerance
    // of 1 allows for frames that fall just beside a turning point.
    EXPECT_GT(highest, 100.f);
    EXPECT_NEAR(lowest, -highest, 1.f);
}

TEST_F(HintTest, TheFirstThrowStoresItAndTakesTheHintAway)
{
    Load();
    ASSERT_EQ(Storage()->IsHintDone(), 0);
    Throw();
    // Stored by the throw itself, before any frame runs, so the flag does not depend on the hint
    // finishing its way out.
    EXPECT_EQ(Storage()->IsHintDone(), 1);
    // Read right after the throw: the sweep must stop there at once while the finger shrinks to
    // nothing.
    const float stoppedAt = Finger()->LocalPosition().x;
    Wait(0.35f);
    EXPECT_FLOAT_EQ(Finger()->LocalPosition().x, stoppedAt);
    EXPECT_EQ(Find("Finger")->transform()->localScale(), glm::vec3(0.f));
    EXPECT_FALSE(Holder()->activeSelf());
    EXPECT_EQ(Find("HintText")->transform()->localScale(), glm::vec3(0.f));
    // The words leave to the left, 500 from their resting place, ending at -336.
    EXPECT_FLOAT_EQ(HolderX(), 164.f - 500.f);

    // Later throws and resets leave it hidden.
    Throw();
    QuorvelSDKSlim::GameManager::Instance()->ResetGame();
    Frame();
    EXPECT_FALSE(Holder()->activeSelf());
}

TEST_F(HintTest, APlayerWhoThrewOnceNeverSeesItAgainAfterARestart)
{
    StoreFile file;
    {
        // The first scene lives only in this block, so it is gone before the second one opens the
        // same file. That stands in for a restart of the game.
        HudScene first;
        first.UseStore(std::make_unique<rk::SqliteKeyValueStore>(file.Path()));
        first.Load();
        ASSERT_TRUE(first.Find("Hint")->activeSelf());
        Throw();
        first.Wait(0.5f);
    }
    // The store has to be in place before Load, because loading decides whether the hint is shown.
    UseStore(std::make_unique<rk::SqliteKeyValueStore>(file.Path()));
    Load();
    EXPECT_FALSE(Holder()->activeSelf());
    // Being hidden is not enough: the finger's sweep must not have been started either.
    EXPECT_FALSE(rk::Tweens::IsTweening(Find("Finger")));
}

} // namespace
