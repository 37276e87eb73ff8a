#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_system.h"
#include "engine/rest_record.h"

namespace vistrel {

// The record of rests, history.csv beside the schedule file: UTF-8 with a byte-order mark, so that a spreadsheet
// reads it right, a header line, then one line per rest with the columns of kHistoryHeader. Times are
// "yyyy-mm-dd hh:mm:ss" local time; an empty field is a time that does not apply.

inline constexpr std::string_view kHistoryFileName = "history.csv";
inline constexpr std::string_view kHistoryHeader = "due,start,end,minutes,mode,compulsory,outcome";
/// How long rows are kept: older ones are dropped at start.
inline constexpr int kHistoryKeptDays = 400;

/// The line of a row, without its line break.
std::string history_line(const RestRecordRow& row);
/// The row of a line (its line break taken off); nothing for the header, a torn line or anything else.
std::optional<RestRecordRow> parse_history_line(std::string_view line);
/// The rows of a whole file's text: lines that are no row are passed over.
std::vector<RestRecordRow> parse_history(std::string_view text);

/// The rows of the file at path; none when it is missing or cannot be read.
std::vector<RestRecordRow> read_history(const NativePath& path);

/// The day a row counts for: the day it fell due, or began when it was a rest on demand.
std::int64_t history_day(const RestRecordRow& row);

/// The record kept in its file. Each row is one append. While the file cannot be written (a spreadsheet holds it
/// locked) rows wait in memory and go with the next row that can be written; what keeps them across the program's
/// end is its owner's to decide (waiting gives their lines).
class HistoryFile final : public RestRecord {
public:
    explicit HistoryFile(NativePath path) : path_(std::move(path)) {}

    void record(const RestRecordRow& row) override;

    /// Drops the rows of days before keep_from_day, and lines that are no row, by writing the file anew beside
    /// it and putting it in its place; the file is left alone when there is nothing to drop or it cannot be read.
    void drop_before(std::int64_t keep_from_day);

    const NativePath& path() const { return path_; }
    /// The lines of the rows recorded but not yet in the file, oldest first.
    std::span<const std::string> waiting() const { return waiting_; }

private:
    void write_waiting();

    NativePath path_;
    std::vector<std::string> waiting_;
};

/// What one day's rests came to. Rests that joined a held rest are given with it and count once, as that rest.
struct DayTally {
    std::int64_t day = 0;
    std::uint32_t due = 0;  // rested + worked + missed
    std::uint32_t rested = 0;
    std::uint32_t worked = 0;
    std::uint32_t missed = 0;  // cut short, or not given: paused, asleep, in the start-up grace
    std::uint32_t minutes_rested = 0;

    friend bool operator==(const DayTally&, const DayTally&) = default;
};

/// One tally for each day from first_day to last_day, in order, days without rows included.
std::vector<DayTally> tally_days(std::span<const RestRecordRow> rows, std::int64_t first_day, std::int64_t last_day);

}  // namespace vistrel
