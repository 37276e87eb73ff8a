/*
 * Tests the record of rests: each row is turned into one comma-separated line and parsed back;
 * whole texts are read past the mark, the header and either line break; HistoryFile appends rows
 * to a file on disk, keeps the rows it cannot write and drops old days; tally_days sums rows into
 * one count per day. The file tests each run in their own temporary folder, which is removed when
 * the test ends.
 */
#include "engine/rest_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace vistrel {
namespace {

namespace fs = std::filesystem;

// A moment in 2026 with no milliseconds, since a line of the record carries whole seconds only.
TDateTime at(int month, int day, unsigned hour, unsigned minute, unsigned second = 0) {
    return encode_time(static_cast<std::uint32_t>(day_number(2026, month, day)), hour, minute, second, 0);
}

// The day count of a 2026 date, in the same numbers that drop_before and tally_days take.
std::int64_t day_of(int month, int day) {
    return day_number(2026, month, day);
}

// A compulsory rest begun when due and ended minutes later, mode 0, so due 14:00 with 5 minutes
// ends at 14:05, as the file test below expects.
RestRecordRow rested_at(TDateTime due, std::uint32_t minutes = 5) {
    return {due, due, add_minutes(due, minutes), minutes, 0, true, RestOutcome::rested};
}

// A rest that never ran: no start or end, 5 minutes, mode 2, not compulsory, so it is written as
// "due,,,5,2,0,outcome".
RestRecordRow missed_at(TDateTime due, RestOutcome outcome) {
    return {due, std::nullopt, std::nullopt, 5, 2, false, outcome};
}

// kBom is the mark a new file opens with; kStart is that mark and the header ending in CRLF,
// exactly as HistoryFile writes them before the first row.
constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kStart[] =
    "\xEF\xBB\xBF"
    "due,start,end,minutes,mode,compulsory,outcome\r\n";

// Each case is checked both ways: history_line must give the line, and parsing that line must give
// back the same row. An absent due, start or end leaves its column empty.
TEST(RestHistoryLine, RowsAreWrittenInTheRecordsColumnsAndReadBack) {
    struct Case {
        const char* name;
        RestRecordRow row;
        const char* line;
    };
    const Case cases[] = {
        {"a compulsory rest that ran",
         {at(12, 11, 14, 0, 1), at(12, 11, 14, 0, 1), at(12, 11, 14, 5, 1), 5, 0, true, RestOutcome::rested},
         "2026-12-11 14:00:01,2026-12-11 14:00:01,2026-12-11 14:05:01,5,0,1,rested"},
        {"a held rest, given later than it was due",
         {at(12, 11, 15, 0), at(12, 11, 15, 42, 7), at(12, 11, 15, 52, 7), 10, 1, false, RestOutcome::worked},
         "2026-12-11 15:00:00,2026-12-11 15:42:07,2026-12-11 15:52:07,10,1,0,worked"},
        {"a rest on demand has no due time",
         {std::nullopt, at(1, 2, 0, 0), at(1, 2, 0, 5), 5, 2, true, RestOutcome::ended},
         ",2026-01-02 00:00:00,2026-01-02 00:05:00,5,2,1,ended"},
        {"a rest that did not run has no start or end",
         {at(12, 11, 9, 30), std::nullopt, std::nullopt, 60, 2, true, RestOutcome::paused},
         "2026-12-11 09:30:00,,,60,2,1,paused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(history_line(c.row), c.line);
        EXPECT_EQ(parse_history_line(c.line), c.row);
    }
}

// Every line here must parse to no value. This covers the header, an empty line, a torn or
// misspelt line, an extra column, an unknown outcome, a row with neither due nor start, impossible
// dates and times, 0 or 61 minutes, mode 3, compulsory 2, and numbers with a sign or a trailing
// space.
TEST(RestHistoryLine, ALineThatIsNoRowIsPassedOver) {
    const char* const lines[] = {
        "due,start,end,minutes,mode,compulsory,outcome",
        "",
        "2026-12-11 14:00:01,2026-12-11 14:00:01,2026-12-11 14:0",  // torn by a power cut
        "2026-12-11 14:00:01,2026-12-11 14:00:01,2026-12-11 14:05:01,5,0,1,rest",
        "2026-12-11 14:00:01,,,5,0,1,rested,",  // a column too many
        "2026-12-11 14:00:01,,,5,0,1,napped",   // no outcome of ours
        ",,,5,0,1,rested",                      // neither due nor begun
        "2026-12-11,,,5,0,1,paused",            // a date without its time
        "2026-02-30 14:00:00,,,5,0,1,paused",   // no such day
        "2026-12-11 24:00:00,,,5,0,1,paused",   // no such time
        "2026-12-11 14:00:00,,,0,0,1,paused",   // no rest is that short
        "2026-12-11 14:00:00,,,61,0,1,paused",  // nor that long
        "2026-12-11 14:00:00,,,5,3,1,paused",   // no such mode
        "2026-12-11 14:00:00,,,5,0,2,paused",   // compulsory is 0 or 1
        "2026-12-11 14:00:00,,,+5,0,1,paused",
        "2026-12-11 14:00:00,,,5 ,0,1,paused",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parse_history_line(line).has_value());
    }
}

// The four lines after the header end in LF, CRLF and nothing; the last is torn ("gra"), so only
// two rows come back.
TEST(RestHistoryText, TheMarkTheHeaderAndEitherLineBreakAreRead) {
    const std::string text = std::string(kBom) +
                             "due,start,end,minutes,mode,compulsory,outcome\r\n"
                             "2026-12-11 09:30:00,,,5,2,1,paused\n"
                             "2026-12-11 10:30:00,,,5,2,1,asleep\r\n"
                             "2026-12-11 11:30:00,,,5,2,1,gra";
    const auto rows = parse_history(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].outcome, RestOutcome::paused);
    EXPECT_EQ(rows[1].outcome, RestOutcome::asleep);
}

class HistoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random number in the folder name keeps one test's files apart from another's.
        dir_ = fs::temp_directory_path() / ("vistrel-history-" + std::to_string(random()));
        fs::create_directories(dir_);
        path_ = dir_ / "history.csv";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file is read in binary, so the mark and each CR and LF are compared byte for byte.
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The file is replaced in binary, with no line breaks translated.
    void write(const std::string& text) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << text;
    }

    fs::path dir_;
    fs::path path_;
};

// The first record creates the file as kStart followed by the row; each row ends in CRLF, and
// nothing is left waiting.
TEST_F(HistoryFileTest, TheFirstRowStartsTheFileWithTheMarkAndTheHeaderAndEachNextRowIsAppended) {
    HistoryFile history(path_.native());
    history.record(rested_at(at(12, 11, 14, 0)));
    history.record(missed_at(at(12, 11, 15, 0), RestOutcome::asleep));

    EXPECT_EQ(contents(), std::string(kStart) +
                              "2026-12-11 14:00:00,2026-12-11 14:00:00,2026-12-11 14:05:00,5,0,1,rested\r\n"
                              "2026-12-11 15:00:00,,,5,2,0,asleep\r\n");
    EXPECT_EQ(history.waiting().size(), 0u);
}

// The file ends halfway through a line. The new row must start on a line of its own so that it
// parses, while the torn fragment is passed over as a line that is no row.
TEST_F(HistoryFileTest, ARowAfterALineTornByAPowerCutStartsALineOfItsOwn) {
    write(std::string(kStart) + "2026-12-11 14:00:00,,,5,2,0,paused\r\n2026-12-11 15:00:00,2026-12");
    HistoryFile history(path_.native());
    history.record(missed_at(at(12, 11, 16, 0), RestOutcome::grace));

    const auto rows = read_history(path_.native());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].outcome, RestOutcome::paused);
    EXPECT_EQ(rows[1], missed_at(at(12, 11, 16, 0), RestOutcome::grace));
}

// While the folder is missing, both rows fail to be written and wait. The next record once it
// exists writes them first and then the new row, so the order in the file stays the order of the
// calls.
TEST_F(HistoryFileTest, RowsThatCannotBeWrittenWaitAndGoInOrderWithTheNextRowThatCan) {
    const fs::path folder = dir_ / "gone";
    const fs::path path = folder / "history.csv";
    HistoryFile history(path.native());
    history.record(missed_at(at(12, 11, 9, 0), RestOutcome::paused));
    history.record(rested_at(at(12, 11, 10, 0)));
    EXPECT_EQ(history.waiting().size(), 2u);
    EXPECT_FALSE(fs::exists(path));

    fs::create_directories(folder);
    history.record(missed_at(at(12, 11, 11, 0), RestOutcome::asleep));
    EXPECT_EQ(history.waiting().size(), 0u);
    const auto rows = read_history(path.native());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].outcome, RestOutcome::paused);
    EXPECT_EQ(rows[1].outcome, RestOutcome::rested);
    EXPECT_EQ(rows[2].outcome, RestOutcome::asleep);
}

TEST_F(HistoryFileTest, AMissingFileReadsAsNoRows) {
    EXPECT_TRUE(read_history(path_.native()).empty());
}

