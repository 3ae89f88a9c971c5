/*
 * Checks the table of ignored layer pairs on its own, without a world.
 */
#include "engine/physics/LayerMatrix.h"

#include <gtest/gtest.h>

namespace rk::test
{
namespace
{

TEST(LayerMatrixTest, IgnoringIsSymmetricAndReversible)
{
    LayerMatrix matrix;
    EXPECT_FALSE(matrix.Ignores(0, 31));
    matrix.SetIgnore(31, 0, true);
    EXPECT_TRUE(matrix.Ignores(0, 31));
    EXPECT_TRUE(matrix.Ignores(31, 0));
    // Ignoring a pair must not make either layer ignore itself.
    EXPECT_FALSE(matrix.Ignores(0, 0));
    EXPECT_FALSE(matrix.Ignores(31, 31));
    matrix.SetIgnore(0, 31, false);
    EXPECT_FALSE(matrix.Ignores(31, 0));
}

// Valid layers run from 0 to 31; setting a pair with -1 or 32 has no effect, even on layer 3.
TEST(LayerMatrixTest, OutOfRangeLayersAreNeverIgnored)
{
    LayerMatrix matrix;
    matrix.SetIgnore(-1, 3, true);
    matrix.SetIgnore(3, 32, true);
    EXPECT_FALSE(matrix.Ignores(-1, 3));
    EXPECT_FALSE(matrix.Ignores(3, 32));
    EXPECT_FALSE(matrix.Ignores(3, 3));
}

} // namespace
} // namespace rk::test
