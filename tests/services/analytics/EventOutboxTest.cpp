/*
 * Checks the outbox that stores events as one JSON object per line, in a file named after its
 * service or, without a folder, in memory. Record adds an id and a time to the event and returns
 * the id, and RecordedLines gives the raw lines back. Several tests open the same folder again to
 * show that earlier lines survive a new run or a run cut off mid-write.
 */
#include "services/analytics/EventOutbox.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace services
{
namespace
{

using testing::ParseLines;
using testing::TemporaryFolder;

TEST(EventOutboxTest, EachLineIsTheEventWithAUniqueIdAndTimeAfterItsOwnFields)
{
    TemporaryFolder folder;
    EventOutbox outbox("design", folder.Path());
    const std::string first = outbox.Record({{"kind", "design"}, {"id", "A:B"}});
    const std::string second = outbox.Record({{"kind", "flush"}});

    EXPECT_EQ(outbox.File(), folder.Path() / "design.jsonl");
    const auto lines = ParseLines(outbox.RecordedLines());
    ASSERT_EQ(lines.size(), 2u);
    // Sorted keys would put "event_id" first, so this also needs ParseLines to keep the order in
    // which the line was written.
    EXPECT_EQ(lines[0].begin().key(), "kind");
    EXPECT_EQ(lines[0]["id"], "A:B");
    EXPECT_EQ(lines[0]["event_id"], first);
    EXPECT_EQ(lines[1]["event_id"], second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(lines[0]["time_ms"].is_number_integer());
    // The bound lies in September 2020 when read as milliseconds; a time in seconds would fall far
    // below it.
    EXPECT_GT(lines[0]["time_ms"].get<long long>(), 1'600'000'000'000LL);
    EXPECT_EQ(outbox.RecordedCount(), 2u);
}

TEST(EventOutboxTest, AReopenedOutboxKeepsItsLinesAndNeverRepeatsAnId)
{
    TemporaryFolder folder;
    std::set<std::string> ids;
    // Each pass closes its outbox before the next opens the same file: 3 runs of 4 events give 12
    // lines and, as the set drops repeats, 12 different ids.
    for (int run = 0; run < 3; ++run)
    {
        EventOutbox outbox("app-events", folder.Path());
        for (int i = 0; i < 4; ++i)
            ids.insert(outbox.Record({{"kind", "activate"}}));
    }
    EventOutbox reader("app-events", folder.Path());
    EXPECT_EQ(reader.RecordedLines().size(), 12u);
    EXPECT_EQ(ids.size(), 12u);
}

TEST(EventOutboxTest, ALineCutOffByAKilledRunIsClosedSoTheNextEventStandsAlone)
{
    TemporaryFolder folder;
    {
        // The second line has no newline at its end, as after a write that was interrupted.
        std::ofstream cut(EventOutbox::FileFor(folder.Path(), "design"));
        cut << R"({"kind":"design","id":"A"})" << '\n' << R"({"kind":"des)";
    }
    EventOutbox outbox("design", folder.Path());
    outbox.Record({{"kind", "design"}, {"id", "B"}});

    const auto lines = outbox.RecordedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"kind":"des)");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["id"], "B");
}

TEST(EventOutboxTest, WithoutAFolderTheLinesAreKeptInMemory)
{
    EventOutbox outbox("event-report", {});
    outbox.Record({{"kind", "flush"}});
    EXPECT_TRUE(outbox.File().empty());
    ASSERT_EQ(outbox.RecordedLines().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(outbox.RecordedLines()[0])["kind"], "flush");
}

TEST(EventOutboxTest, TextThatIsNotValidUtf8IsRecordedReplacedInsteadOfLosingTheEvent)
{
    EventOutbox outbox("design", {});
    // The byte 0xff cannot occur in valid UTF-8. The space after it ends the hex escape, which
    // would otherwise take in the "b" of "byte".
    outbox.Record({{"kind", "exception"}, {"message", std::string("bad \xff byte")}});
    ASSERT_EQ(outbox.RecordedLines().size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(outbox.RecordedLines()[0]));
}

} // namespace
} // namespace services
