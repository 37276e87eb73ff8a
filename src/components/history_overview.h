#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/rest_history.h"

namespace vistrel {

/// The days the history chart shows, today the last.
inline constexpr int kChartDays = 14;
/// How many of the last rests the history page lists.
inline constexpr std::size_t kListedRests = 100;

/// What the history page shows of the record of rests: today's figures, the fortnight day by day and the last
/// rests. It keeps only the rows it shows, so that rows written while the page is open are added cheaply.
class HistoryOverview {
public:
    /// From the record's rows in the order they were written (all of them, or those read_recent_history gives);
    /// today is the day of now.
    HistoryOverview(std::span<const RestRecordRow> rows, std::int64_t today);

    /// A row written since; today may have moved on meanwhile.
    void add(const RestRecordRow& row, std::int64_t today);

    /// The fortnight, oldest day first.
    std::span<const DayTally> days() const { return days_; }
    const DayTally& today() const { return days_.back(); }
    /// The last rests, newest first.
    std::span<const RestRecordRow> last_rests() const { return last_rests_; }

private:
    void keep_fortnight(std::int64_t today);

    // The rows of the chart's days, and of later days if the clock went back.
    std::vector<RestRecordRow> fortnight_rows_;
    std::vector<RestRecordRow> last_rests_;  // newest first
    std::vector<DayTally> days_;
};

/// The rows of the record file that an overview of today needs, in the order written: those of the chart's days and
/// at least the last kListedRests. The file is read from its end, so that a long record costs no more than a short
/// one; none when it is missing or cannot be read.
std::vector<RestRecordRow> read_recent_history(const NativePath& path, std::int64_t today);

/// How a row's time reads in the list: "MM-DD hh:mm" of when it fell due, or began when it was a rest on demand.
std::string listed_time(const RestRecordRow& row);

/// A day's date as "YYYY-MM-DD".
std::string day_date(std::int64_t day);
/// A day's day of the month, "1" to "31".
std::string day_of_month(std::int64_t day);
/// A day's weekday, 0 Sunday to 6 Saturday.
int weekday(std::int64_t day);

}  // namespace vistrel
