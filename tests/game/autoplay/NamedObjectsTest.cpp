/*
 * Checks two lookups that keep what they found between calls: objects by name and components by
 * type. Most tests look something up first, so that there is something to go stale, then change
 * the world and ask again. The answer has to fit the tree as it stands. Among several active
 * objects of one name the first in tree order wins, which is why the tests move siblings about.
 */
#include "game/autoplay/NamedObjects.h"
#include "game/autoplay/KeptComponents.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Two screens that both hold a "Close" control, the first one closed.
struct Screens
{
    // Initialised in this order: the world before its objects and each parent before its child.
    // The shop is made before the settings, so it comes first in the walk.
    rk::World world{1};
    rk::GameObject* shop = world.CreateGameObject("Shop");
    rk::GameObject* shopClose = world.CreateGameObject("Close", shop);
    rk::GameObject* settings = world.CreateGameObject("Settings");
    rk::GameObject* settingsClose = world.CreateGameObject("Close", settings);
    NamedObjects seen;

    // An inactive parent takes its children out of play, so the first active "Close" is the one
    // under the settings.
    Screens() { shop->SetActive(false); }
};

// One change and its expected answer. The change returns the answer itself because some of the
// objects expected exist only once it has run.
struct Case
{
    std::string what;
    // Changes the screens after a first lookup; returns the object the next lookup must give (or null).
    std::function<rk::GameObject*(Screens&)> change;
};

TEST(NamedObjectsTest, ALookupAfterAChangeSeesTheTreeAsItIsNow)
{
    const std::vector<Case> cases{
        {"nothing changed", [](Screens& s) { return s.settingsClose; }},
        {"an earlier control opened",
         [](Screens& s)
         {
             // Both controls are active now, and the shop's comes earlier, so the answer moves
             // although the kept object is still valid.
             s.shop->SetActive(true);
             return s.shopClose;
         }},
        {"the only open one closed",
         [](Screens& s)
         {
             s.settings->SetActive(false);
             return static_cast<rk::GameObject*>(nullptr);
         }},
        {"a new control made earlier in the walk",
         [](Screens& s)
         {
             rk::GameObject* made = s.world.CreateGameObject("Close");
             // A new root goes after the others; index 0 puts it before both screens, ahead of the
             // control found earlier.
             made->transform()->SetSiblingIndex(0);
             return made;
         }},
        {"the open one destroyed",
         [](Screens& s)
         {
             // The object found a moment ago is gone at once, so the lookup must not rely on the
             // pointer it kept.
             s.world.DestroyImmediate(s.settingsClose);
             return static_cast<rk::GameObject*>(nullptr);
         }},
        {"the open one destroyed at the frame's end",
         [](Screens& s)
         {
             // Destroys the parent, and the control goes with it. Destroy waits for the end of the
             // frame, hence the frame run before the next lookup.
             s.world.Destroy(s.settings);
             s.world.RunFrame(0.02f);
             return static_cast<rk::GameObject*>(nullptr);
         }},
        {"the open one renamed",
         [](Screens& s)
         {
             // Neither the tree's shape nor any active state changes here, only the name.
             s.settingsClose->name = "Back";
             return static_cast<rk::GameObject*>(nullptr);
         }},
        {"an open one moved before the other",
         [](Screens& s)
         {
             // Opening the shop alone would make its control the answer; moving the settings to
             // the front turns that round.
             s.shop->SetActive(true);
             s.settings->transform()->SetSiblingIndex(0);
             return s.settingsClose;
         }},
    };
    for (const Case& c : cases)
    {
        // Fresh screens for each case, so that no change carries over into the next.
        Screens screens;
        ASSERT_EQ(screens.seen.FirstActive("Close"), screens.settingsClose) << c.what;
        rk::GameObject* expected = c.change(screens);
        EXPECT_EQ(screens.seen.FirstActive("Close"), expected) << c.what;
    }
}

