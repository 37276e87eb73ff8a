/*
 * Writes and reads the rest history as CSV text. history_line turns a row into a line, and
 * parse_history_line turns a line back into a row, refusing anything that is not seven well-formed
 * fields. HistoryFile queues each row's line and appends all waiting lines in one go, so lines
 * held back by a failed open go out with the next row. drop_before rewrites the file without old
 * or malformed lines, and tally_days counts the parsed rows per day through history_day.
 */
#include "engine/rest_history.h"

#include <array>
#include <charconv>

#include "engine/file_replace.h"

namespace vistrel {
namespace {

// Written at the file's start and skipped when reading.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Windows' own line break, which every spreadsheet reads; a lone LF is read too.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kColumns = 7;
// Only this exact length is read as a timestamp, so a date alone or a bare time of day is refused.
constexpr std::size_t kTimestampLength = 19;  // yyyy-mm-dd hh:mm:ss

struct OutcomeName {
    RestOutcome outcome;
    std::string_view name;
};
// Both lookups search this table in order, so each outcome and each name may appear only once.
constexpr OutcomeName kOutcomeNames[] = {
    {RestOutcome::rested, "rested"}, {RestOutcome::worked, "worked"}, {RestOutcome::ended, "ended"},
    {RestOutcome::paused, "paused"}, {RestOutcome::asleep, "asleep"}, {RestOutcome::grace, "grace"},
    {RestOutcome::joined, "joined"},
};

std::string time_field(const std::optional<TDateTime>& t) {
    return t ? timestamp_text(*t) : std::string();
}

// A whole timestamp with its time of day, or an empty field; nothing for anything else.
std::optional<std::optional<TDateTime>> parse_time_field(std::string_view field) {
    // The outer optional says whether the field is valid, the inner whether it holds a time: an
    // empty field is valid and holds none.
    if (field.empty()) {
        return std::optional<TDateTime>();
    }
    if (field.size() != kTimestampLength) {
        return std::nullopt;
    }
    const auto t = parse_entry_time(field);
    // A date on or before day 0 is refused, because day part 0 would read back as an every-day
    // time.
    if (!t || day_part(*t) < 1) {
        return std::nullopt;
    }
    return std::optional<TDateTime>(*t);
}

std::optional<std::uint32_t> parse_number(std::string_view field, std::uint32_t low, std::uint32_t high) {
    std::uint32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // stop != end refuses trailing characters, so "12x" is no number; with low 1 and high 60, "0"
    // and "61" are refused too.
    if (field.empty() || error != std::errc() || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Splits a line at its commas into exactly the record's columns.
std::optional<std::array<std::string_view, kColumns>> split_columns(std::string_view line) {
    std::array<std::string_view, kColumns> fields;
    for (std::size_t i = 0; i < kColumns; ++i) {
        const std::size_t comma = line.find(',');
        const bool last = i + 1 == kColumns;
        // Each of the first six fields must end at a comma and the seventh must have none. Five
        // fields fail at the fifth, because no comma is left; eight fail at the seventh, because
        // one still is.
        if ((comma == std::string_view::npos) != last) {
            return std::nullopt;
        }
        fields[i] = line.substr(0, comma);
        line.remove_prefix(last ? line.size() : comma + 1);
    }
    return fields;
}

// Calls each(line) for every line of text, line breaks taken off.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        // Lines end at LF and a CR before it is taken off. A final line without a break is still
        // passed on, and empty lines are passed on too.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        each(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::optional<std::string> read_text(const NativePath& path) {
    const File file = open_file(path, FileAccess::read);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 65536> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        text.append(buffer.data(), read);
    }
    // ferror tells a read fault from the end of the file, so that part of a file is never taken
    // for the whole of it.
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return text;
}

std::string file_start() {
    std::string start(kByteOrderMark);
    start += kHistoryHeader;
    start += kLineBreak;
    return start;
}

// What has to come before the next row so that it starts a line of its own: the file's start in an empty file,
// a line break after a last line torn off by a power cut. Leaves the file at its end, ready for the append.
std::optional<std::string> lead_in(std::FILE* file) {
    // Seeking to the end and reading ftell gives the size: 0 means the file needs its byte-order
    // mark and header first.
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        return std::nullopt;
    }
    std::string lead;
    if (size == 0) {
        lead = file_start();
    } else if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n') {
        lead = kLineBreak;
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {  // a read is followed by a write only after a seek
        return std::nullopt;
    }
    return lead;
}

}  // namespace

// An outcome not in the table gives an empty field, which outcome_of refuses on reading.
std::string_view outcome_name(RestOutcome outcome) {
    for (const OutcomeName& entry : kOutcomeNames) {
        if (entry.outcome == outcome) {
            return entry.name;
        }
    }
    return {};
}

std::optional<RestOutcome> outcome_of(std::string_view name) {
    for (const OutcomeName& entry : kOutcomeNames) {
        if (entry.name == name) {
            return entry.outcome;
        }
    }
    return std::nullopt;
}

// A missing time is an empty field, so a rest on demand starts with a comma.
std::string history_line(const RestRecordRow& row) {
    std::string line = time_field(row.due);
    line += ',';
    line += time_field(row.start);
    line += ',';
    line += time_field(row.end);
    line += ',' + std::to_string(row.minutes) + ',' + std::to_string(row.mode) + ',' + (row.compulsory ? "1" : "0");
    line += ',';
    line += outcome_name(row.outcome);
    return line;
}

