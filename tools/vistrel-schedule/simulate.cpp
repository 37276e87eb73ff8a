/*
 * Previews what the scheduling engine would do with a schedule file over a span of time, without
 * the real clock, windows or timers. `read_options` turns the command line into `Options`, and
 * `run_simulate` then reads the file without writing it. `simulate` wires the `Scheduler` to a
 * `VirtualClock`, virtual timers, silent desktop ports and virtual busy and input spans. It feeds
 * in each happening in time order. Everything the engine reports reaches `out` through
 * `EventPrinter`, which is also used by `RecordPrinter`, so every output line has the same
 * TAB-separated layout led by the virtual time.
 */
#include "simulate.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/schedule_file.h"
#include "engine/scheduler.h"
#include "engine/silent_ports.h"
#include "engine/text_codec.h"
#include "engine/virtual_busy_state.h"
#include "engine/virtual_clock.h"
#include "engine/virtual_user_input.h"
#include "program_files.h"
#include "schedule_tool.h"

namespace vistrel::tool {
namespace {

namespace fs = std::filesystem;

// "YYYY-MM-DD HH:MM:SS.mmm" of the clock.
std::string time_text(const VirtualClock& clock) {
    // Milliseconds are split off and the seconds part is formatted from the whole second. Adding
    // 1000 before `to_string` and then dropping the first digit pads the milliseconds to three
    // places, e.g. a remainder of 7 gives "1007", printed as "007".
    const std::int64_t ms = clock.wall_ms();
    const auto fraction = std::to_string(1000 + ms % 1000);
    return timestamp_text(ms_to_time(ms - ms % 1000)) + "." + fraction.substr(1);
}

// One line per event, fields separated by TAB, the first the virtual time.
class EventPrinter final : public SchedulerEvents {
public:
    // Holds references only, so the clock and the stream must outlive the printer.
    EventPrinter(const VirtualClock& clock, std::ostream& out) : clock_(clock), out_(out) {}

    void armed(std::uint32_t interval, std::int32_t tag) override {
        line("arm", std::to_string(interval), std::to_string(tag));
    }
    void pre_reminder() override { line("pre-reminder"); }
    void rest_begin(const TimerEntry& entry) override { line("rest-begin", std::to_string(entry.break_minutes())); }
    void rest_end() override { line("rest-end"); }
    void rest(const TimerEntry&, std::int32_t mode) override { line("rest", std::to_string(mode)); }
    void rest_skipped(const TimerEntry&) override { line("rest-skipped"); }
    void rest_held(const TimerEntry& entry) override { line("held", std::to_string(entry.break_minutes())); }
    void rest_joined(const TimerEntry& entry) override { line("joined", std::to_string(entry.break_minutes())); }
    void held_rest_given(const TimerEntry& rest) override { line("given", std::to_string(rest.break_minutes())); }
    void held_rest_dropped(const TimerEntry&) override { line("dropped"); }
    void rest_on_demand(const TimerEntry& rest) override { line("rest-now", std::to_string(rest.break_minutes())); }
    void rest_covered(const TimerEntry&) override { line("covered"); }
    void pause_ended() override { line("resume"); }
    // The reminder text is stored as GBK and converted to UTF-8 first. Escaping keeps a TAB or
    // newline inside the text from splitting it into extra fields or lines.
    void reminder(const TimerEntry& entry) override { line("reminder", escape_text(gbk_to_utf8(entry.remind_info()))); }
    void program(const TimerEntry&, int show_command, std::string_view command_line) override {
        line("program", std::to_string(show_command), escape_text(command_line));
    }
    void program_missing(const TimerEntry&, std::string_view path) override {
        line("program-missing", escape_text(path));
    }
    void program_refused(const TimerEntry&, std::string_view path) override {
        line("program-refused", escape_text(path));
    }