// One walk after a change finds every name asked for before: the name looked up second must see the
// tree as it is now too.
TEST(NamedObjectsTest, AfterAChangeEveryNameSeesTheTreeAsItIsNowWhicheverIsAskedFirst)
{
    // Both orders are tried, since the first lookup after a change could refresh its own name and
    // leave the other one stale.
    for (const bool closeFirst : {true, false})
    {
        Screens screens;
        ASSERT_EQ(screens.seen.FirstActive("Settings"), screens.settings);
        ASSERT_EQ(screens.seen.FirstActive("Close"), screens.settingsClose);
        screens.shop->SetActive(true);
        rk::GameObject* settings = screens.world.CreateGameObject("Settings");
        // Goes ahead of the old "Settings" and has no children, so the answer for "Close" is still
        // the shop's.
        settings->transform()->SetSiblingIndex(0);
        if (closeFirst)
        {
            EXPECT_EQ(screens.seen.FirstActive("Close"), screens.shopClose);
        }
        EXPECT_EQ(screens.seen.FirstActive("Settings"), settings) << closeFirst;
        EXPECT_EQ(screens.seen.FirstActive("Close"), screens.shopClose) << closeFirst;
        EXPECT_EQ(screens.seen.FirstActive("Shop"), screens.shop) << "a name first asked after the change";
    }
}

TEST(NamedObjectsTest, TheAcceptedObjectIsTheFirstActiveOneTheTestTakes)
{
    Screens screens;
    // With both controls active the shop's is met first and rejected, so the lookup has to go on
    // to the second.
    screens.shop->SetActive(true);
    const auto underSettings = [&](const rk::GameObject& i_Object)
    { return i_Object.transform()->IsChildOf(screens.settings->transform()); };
    EXPECT_EQ(screens.seen.FirstActive("Close", underSettings), screens.settingsClose);
    EXPECT_EQ(screens.seen.FirstActive("Close", [](const rk::GameObject&) { return false; }), nullptr);
    EXPECT_EQ(screens.seen.FirstActive("Missing"), nullptr);
}

TEST(NamedObjectsTest, AKeptListDoesNotOutliveItsWorld)
{
    // Outlives the world of each round. The next world may well sit at the same address, so an
    // equal address does not prove that the kept list still holds.
    NamedObjects seen;
    for (int round = 0; round < 3; ++round)
    {
        rk::World world{1};
        rk::GameObject* close = world.CreateGameObject("Close");
        EXPECT_EQ(seen.FirstActive("Close"), close) << round;
    }
}

// A type used by this test alone, so the counts below include only what it adds.
class Marker : public rk::Component
{
};

TEST(KeptComponentsTest, KeepsEveryComponentAndTellsWhichAreInPlay)
{
    rk::World world{1};
    rk::GameObject* shown = world.CreateGameObject("shown");
    rk::GameObject* hidden = world.CreateGameObject("hidden");
    Marker* onShown = shown->AddComponent<Marker>();
    Marker* onHidden = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    KeptComponents<Marker> kept;
    // Components on inactive objects are listed too; InPlay is what tells them apart.
    ASSERT_EQ(kept.All().size(), 2u);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[0]), onShown);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[1]), nullptr);

    rk::GameObject* later = world.CreateGameObject("later");
    Marker* onLater = later->AddComponent<Marker>();
    // The list was already read once, so this shows that it picks up components added later.
    ASSERT_EQ(kept.All().size(), 3u);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[2]), onLater);

    // Until the frame ends the component keeps its place in the list, so index 0 is still valid,
    // but InPlay already gives null.
    world.Destroy(onShown);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[0]), nullptr) << "a component about to go";
    // Destroying the object has to count for the component on it as well.
    world.Destroy(later);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[2]), nullptr) << "an object about to go";
    hidden->SetActive(true);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[1]), onHidden);
    world.RunFrame(0.02f);
    // The frame removed two of the three, so the one left moves from index 1 to index 0.
    ASSERT_EQ(kept.All().size(), 1u);
    EXPECT_EQ(KeptComponents<Marker>::InPlay(kept.All()[0]), onHidden);
}

} // namespace
