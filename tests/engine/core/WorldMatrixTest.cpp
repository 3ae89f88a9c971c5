/*
 * Checks that the world matrices handed out by transforms stay right when the tree around them
 * changes. Each table row re-parents, destroys, adds or keeps an object, reads every matrix so the
 * caches are filled again, and then moves, turns or scales a root. The test compares each object's
 * matrix with one multiplied up from local poses alone, so a cache that missed the last step shows
 * as a difference. Without the read in between, a matrix still awaiting recalculation from the
 * first change could hide that miss.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The world matrix built afresh from the objects' own parent links and local poses, with no cache.
glm::mat4 FromScratch(const rk::GameObject& object)
{
    // Scale applies first, then rotation, then translation, and each parent multiplies from the
    // left up to the root. For `sibling` that gives x = 10 + 1 = 11, and once `left` is scaled by
    // 3 it gives 10 + 3 * 1 = 13.
    const rk::Transform& t = *object.transform();
    glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return object.parent() ? FromScratch(*object.parent()) * local : local;
}

// Two posed roots, `left` with children `child` (itself holding `grandchild`) and `sibling`.
struct PosedTree
{
    // Has to stay the first member: the pointers below are initialised in order of declaration
    // through Make, which needs the world, and a child needs its parent's pointer already set.
    rk::World world{1};
    rk::GameObject* left = Make("left", nullptr, {10, 0, 0}, {0, 0, 0});
    rk::GameObject* right = Make("right", nullptr, {0, 0, 5}, {0, 90, 0});
    rk::GameObject* child = Make("child", left, {0, 0, 1}, {30, 0, 0});
    rk::GameObject* grandchild = Make("grandchild", child, {0, 1, 0}, {0, 0, 45});
    rk::GameObject* sibling = Make("sibling", left, {1, 0, 0}, {0, 0, 0});

    rk::GameObject* Make(const char* name, rk::GameObject* parent, glm::vec3 position, glm::vec3 angles)
    {
        rk::GameObject* object = world.CreateGameObject(name, parent);
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalEulerAngles(angles);
        return object;
    }

    // Reads every world matrix, so each cache is fresh before the change under test.
    void ReadAll()
    {
        world.VisitAll([](rk::GameObject& object) { object.transform()->localToWorldMatrix(); });
    }
};

// Compares with a tolerance, since the two matrices may come from different sequences of float
// operations.
void ExpectSameMatrix(const glm::mat4& actual, const glm::mat4& expected, const std::string& what)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f) << what;
}

struct TreeChange
{
    std::string what;
    std::function<void(PosedTree&)> apply;
};

TEST(WorldMatrixTest, CachedMatricesMatchTheTreeAfterEveryChange)
{
    const std::vector<TreeChange> changes{
        {"the old parent moves after a re-parenting",
         [](PosedTree& t)
         {
             t.child->transform()->SetParent(t.right->transform());
             t.ReadAll();
             t.left->transform()->SetPosition({-4, 2, 0});
         }},
        {"the new parent turns after a re-parenting",
         [](PosedTree& t)
         {
             // Passes false where the row above takes the default, so both forms of the call are
             // covered.
             t.child->transform()->SetParent(t.right->transform(), false);
             t.ReadAll();
             t.right->transform()->SetLocalEulerAngles({0, 45, 0});
         }},
        {"the old parent moves after the child became a root",
         [](PosedTree& t)
         {
             t.child->transform()->SetParent(nullptr);
             t.ReadAll();
             t.left->transform()->SetLocalScale(glm::vec3(3.f));
         }},
        {"the parent moves after a sibling was destroyed at the frame's end",
         [](PosedTree& t)
         {
             t.world.Destroy(t.sibling);
             // The destruction waits for the end of a frame, so one has to run before the caches
             // are read again.
             t.world.RunFrame(0.02f);
             t.ReadAll();
             t.left->transform()->SetPosition({0, 7, 0});
         }},
        {"the parent moves after a sibling was destroyed at once",
         [](PosedTree& t)
         {
             t.world.DestroyImmediate(t.sibling);
             t.ReadAll();
             t.left->transform()->SetPosition({0, 7, 0});
         }},
        {"the parent moves after a child made under it",
         [](PosedTree& t)
         {
             t.Make("late", t.left, {0, 0, 2}, {0, 10, 0});
             t.ReadAll();
             t.left->transform()->SetLocalEulerAngles({0, 0, 20});
         }},
        {"the root moves after it was kept across loads",
         [](PosedTree& t)
         {
             t.world.DontDestroyOnLoad(t.left);
             t.ReadAll();
             t.left->transform()->SetPosition({5, 5, 5});
         }},
        {"the grandparent moves after the grandchild went to the other root and back",
         [](PosedTree& t)
         {
             t.grandchild->transform()->SetParent(t.right->transform());
             t.ReadAll();
             // Back under `child`, the grandchild must follow `left` again through two levels, not
             // `right`.
             t.grandchild->transform()->SetParent(t.child->transform());
             t.ReadAll();
             t.left->transform()->SetPosition({1, 1, 1});
         }},
    };
    for (const TreeChange& change : changes)
    {
        // A new tree for each row keeps one change from leaking into the next.
        PosedTree tree;
        tree.ReadAll();
        change.apply(tree);
        tree.world.VisitAll(
            [&](rk::GameObject& object)
            {
                ExpectSameMatrix(object.transform()->localToWorldMatrix(), FromScratch(object),
                                 change.what + ": " + object.name);
                // FromScratch climbs by the object's parent, so the transform's own parent link
                // has to be checked separately.
                EXPECT_EQ(object.transform()->parent(),
                          object.parent() ? object.parent()->transform() : nullptr)
                    << change.what << ": " << object.name;
            });
    }
}

} // namespace