    // Public so that `RecordPrinter` and `simulate` print in the same format. The fold writes each
    // field after its own TAB, so with no fields the line is just the time and the event name.
    template <typename... Fields>
    void line(std::string_view what, const Fields&... fields) {
        out_ << time_text(clock_) << '\t' << what;
        ((out_ << '\t' << fields), ...);
        out_ << '\n';
    }

private:
    const VirtualClock& clock_;
    std::ostream& out_;
};

// A "log OUTCOME DUE" line for each row the record of rests would get; DUE is "-" for a rest on demand.
class RecordPrinter final : public RestRecord {
public:
    explicit RecordPrinter(EventPrinter& printer) : printer_(printer) {}

    void record(const RestRecordRow& row) override {
        // A row without a due time is a rest on demand, hence "-".
        printer_.line("log", outcome_name(row.outcome), row.due ? timestamp_text(*row.due) : std::string("-"));
    }

private:
    EventPrinter& printer_;
};

// Something that happens to the program or the computer during the preview.
struct Happening {
    enum class Kind { pause, pause_for, resume, rest_now, sleep, set_clock };
    Kind kind = Kind::pause;
    // Unused for pause, resume and rest_now.
    TDateTime until = 0.0;  // pause_for: the pause's end; sleep: the wake; set_clock: the time the clock is set to
};

// From one time until another: the user presents or works full screen (--busy), or uses the keyboard or the
// mouse (--input).
struct Span {
    TDateTime from = 0.0;
    TDateTime to = 0.0;
};

struct Options {
    fs::path file;
    TDateTime from = 0.0;
    TDateTime to = 0.0;
    Settings settings;
    std::uint32_t uptime_minutes = 1440;
    // A multimap inserts a key equal to existing ones after them, so happenings at the same moment
    // keep the command-line order.
    std::multimap<TDateTime, Happening> happenings;  // by when they happen, in the order given at the same time
    std::vector<Span> busy;
    std::vector<Span> input;
};

// A command line that cannot be run, and why.
struct UsageError {
    std::string message;
};

TDateTime date_and_time(const std::string& option, const std::string& text, const Texts& texts) {
    const auto civil = split_entry_time(text);
    // Both a date and a time are required. Text without ':' is refused even if it parses as a date
    // alone. Out-of-range fields, an impossible calendar date and a day number below 1 are refused
    // too.
    if (!civil || !civil->has_date || text.find(':') == std::string::npos || civil->hour > 23 || civil->minute > 59 ||
        civil->second > 59 || !is_valid_date(civil->year, civil->month, civil->day) ||
        day_number(civil->year, civil->month, civil->day) < 1) {
        throw UsageError{texts.format(Text::tool_simulate_invalid_time, {option, text})};
    }
    return civil_to_time(*civil);
}

std::uint32_t whole_number(const std::string& option,
                           const std::string& text,
                           std::uint32_t low,
                           std::uint32_t high,
                           const Texts& texts) {
    // Only digits, at most nine of them. This keeps `stoul` from throwing on empty, signed or
    // overlong text, and any nine-digit value fits in 32 bits before the range check.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(text) > high || std::stoul(text) < low) {
        throw UsageError{
            texts.format(Text::tool_invalid_value, {option, text, std::to_string(low), std::to_string(high)})};
    }
    return static_cast<std::uint32_t>(std::stoul(text));
}

// Reads "simulate FILE" and the options after it.
Options read_options(const std::vector<std::string>& arguments, const Texts& texts) {
    // At least "simulate" and FILE; later code relies on `arguments[1]` existing.
    if (arguments.size() < 2) {
        throw UsageError{texts.format(Text::tool_wrong_arguments, {"simulate"})};
    }
    const auto moment = [&texts](const std::string& option, const std::string& text) {
        return date_and_time(option, text, texts);
    };
    const auto number = [&texts](const std::string& option, const std::string& text, std::uint32_t high) {
        return whole_number(option, text, 0, high, texts);
    };
    Options options;
    // Built from a `u8string` so the UTF-8 argument is taken as UTF-8 whatever the narrow path
    // encoding is.
    options.file = fs::path(std::u8string(arguments[1].begin(), arguments[1].end()));
    std::optional<TDateTime> from;
    std::optional<TDateTime> to;
    // Steps over a name and its first value; two-value options add one more with `++i`.
    for (std::size_t i = 2; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const std::size_t values =
            name == "--sleep" || name == "--set-clock" || name == "--busy" || name == "--input" || name == "--pause-for"
                ? 2
                : 1;
        // All values must lie inside the argument list. E.g. "--busy A" as the last two arguments
        // gives i + 2 == size and is refused.
        if (i + values >= arguments.size()) {
            throw UsageError{
                texts.format(values == 1 ? Text::tool_simulate_needs_value : Text::tool_simulate_needs_values, {name})};
        }
        const std::string& value = arguments[i + 1];
        if (name == "--sleep" || name == "--set-clock") {
            const TDateTime at = moment(name, value);
            const TDateTime until = moment(name, arguments[i + 2]);
            // A sleep must end after it starts; setting the clock may move it either way.
            if (name == "--sleep" && until <= at) {
                throw UsageError{texts.format(Text::tool_simulate_span_backwards, {name})};
            }
            options.happenings.emplace(
                at, Happening{name == "--sleep" ? Happening::Kind::sleep : Happening::Kind::set_clock, until});
            ++i;
        } else if (name == "--busy" || name == "--input") {
            const Span span{moment(name, value), moment(name, arguments[i + 2])};
            if (span.to <= span.from) {
                throw UsageError{texts.format(Text::tool_simulate_span_backwards, {name})};
            }
            (name == "--busy" ? options.busy : options.input).push_back(span);
            ++i;
        } else if (name == "--pause-for") {
            const TDateTime at = moment(name, value);
            // At most a week: longer than any pause the program offers.
            const std::uint32_t minutes = whole_number(name, arguments[i + 2], 1, 10080, texts);
            options.happenings.emplace(at, Happening{Happening::Kind::pause_for, add_minutes(at, minutes)});
            ++i;
        } else if (name == "--rest-now") {
            options.happenings.emplace(moment(name, value), Happening{Happening::Kind::rest_now});
        } else if (name == "--hold") {
            // A high bound of 1 makes these switches accept only 0 or 1.
            options.settings.HoldWhenBusy = number(name, value, 1) != 0;
        } else if (name == "--from") {
            from = moment(name, value);
        } else if (name == "--to") {
            to = moment(name, value);
        } else if (name == "--pause" || name == "--resume") {
            options.happenings.emplace(moment(name, value),
                                       Happening{name == "--pause" ? Happening::Kind::pause : Happening::Kind::resume});
        } else if (name == "--compulsory") {
            options.settings.CompulsoryRest = number(name, value, 1) != 0;
        } else if (name == "--premind") {
            options.settings.CompulsoryPremind = number(name, value, 1) != 0;
        } else if (name == "--mode") {
            options.settings.RestMode = static_cast<std::int32_t>(number(name, value, 2));
        } else if (name == "--grace") {
            options.settings.StartDummyTime = static_cast<std::int32_t>(number(name, value, 60));
        } else if (name == "--uptime") {
            // The tick count wraps after 49.7 days.
            options.uptime_minutes = number(name, value, 71582);
        } else {
            throw UsageError{texts.format(Text::tool_simulate_unknown_option, {name})};
        }
    }
    // Both ends are mandatory. An empty span (to equal to from) is allowed.
    if (!from || !to) {
        throw UsageError{std::string(texts(Text::tool_simulate_needs_range))};
    }
    if (*to < *from) {
        throw UsageError{std::string(texts(Text::tool_simulate_ends_before))};
    }
    options.from = *from;
    options.to = *to;
    return options;
}

// Starts the engine at options.from as the program starts, runs it to options.to and prints what it does.
void simulate(const Options& options, Schedule& schedule, const Texts& texts, std::ostream& out) {
    // The uptime becomes the clock's starting tick count in milliseconds, kept inside 32 bits by
    // the `--uptime` limit.
    VirtualClock clock(options.from, options.uptime_minutes * 60000u);
    VirtualTimer Timer1(clock);
    VirtualTimer Timer_day(clock);
    SilentMessages zqInfo;
    SilentTray tray;
    SilentDesktop desktop;
    ProgramFileTest programs;
    VirtualBusyState busy(clock);
    for (const Span& span : options.busy) {
        busy.add_span(span.from, span.to);
    }
    VirtualUserInput input(clock);
    for (const Span& span : options.input) {
        input.add_span(span.from, span.to);
    }
    EventPrinter printer(clock, out);
    RecordPrinter record(printer);
    // The ports hold references to these locals, so the scheduler must not be used after this
    // function returns.
    const EnginePorts ports{clock,    Timer1, Timer_day, zqInfo,   tray,    desktop,
                            programs, busy,   texts,     &printer, &record, &input};
    Scheduler scheduler(schedule, options.settings, ports);

    // The call made below to flip between running and paused is made once here, after arming the
    // day timer, to start the engine.
    scheduler.arm_day_timer();
    scheduler.change_run_or_pause();
    // Each happening comes after what the timers do at its moment; one whose moment a clock set back or a sleep has
    // already passed comes at once.
    for (const auto& [when, happening] : options.happenings) {
        // Happenings outside the previewed span are dropped, including those before its start.
        if (when < options.from || when > options.to) {
            continue;
        }
        // Fires every timer due up to and at this moment before the happening is applied.
        clock.run_until(when);
        switch (happening.kind) {
            case Happening::Kind::pause:
            case Happening::Kind::resume:
                // Only a change of the state does something.
                if ((happening.kind == Happening::Kind::resume) != scheduler.running()) {
                    printer.line(happening.kind == Happening::Kind::resume ? "resume" : "pause");
                    scheduler.change_run_or_pause();
                }
                break;
            case Happening::Kind::pause_for:
                // Pauses, or moves the end of the pause under way.
                printer.line("pause", timestamp_text(happening.until));
                scheduler.pause_for(happening.until);
                break;
            case Happening::Kind::rest_now:
                scheduler.rest_now();
                break;
            case Happening::Kind::sleep:
                // Asleep, no timer fires; at the wake those that fell due fire late, then the resume notice comes.
                printer.line("sleep");
                clock.sleep_until(happening.until);
                printer.line("wake");
                // Runs zero time so timers that fell due during the sleep fire before `resumed` is
                // told.
                clock.run_for(0);
                scheduler.resumed();
                break;
            case Happening::Kind::set_clock:
                printer.line("clock", timestamp_text(happening.until));
                // The clock jumps first so that `time_changed` sees the new time.
                clock.set_now(happening.until);
                scheduler.time_changed();
                break;
        }
    }
    // Lets the timers run on from the last happening to the end of the span.
    clock.run_until(options.to);
}

}  // namespace

// Returns `kExitUsage` for a bad command line, with a hint to try help. A file that cannot be read
// as a schedule gives `kExitFailure`, and a completed preview gives `kExitOk`.
int run_simulate(const std::vector<std::string>& arguments, const Texts& texts, std::ostream& out, std::ostream& err) {
    // Declared before the try block so the parsed options stay in scope after it.
    Options options;
    try {
        options = read_options(arguments, texts);
    } catch (const UsageError& error) {
        err << "vistrel-schedule: " << error.message << "\n" << texts(Text::tool_try_help) << "\n";
        return kExitUsage;
    }
    // Read without writing anything: a preview never changes the file.
    ScheduleFile file(options.file);
    Schedule schedule;
    // `arguments[1]` is the file as typed, used in messages. `read_options` has already ensured it
    // exists.
    if (auto refusal = read_schedule(file, schedule, arguments[1], texts, err)) {
        err << "vistrel-schedule: " << *refusal << "\n";
        return kExitFailure;
    }
    simulate(options, schedule, texts, out);
    return kExitOk;
}

}  // namespace vistrel::tool
