/*
 * Checks code that loads shared libraries at run time. SharedLibrary opens one by name and gathers
 * what went wrong, in the open or in single lookups, into one message. SharedTable loads its table
 * at the first Get, gives later callers the same result, and loads afresh after Use has set other
 * names. CountedTable takes the place of a real table so that loads can be counted.
 */
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/SharedTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace rk
{
namespace
{

// The C library's maths, present on every Linux machine and not linked by these tests.
constexpr const char* kMaths = "libm.so.6";

using ::testing::HasSubstr;
using ::testing::Not;

TEST(SharedLibraryTest, ARealLibraryOpensAndItsFunctionsWork)
{
    SharedLibrary library(kMaths);
    ASSERT_TRUE(library.IsOpen()) << library.Error();
    double (*cosine)(double) = nullptr;
    library.Find(cosine, "cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(library.IsComplete());
    EXPECT_EQ(library.Error(), "");
}

TEST(SharedLibraryTest, AMissingLibraryIsNamedWithTheLoadersReason)
{
    SharedLibrary library("librk-never-installed.so.3");
    EXPECT_FALSE(library.IsOpen());
    EXPECT_FALSE(library.IsComplete());
    EXPECT_EQ(library.FindSymbol("cos"), nullptr);
    EXPECT_THAT(library.Error(), HasSubstr("cannot open librk-never-installed.so.3"));
    EXPECT_THAT(library.Error(), HasSubstr("No such file"));
    // Lookups in a library that never opened add nothing to say.
    EXPECT_THAT(library.Error(), Not(HasSubstr("cos")));
}

TEST(SharedLibraryTest, EveryMissingSymbolIsNamedOnceAndTheFoundOnesStillWork)
{
    SharedLibrary library(kMaths);
    double (*sine)(double) = nullptr;
    void (*absent)() = nullptr;
    library.Find(absent, "rk_no_such_function");
    library.Find(sine, "sin");
    // A further miss after a successful lookup shows that failures neither stop later lookups nor
    // are wiped by them; the message lists the names in the order asked.
    library.Find(absent, "rk_nor_this_one");
    EXPECT_TRUE(library.IsOpen());
    EXPECT_FALSE(library.IsComplete());
    EXPECT_EQ(absent, nullptr);
    ASSERT_NE(sine, nullptr);
    EXPECT_DOUBLE_EQ(sine(0.0), 0.0);
    EXPECT_EQ(library.Error(), "libm.so.6 lacks rk_no_such_function, rk_nor_this_one");
}

TEST(SharedLibraryTest, AMovedLibraryStaysOpenInItsNewOwnerOnly)
{
    SharedLibrary first(kMaths);
    SharedLibrary second("librk-never-installed.so.3");
    // The target holds a failed open, which the move must replace. The source has to end up
    // closed, or two owners would share one handle.
    second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    SharedLibrary third(std::move(second));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_NE(third.FindSymbol("cos"), nullptr);
    EXPECT_EQ(third.Soname(), kMaths);
}

// A table whose loads are counted; it fails for the name "broken".
struct CountedTable
{
    struct Names
    {
        std::string name;
    };
    // Atomic because Get may reach Load from several threads. The count is shared by the whole
    // process, so the fixture sets it back to 0 for each test.
    static inline std::atomic<int> loads = 0;
    // Failure is a null result with error filled in. On success error is left as it was, so
    // clearing an old message falls to SharedTable.
    static std::unique_ptr<CountedTable> Load(const Names& names, std::string& error)
    {
        ++loads;
        if (names.name == "broken")
        {
            error = "broken cannot be loaded";
            return nullptr;
        }
        auto table = std::make_unique<CountedTable>();
        table->name = names.name;
        return table;
    }
    std::string name;
};

class SharedTableTest : public ::testing::Test
{
protected:
    SharedTableTest() { CountedTable::loads = 0; }
};

TEST_F(SharedTableTest, LoadsOnceAtTheFirstGetForEveryThread)
{
    SharedTable<CountedTable> shared({"good"});
    EXPECT_EQ(CountedTable::loads, 0) << "nothing is loaded before it is asked for";
    std::vector<const CountedTable*> seen(8);
    std::vector<std::thread> threads;
    for (const CountedTable*& table : seen)
        threads.emplace_back(
            [&]
            {
                std::string error;
                table = shared.Get(error);
            });
    // Joining first makes the threads' writes to seen visible here, so the reads below need no
    // lock.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CountedTable::loads, 1);
    ASSERT_NE(seen.front(), nullptr);
    for (const CountedTable* table : seen)
        EXPECT_EQ(table, seen.front());
}

TEST_F(SharedTableTest, AFailureIsToldToEveryCallerWithoutLoadingAgain)
{
    SharedTable<CountedTable> shared({"broken"});
    for (int call = 0; call < 3; ++call)
    {
        // A fresh string each time, so the message must come from the stored failure and not from
        // an earlier call.
        std::string error;
        EXPECT_EQ(shared.Get(error), nullptr);
        EXPECT_EQ(error, "broken cannot be loaded");
    }
    EXPECT_EQ(CountedTable::loads, 1);
}

TEST_F(SharedTableTest, OtherNamesLoadAgainAndATableHandedOutBeforeStaysValid)
{
    SharedTable<CountedTable> shared({"good"});
    std::string error;
    const CountedTable* before = shared.Get(error);
    ASSERT_NE(before, nullptr);
    shared.Use({"broken"});
    EXPECT_EQ(shared.CurrentNames().name, "broken");
    EXPECT_EQ(shared.Get(error), nullptr);
    // Use has replaced the names and a load has since failed, yet the table from the first Get
    // must still be readable.
    EXPECT_EQ(before->name, "good");
    shared.Use({"good"});
    const CountedTable* after = shared.Get(error);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(error, "") << "a successful load clears the earlier failure";
    EXPECT_EQ(after->name, "good");
    // Good, broken and good again make 3: going back to earlier names loads anew instead of
    // reusing the old table.
    EXPECT_EQ(CountedTable::loads, 3);
}

} // namespace
} // namespace rk
