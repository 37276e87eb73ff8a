/*
 * Checks HistoryOverview, which folds rest record rows into a fortnight of DayTally entries,
 * today's tally and a newest-first list of recent rows. It also checks read_recent_history, which
 * reads a record file from its end. on and row_of build the rows, and add feeds rows written
 * later, moving the fortnight on when the day passed changes. The RecentHistory fixture writes
 * record files to a temporary path and requires the tail reader to give the same overview as
 * read_history over the whole file.
 */
#include "components/history_overview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/date_time.h"

namespace vistrel {
namespace {

constexpr std::int64_t kToday = 46367;  // 2026-12-11, a Friday

TDateTime on(std::int64_t day, unsigned hour, unsigned minute = 0) {
    return encode_time(static_cast<std::uint32_t>(day), hour, minute, 0, 0);
}

RestRecordRow row_of(RestOutcome outcome, TDateTime due, std::uint32_t minutes = 5) {
    // Only rests that actually ran get a start and an end; the others leave both empty.
    const bool ran = outcome == RestOutcome::rested || outcome == RestOutcome::worked || outcome == RestOutcome::ended;
    RestRecordRow row{due, std::nullopt, std::nullopt, minutes, 0, false, outcome};
    if (ran) {
        row.start = due;
        row.end = add_minutes(due, minutes);
    }
    return row;
}

TEST(HistoryOverview, TodayAndTheFortnightAreTalliedFromTheRecordsEnd) {
    // Today's rested 5 and 15 minutes, worked, paused and joined make 4 counted, 2 rested, 1
    // worked, the paused in the missed count, and 20 minutes; the joined rest is not counted. The
    // asleep rest two days back also counts as missed.
    const std::vector<RestRecordRow> rows = {
        row_of(RestOutcome::rested, on(kToday - 20, 9)),  // before the fortnight
        row_of(RestOutcome::rested, on(kToday - 13, 9), 10), row_of(RestOutcome::worked, on(kToday - 13, 10)),
        row_of(RestOutcome::asleep, on(kToday - 2, 22)),     row_of(RestOutcome::rested, on(kToday, 8), 5),
        row_of(RestOutcome::rested, on(kToday, 9), 15),      row_of(RestOutcome::worked, on(kToday, 10)),
        row_of(RestOutcome::paused, on(kToday, 11)),         row_of(RestOutcome::joined, on(kToday, 11, 30)),
    };
    const HistoryOverview overview(rows, kToday);
    ASSERT_EQ(overview.days().size(), static_cast<std::size_t>(kChartDays));
    EXPECT_EQ(overview.days().front(), (DayTally{kToday - 13, 2, 1, 1, 0, 10}));
    EXPECT_EQ(overview.days()[11], (DayTally{kToday - 2, 1, 0, 0, 1, 0}));
    // Index 12 is yesterday, which has no rows, so every count is zero.
    EXPECT_EQ(overview.days()[12], (DayTally{kToday - 1}));
    EXPECT_EQ(overview.today(), (DayTally{kToday, 4, 2, 1, 1, 20}));
    // The list holds every row, joined ones too, newest first.
    ASSERT_EQ(overview.last_rests().size(), rows.size());
    EXPECT_EQ(overview.last_rests().front(), rows.back());
    EXPECT_EQ(overview.last_rests().back(), rows.front());
}

TEST(HistoryOverview, RowsWrittenWhileShownAreAddedAndTheFortnightMovesOnAtMidnight) {
    HistoryOverview overview(std::vector{row_of(RestOutcome::rested, on(kToday - 13, 9))}, kToday);
    // Added while today is unchanged, the late worked rest joins today's tally.
    overview.add(row_of(RestOutcome::worked, on(kToday, 23, 50)), kToday);
    EXPECT_EQ(overview.today(), (DayTally{kToday, 1, 0, 1, 0, 0}));
    EXPECT_EQ(overview.days().front(), (DayTally{kToday - 13, 1, 1, 0, 0, 5}));

    // The next day's date moves the window on by one: the old first day drops off and the old
    // today becomes index 12.
    overview.add(row_of(RestOutcome::rested, on(kToday + 1, 0, 10), 7), kToday + 1);
    EXPECT_EQ(overview.today(), (DayTally{kToday + 1, 1, 1, 0, 0, 7}));
    EXPECT_EQ(overview.days().front(), (DayTally{kToday - 12}));
    EXPECT_EQ(overview.days()[12], (DayTally{kToday, 1, 0, 1, 0, 0}));
    ASSERT_EQ(overview.last_rests().size(), 3u);
    EXPECT_EQ(overview.last_rests()[0].minutes, 7u);
}

TEST(HistoryOverview, TheListKeepsOnlyTheLastRests) {
    std::vector<RestRecordRow> rows;
    // One rest per minute from midnight, with minutes that vary so the rows differ.
    for (std::size_t i = 0; i < kListedRests + 5; ++i) {
        rows.push_back(row_of(RestOutcome::rested,
                              on(kToday, static_cast<unsigned>(i / 60), static_cast<unsigned>(i % 60)),
                              static_cast<std::uint32_t>(1 + i % 60)));
    }
    HistoryOverview overview(rows, kToday);
    ASSERT_EQ(overview.last_rests().size(), kListedRests);
    // The oldest five rows are dropped, so the list ends at rows[5].
    EXPECT_EQ(overview.last_rests().back(), rows[5]);
    overview.add(row_of(RestOutcome::paused, on(kToday, 23)), kToday);
    ASSERT_EQ(overview.last_rests().size(), kListedRests);
    EXPECT_EQ(overview.last_rests().front().outcome, RestOutcome::paused);
    // Adding one more pushes out rows[5] and puts the new row first.
    EXPECT_EQ(overview.last_rests().back(), rows[6]);
}

TEST(HistoryOverview, AnEmptyRecordShowsAFortnightOfEmptyDays) {
    const HistoryOverview overview({}, kToday);
    ASSERT_EQ(overview.days().size(), static_cast<std::size_t>(kChartDays));
    EXPECT_EQ(overview.today(), (DayTally{kToday}));
    EXPECT_TRUE(overview.last_rests().empty());
}

TEST(HistoryOverview, TimesAndDaysReadAsTheListAndTheChartShowThem) {
    struct Case {
        const char* name;
        RestRecordRow row;
        const char* time;
    };
    // listed_time shows the due time, or the start when there is no due time, as month-day
    // hour:minute.
    const Case cases[] = {
        {"a rest that fell due", row_of(RestOutcome::paused, on(kToday, 7, 5)), "12-11 07:05"},
        {"a rest on demand, by its start",
         {std::nullopt, on(kToday - 11, 23, 59), on(kToday - 10, 0, 4), 5, 0, true, RestOutcome::rested},
         "11-30 23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed_time(c.row), c.time);
    }
    EXPECT_EQ(day_date(kToday), "2026-12-11");
    EXPECT_EQ(day_of_month(kToday), "11");
    // The day of the month has no leading zero.
    EXPECT_EQ(day_of_month(kToday - 10), "1");
    // weekday counts from 0 for Sunday: kToday gives 5 and two days on gives 0.
    EXPECT_EQ(weekday(kToday), 5);
    EXPECT_EQ(weekday(kToday + 2), 0);
    EXPECT_EQ(weekday(0), 6);  // 1899-12-30
}

namespace fs = std::filesystem;

// The text of a record: each row on a line of its own, after the byte-order mark and the header.
std::string record_text(const std::vector<RestRecordRow>& rows, const char* line_break = "\r\n") {
    std::string text = std::string("\xEF\xBB\xBF") + std::string(kHistoryHeader) + line_break;
    for (const RestRecordRow& row : rows) {
        text += history_line(row) + line_break;
    }
    return text;
}

// Rests through the days before today, `per_day` a day with a mix of outcomes.
std::vector<RestRecordRow> days_of_rests(int days, int per_day) {
    constexpr RestOutcome kOutcomes[] = {RestOutcome::rested, RestOutcome::worked, RestOutcome::paused,
                                         RestOutcome::rested, RestOutcome::asleep, RestOutcome::joined};
    std::vector<RestRecordRow> rows;
    // Oldest day first, ending with today at day 0. Row i falls at hour 6 + i / 2 and minute 0 or
    // 30, with outcomes cycling through the six by day and row.
    for (int day = days - 1; day >= 0; --day) {
        for (int i = 0; i < per_day; ++i) {
            rows.push_back(row_of(kOutcomes[(day + i) % 6], on(kToday - day, 6 + i / 2, 30 * (i % 2)), 1 + i % 20));
        }
    }
    return rows;
}

class RecentHistory : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random suffix keeps runs from sharing a file.
        path_ = fs::temp_directory_path() / ("vistrel-recent-history-" + std::to_string(random()) + ".csv");
    }
    void TearDown() override { fs::remove(path_); }
    // Binary mode writes the line breaks exactly as given.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    fs::path path_;
};

TEST_F(RecentHistory, ReadFromTheEndItGivesTheOverviewTheWholeFileGives) {
    std::vector<RestRecordRow> held_over_midnight = days_of_rests(20, 8);
    // A rest of the chart's first day written after one of the day before, and one cut off from the end of the list.
    std::swap(held_over_midnight[6 * 8], held_over_midnight[6 * 8 - 1]);
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text is read both ways. The cases cover chunk boundaries in a long file, bare line
    // feeds, a torn partial row at the end, a file cut mid-row with no final line break, rows out
    // of day order, a header alone and an empty file.
    const Case cases[] = {
        {"400 days of 30 rests, lines cut by every chunk's start", record_text(days_of_rests(400, 30))},
        {"a few rests", record_text(days_of_rests(3, 2))},
        {"line feeds alone", record_text(days_of_rests(30, 9), "\n")},
        {"a last line torn off", record_text(days_of_rests(30, 9)) + "2026-12-11 23:00:00,2026-12"},
        {"no line break after the last row", record_text(days_of_rests(2, 3)).substr(0, 200)},
        {"rows out of the order of their days around the chart's first day", record_text(held_over_midnight)},
        {"the header alone", record_text({})},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        // read_history over the whole file is the reference that the tail reading must match.
        const HistoryOverview whole(read_history(path_.native()), kToday);
        const HistoryOverview recent(read_recent_history(path_.native(), kToday), kToday);
        EXPECT_TRUE(std::ranges::equal(recent.days(), whole.days()));
        EXPECT_TRUE(std::ranges::equal(recent.last_rests(), whole.last_rests()));
    }
}

TEST_F(RecentHistory, ALongRecordIsReadOnlyAsFarBackAsTheOverviewNeeds) {
    write(record_text(days_of_rests(400, 30)));
    const auto rows = read_recent_history(path_.native(), kToday);
    // The chart's 14 days, the day before them, and the first row of the day before that, which ends the reading.
    EXPECT_EQ(rows.size(), 15u * 30 + 1);
    // A missing file gives no rows.
    EXPECT_TRUE(read_recent_history((path_ / "missing").native(), kToday).empty());
}

}  // namespace
}  // namespace vistrel