// A folder at the file's path makes reading give no rows, drop_before change nothing and leave no
// "history.csv~" behind, and record keep its row waiting.
TEST_F(HistoryFileTest, AFileThatCannotBeReadGivesNoRowsAndIsLeftAsItIs) {
    fs::create_directories(path_);  // a folder where the file should be: it can be neither read nor written
    HistoryFile history(path_.native());
    history.drop_before(day_of(12, 11) - kHistoryKeptDays);
    history.record(rested_at(at(12, 11, 10, 0)));

    EXPECT_TRUE(read_history(path_.native()).empty());
    EXPECT_EQ(history.waiting().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(fs::exists(dir_ / "history.csv~"));
}

// The day 2025-11-05 is dropped and 2025-11-06, 400 days before 2026-12-11, is kept; the row with
// no due time is kept too.
TEST_F(HistoryFileTest, RowsOfDaysBeforeTheKeptOnesAreDroppedAndTheRestKeptAsTheyWere) {
    const std::string old_row = "2025-11-05 09:00:00,,,5,2,0,paused\r\n";
    const std::string kept_rows =
        "2025-11-06 09:00:00,,,5,2,0,asleep\r\n"  // 400 days before, kept
        ",2026-12-11 10:00:00,2026-12-11 10:05:00,5,0,1,rested\r\n";
    write(std::string(kStart) + old_row + kept_rows);
    HistoryFile history(path_.native());

    history.drop_before(day_of(12, 11) - kHistoryKeptDays);

    EXPECT_EQ(contents(), std::string(kStart) + kept_rows);
    EXPECT_FALSE(fs::exists(dir_ / "history.csv~"));
}

// With nothing to drop, the file keeps its LF and its modified time, which was set back an hour so
// any rewrite would show.
TEST_F(HistoryFileTest, AFileWithNothingToDropIsNotWritten) {
    const std::string text = std::string(kStart) + "2026-12-11 09:00:00,,,5,2,0,paused\n";  // an LF of another editor
    write(text);
    const auto written = fs::last_write_time(path_);
    fs::last_write_time(path_, written - std::chrono::hours(1));

    HistoryFile(path_.native()).drop_before(day_of(12, 1));

    EXPECT_EQ(contents(), text);
    EXPECT_EQ(fs::last_write_time(path_), written - std::chrono::hours(1));
}

// From 12-8 to 12-11 there is one tally per day, with 12-8 all zeros and rows outside the span
// ignored. On 12-9 the joined row adds nothing, so five rows count as 4, and the minutes are the
// rested ones: 5+10+10=25. On 12-10 the ended, paused, asleep and grace rows all fall in the same
// fourth count. The rest on demand counts on the day it started.
TEST(RestHistoryTally, EachDayCountsItsRestsByOutcomeAndJoinedRestsCountOnceAsTheirHeldRest) {
    const RestRecordRow rows[] = {
        rested_at(at(12, 9, 10, 0), 5),
        rested_at(at(12, 9, 11, 0), 10),
        {at(12, 9, 12, 0), at(12, 9, 12, 0), at(12, 9, 12, 5), 5, 0, false, RestOutcome::worked},
        {at(12, 9, 13, 0), at(12, 9, 14, 30), at(12, 9, 14, 40), 10, 0, true, RestOutcome::rested},  // held
        missed_at(at(12, 9, 14, 0), RestOutcome::joined),
        {at(12, 10, 9, 0), at(12, 10, 9, 0), at(12, 10, 9, 2), 5, 0, true, RestOutcome::ended},
        missed_at(at(12, 10, 10, 0), RestOutcome::paused),
        missed_at(at(12, 10, 11, 0), RestOutcome::asleep),
        missed_at(at(12, 10, 12, 0), RestOutcome::grace),
        {std::nullopt, at(12, 11, 8, 0), at(12, 11, 8, 5), 5, 0, true, RestOutcome::rested},  // on demand
        rested_at(at(12, 7, 10, 0)),                                                          // before the span
        rested_at(at(12, 12, 10, 0)),                                                         // after it
    };
    const std::vector<DayTally> expected = {
        {day_of(12, 8), 0, 0, 0, 0, 0},
        {day_of(12, 9), 4, 3, 1, 0, 25},
        {day_of(12, 10), 4, 0, 0, 4, 0},
        {day_of(12, 11), 1, 1, 0, 0, 5},
    };
    EXPECT_EQ(tally_days(rows, day_of(12, 8), day_of(12, 11)), expected);
}

}  // namespace
}  // namespace vistrel
