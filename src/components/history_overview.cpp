#include "components/history_overview.h"

#include <algorithm>

#include "engine/date_time.h"

namespace vistrel {
namespace {

// Where the parts of "YYYY-MM-DD hh:mm:ss" lie.
constexpr std::size_t kMonthAt = 5;
constexpr std::size_t kDayAt = 8;
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kMonthToMinuteLength = 11;  // "MM-DD hh:mm"

// Day 0, 1899-12-30, was a Saturday.
constexpr int kWeekdayOfDayZero = 6;

std::int64_t first_chart_day(std::int64_t today) {
    return today - kChartDays + 1;
}

}  // namespace

HistoryOverview::HistoryOverview(std::span<const RestRecordRow> rows, std::int64_t today) {
    // The record is written in order, so the rows the page shows are at its end: the fortnight's rows are found
    // going back from the end until a row of an earlier day, and the last rests are the last rows.
    const std::int64_t first_day = first_chart_day(today);
    auto fortnight_start = rows.end();
    while (fortnight_start != rows.begin() && history_day(*(fortnight_start - 1)) >= first_day) {
        --fortnight_start;
    }
    fortnight_rows_.assign(fortnight_start, rows.end());
    const std::size_t listed = std::min(rows.size(), kListedRests);
    last_rests_.assign(rows.rbegin(), rows.rbegin() + static_cast<std::ptrdiff_t>(listed));
    keep_fortnight(today);
}

void HistoryOverview::add(const RestRecordRow& row, std::int64_t today) {
    fortnight_rows_.push_back(row);
    last_rests_.insert(last_rests_.begin(), row);
    if (last_rests_.size() > kListedRests) {
        last_rests_.pop_back();
    }
    keep_fortnight(today);
}

void HistoryOverview::keep_fortnight(std::int64_t today) {
    const std::int64_t first_day = first_chart_day(today);
    std::erase_if(fortnight_rows_, [first_day](const RestRecordRow& row) { return history_day(row) < first_day; });
    days_ = tally_days(fortnight_rows_, first_day, today);
}

std::string listed_time(const RestRecordRow& row) {
    const auto time = row.due ? row.due : row.start;
    return time ? timestamp_text(*time).substr(kMonthAt, kMonthToMinuteLength) : std::string();
}

std::string day_date(std::int64_t day) {
    return timestamp_text(static_cast<TDateTime>(day)).substr(0, kDateLength);
}

std::string day_of_month(std::int64_t day) {
    const std::string date = day_date(day);
    return date.substr(date[kDayAt] == '0' ? kDayAt + 1 : kDayAt);
}

int weekday(std::int64_t day) {
    return static_cast<int>(((day + kWeekdayOfDayZero) % 7 + 7) % 7);
}

}  // namespace vistrel
