/*
 * Carries out the history command. days_asked checks the command line (FILE alone, or FILE --days
 * N) and writes any misuse to err. run_history then reads the record of rests and tallies the
 * requested days ending today. It writes one TAB-separated line per day, oldest first, and returns
 * kExitUsage or kExitOk.
 */
#include "history.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "engine/rest_history.h"
#include "lang/texts.h"
#include "schedule_tool.h"

namespace vistrel::tool {
namespace {

constexpr int kDefaultDays = 14;

// The number of days asked for with --days, or nothing when the command line is wrong.
std::optional<int> days_asked(const std::vector<std::string>& arguments, const Texts& texts, std::ostream& err) {
    // arguments[0] is "history" and arguments[1] the file, so two arguments mean that no --days
    // was given.
    if (arguments.size() == 2) {
        return kDefaultDays;
    }
    if (arguments.size() != 4 || arguments[2] != "--days") {
        err << "vistrel-schedule: " << texts.format(Text::tool_wrong_arguments, {"history"}) << '\n'
            << texts(Text::tool_try_help) << '\n';
        return std::nullopt;
    }
    const std::string& text = arguments[3];
    int days = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    // from_chars must consume the whole text and takes no sign, so "14x" and "+5" are refused, as
    // is any count outside 1 to kHistoryKeptDays.
    if (error != std::errc() || end != text.data() + text.size() || days < 1 || days > kHistoryKeptDays) {
        err << "vistrel-schedule: "
            << texts.format(Text::tool_invalid_value, {"--days", text, "1", std::to_string(kHistoryKeptDays)}) << '\n'
            << texts(Text::tool_try_help) << '\n';
        return std::nullopt;
    }
    return days;
}

}  // namespace

int run_history(const std::vector<std::string>& arguments,
                TDateTime now,
                const Texts& texts,
                std::ostream& out,
                std::ostream& err) {
    const auto days = days_asked(arguments, texts, err);
    if (!days) {
        return kExitUsage;
    }
    // Built from a u8string so that the UTF-8 argument is read as UTF-8 whatever the narrow code
    // page is.
    const std::filesystem::path file(std::u8string(arguments[1].begin(), arguments[1].end()));
    const auto rows = read_history(file.native());
    const std::int64_t today = day_part(now);
    // The range is inclusive at both ends: with --days 14 and today as day D, it runs from D-13 to
    // D, which is 14 days.
    for (const DayTally& day : tally_days(rows, today - *days + 1, today)) {
        out << entry_time_text(static_cast<TDateTime>(day.day)) << '\t' << day.due << '\t' << day.rested << '\t'
            << day.worked << '\t' << day.missed << '\t' << day.minutes_rested << '\n';
    }
    return kExitOk;
}

}  // namespace vistrel::tool