std::optional<RestRecordRow> parse_history_line(std::string_view line) {
    const auto fields = split_columns(line);
    if (!fields) {
        return std::nullopt;
    }
    const auto due = parse_time_field((*fields)[0]);
    const auto start = parse_time_field((*fields)[1]);
    const auto end = parse_time_field((*fields)[2]);
    // Rows outside these ranges are passed over when the file is read.
    const auto minutes = parse_number((*fields)[3], 1, 60);
    const auto mode = parse_number((*fields)[4], 0, 2);
    const auto compulsory = parse_number((*fields)[5], 0, 1);
    const auto outcome = outcome_of((*fields)[6]);
    // A row needs a due or a start time; without either it would belong to no day.
    if (!due || !start || !end || !minutes || !mode || !compulsory || !outcome || (!*due && !*start)) {
        return std::nullopt;
    }
    return RestRecordRow{*due, *start, *end, *minutes, static_cast<std::int32_t>(*mode), *compulsory != 0, *outcome};
}

std::vector<RestRecordRow> parse_history(std::string_view text) {
    std::vector<RestRecordRow> rows;
    rows.reserve(text.size() / 64);  // a row is some 60 to 70 bytes
    for_each_line(text, [&](std::string_view line) {
        if (auto row = parse_history_line(line)) {
            rows.push_back(*row);
        }
    });
    return rows;
}

std::vector<RestRecordRow> read_history(const NativePath& path) {
    const auto text = read_text(path);
    return text ? parse_history(*text) : std::vector<RestRecordRow>();
}

std::int64_t history_day(const RestRecordRow& row) {
    if (row.due) {
        return day_part(*row.due);
    }
    // 0 only for a row with neither time, which parse_history_line never returns.
    return row.start ? day_part(*row.start) : 0;
}

void HistoryFile::record(const RestRecordRow& row) {
    waiting_.push_back(history_line(row));
    write_waiting();
}

void HistoryFile::write_waiting() {
    const File file = open_file(path_, FileAccess::append);
    if (!file) {
        // The rows stay in waiting_, and the next record call tries them again.
        return;  // held locked, or its folder is gone: the rows wait for the next one
    }
    const auto lead = lead_in(file.get());
    if (!lead) {
        return;
    }
    // One write and flush per row, so that a row is in the file whole or is tried again, never written twice.
    std::size_t written = 0;
    for (const std::string& line : waiting_) {
        // The lead goes only in front of the first row written in this call. With an empty file
        // and three rows waiting, the first write carries the mark, the header and row one.
        const std::string bytes = (written == 0 ? *lead : std::string()) + line + std::string(kLineBreak);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
            break;
        }
        ++written;
    }
    // Only the rows written are removed, so the rest keep their order for the next try.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(written));
}

void HistoryFile::drop_before(std::int64_t keep_from_day) {
    const auto text = read_text(path_);
    if (!text) {
        return;
    }
    // The rewritten file always starts with the mark and the header, so the header line is never
    // copied from the old text.
    std::string kept = file_start();
    bool dropped = false;
    for_each_line(*text, [&](std::string_view line) {
        const auto row = parse_history_line(line);
        if (row && history_day(*row) >= keep_from_day) {
            kept += line;
            kept += kLineBreak;
        } else if (line != kHistoryHeader) {
            dropped = true;
        }
    });
    // Nothing to drop leaves the file untouched, so a start does not rewrite it every time.
    if (!dropped) {
        return;
    }
    // The temporary file gets the same name with '~' added, in the same folder.
    NativePath temporary = path_;
    temporary += NativePath::value_type('~');
    {
        File file = open_file(temporary, FileAccess::write_new);
        if (!file) {
            return;
        }
        const bool written = std::fwrite(kept.data(), 1, kept.size(), file.get()) == kept.size();
        // fclose is checked as well, because it writes out the buffered bytes; a failed write
        // leaves the old file in place and removes the partial copy.
        if (std::fclose(file.release()) != 0 || !written) {
            remove_file(temporary);
            return;
        }
    }
    // When the replacement fails the old file stays as it was, and the copy is removed.
    if (!replace_file(temporary, path_)) {
        remove_file(temporary);
    }
}

std::vector<DayTally> tally_days(std::span<const RestRecordRow> rows, std::int64_t first_day, std::int64_t last_day) {
    std::vector<DayTally> days;
    // Days are indexed as day - first_day: with first_day 100 and last_day 102 there are three
    // tallies, and a row of day 101 goes to days[1]. If first_day is after last_day, the result is
    // empty.
    for (std::int64_t day = first_day; day <= last_day; ++day) {
        days.push_back(DayTally{day});
    }
    for (const RestRecordRow& row : rows) {
        const std::int64_t day = history_day(row);
        if (day < first_day || day > last_day) {
            continue;
        }
        DayTally& tally = days[static_cast<std::size_t>(day - first_day)];
        switch (row.outcome) {
            case RestOutcome::rested:
                ++tally.rested;
                tally.minutes_rested += row.minutes;
                break;
            case RestOutcome::worked:
                ++tally.worked;
                break;
            case RestOutcome::joined:
                // This skips the ++tally.due below, so a joined rest counts once, as the rest it
                // joined.
                continue;
            case RestOutcome::ended:
            case RestOutcome::paused:
            case RestOutcome::asleep:
            case RestOutcome::grace:
                ++tally.missed;
                break;
        }
        ++tally.due;
    }
    return days;
}

}  // namespace vistrel
