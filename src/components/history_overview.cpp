#include "components/history_overview.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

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

constexpr long kChunkSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads a file backwards a chunk at a time and hands each whole line to a function, the last line first, until the
// function says it has enough or the file's start is reached. A line is given without its line break.
class BackwardLines {
public:
    explicit BackwardLines(std::FILE* file) : file_(file) {}

    template <typename Each>
    bool read(Each each) {
        if (std::fseek(file_, 0, SEEK_END) != 0) {
            return false;
        }
        long position = std::ftell(file_);
        if (position < 0) {
            return false;
        }
        std::string text;  // a line cut by the chunk's start, then the lines after it that are not yet handed on
        while (position > 0) {
            const long size = std::min(kChunkSize, position);
            position -= size;
            std::string chunk(static_cast<std::size_t>(size), '\0');
            if (std::fseek(file_, position, SEEK_SET) != 0 ||
                std::fread(chunk.data(), 1, chunk.size(), file_) != chunk.size()) {
                return false;
            }
            text.insert(0, chunk);
            // Whole lines lie after the first line break; before the file's start, the first line is whole too.
            std::size_t end = text.size();
            while (true) {
                const std::size_t line_break = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
                if (line_break == std::string::npos && position > 0) {
                    break;
                }
                const std::size_t start = line_break == std::string::npos ? 0 : line_break + 1;
                if (!each(line_of(std::string_view(text).substr(start, end - start), start == 0 && position == 0))) {
                    return true;
                }
                if (line_break == std::string::npos) {
                    break;
                }
                end = line_break;
            }
            text.resize(end);
        }
        return true;
    }

private:
    static std::string_view line_of(std::string_view line, bool file_start) {
        if (file_start && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

    std::FILE* file_;
};

}  // namespace

HistoryOverview::HistoryOverview(std::span<const RestRecordRow> rows, std::int64_t today) {
    const std::int64_t first_day = first_chart_day(today);
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(fortnight_rows_),
                 [first_day](const RestRecordRow& row) { return history_day(row) >= first_day; });
    // The record is written in order: the last rests are its last rows.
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

std::vector<RestRecordRow> read_recent_history(const NativePath& path, std::int64_t today) {
    const File file = open_file(path, FileAccess::read);
    if (!file) {
        return {};
    }
    // Rows are written when a rest's fate is known, a little out of the order of their days around a held rest or
    // midnight: a day more is read before the chart's first.
    const std::int64_t earliest_day = first_chart_day(today) - 1;
    std::vector<RestRecordRow> rows;
    const bool read = BackwardLines(file.get()).read([&](std::string_view line) {
        if (const auto row = parse_history_line(line)) {
            rows.push_back(*row);
            return history_day(*row) >= earliest_day || rows.size() < kListedRests;
        }
        return true;
    });
    if (!read) {
        return {};
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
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
