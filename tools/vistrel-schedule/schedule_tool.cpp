/*
 * Implements the vistrel-schedule command line. run_schedule_tool passes simulate and history to
 * their own runners and every other verb to Command. Command looks the verb up in a table, checks
 * the operand count, and parses each operand, recording the first failure as a Refusal. Edits then
 * load the file, apply the change, and save only when nothing was refused. run() turns the refusal
 * into a message on err and an exit status. read_schedule, messages_locale, escape_text and
 * local_now are shared with the other runners of the tool.
 */
#include "schedule_tool.h"

#include "history.h"
#include "program_files.h"
#include "simulate.h"

#include "engine/schedule_file.h"
#include "engine/text_codec.h"
#include "engine/timetable.h"
#include "engine/timetable_edits.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>

namespace vistrel::tool {
namespace {

namespace fs = std::filesystem;

// Printed as it stands for --help or -h; the formats it gives for show, remove and the time fields
// are the ones the code below parses and prints.
constexpr std::string_view kHelp = R"(vistrel-schedule: read and change a Vistrel schedule file (Vistrel.dat)

Usage:
  vistrel-schedule show FILE
  vistrel-schedule add-rest FILE HH:MM:SS MINUTES
  vistrel-schedule generate FILE BEGIN END SPAN MINUTES
  vistrel-schedule add-reminder FILE TIME TEXT
  vistrel-schedule add-program FILE TIME RUN_MODE PATH [ARGUMENTS]
  vistrel-schedule remove FILE rest|task TIME
  vistrel-schedule clear FILE rest|task
  vistrel-schedule simulate FILE --from TIME --to TIME [--compulsory 0|1] [--premind 0|1]
                   [--mode 0|1|2] [--grace MINUTES] [--uptime MINUTES] [--hold 0|1]
                   [--pause TIME]... [--pause-for TIME MINUTES]... [--resume TIME]...
                   [--rest-now TIME]... [--busy TIME TIME]... [--input TIME TIME]...
                   [--sleep TIME TIME]... [--set-clock TIME TIME]...
  vistrel-schedule history HISTORY_FILE [--days N]
  vistrel-schedule --help

show        Prints every entry without writing the file: the rest entries, then the task
            entries, each in time order, one line each, fields separated by one TAB:
              rest      TIME  MINUTES
              reminder  TIME  TEXT
              program   TIME  RUN_MODE  PATH  ARGUMENTS
            TIME is HH:MM:SS for an every-day entry and YYYY-MM-DD HH:MM:SS for a dated one
            (YYYY-MM-DD alone at midnight). In texts a backslash, TAB, CR and LF are written
            as \\, \t, \r and \n.
add-rest    Adds a rest of MINUTES (1-60) every day at HH:MM:SS, or changes the length of
            the rest at that time.
generate    Replaces the rest timetable by rests of MINUTES (1-60) every SPAN minutes
            (10-180) from BEGIN while before END (both HH:MM:SS). MINUTES must be less
            than SPAN.
add-reminder
            Shows TEXT at TIME: HH:MM:SS every day, or YYYY-MM-DD HH:MM:SS once (not in
            the past). A task at the same time is replaced.
add-program Starts the program PATH with ARGUMENTS at TIME, in window mode RUN_MODE: 0
            default, 1 maximised, 2 minimised, 3 hidden. PATH must be an existing program
            file (.exe, .com, .bat or .cmd) named by its full path, in at most 100 bytes.
remove      Deletes the entry at TIME (as show prints it) from the rest or task list.
clear       Deletes every entry of the rest or task list.
simulate    Previews what Vistrel will do with the timetables of FILE (read, never written):
            starts the schedule at --from as the program starts, on a clock that runs to --to
            in an instant, and prints one line per event, fields separated by one TAB, the
            first the time YYYY-MM-DD HH:MM:SS.mmm:
              arm  INTERVAL_MS  TAG   the timer is set for the next entry (TAG 1: a rest's
                                      one-minute warning comes first)
              pre-reminder            the warning one minute before a compulsory rest
              rest-begin  MINUTES     a compulsory rest begins
              rest-end                it ends
              rest  MODE              a rest that is not compulsory is carried out
              rest-skipped            a rest refused in the first minutes after start-up
              held  MINUTES           a rest (or the warning before it) falls due while the
                                      user is busy (--busy): it waits for busy to end
              joined  MINUTES         a rest falls due while one waits: the waiting rest now
                                      lasts the longer of the two lengths
              given  MINUTES          busy ended (or a rest was asked for): the waiting rest
                                      is given, its warning first when --premind is 1 (it
                                      then begins a minute later), else at once
              dropped                 the waiting rest is given up: midnight, a pause or a
                                      sleep came first
              rest-now  MINUTES       a rest asked for at --rest-now, as long as the next
                                      rest of the timetable (5 when there is none); its own
                                      lines follow (nothing while paused or resting)
              covered                 a rest falls due within a rest given off its own time
                                      (asked for, or held and given late): not given again
              reminder  TEXT          a reminder is shown
              program  SHOW  COMMAND  a program would be started (SHOW: its window mode's
                                      show command)
              program-missing  PATH   a program file does not exist: the task is skipped
                                      and Vistrel says so
              program-refused  PATH   PATH is no program's full path: the task is skipped
                                      and Vistrel says so
              pause / resume          the schedule paused or resumed at --pause/--resume (a
                                      pause while paused, or a resume while running, does
                                      nothing); it comes after what falls due at that moment
              pause  UNTIL            --pause-for TIME MINUTES pauses until UNTIL, or moves
                                      the end of the pause under way; a resume line follows
                                      at its end
              sleep / wake            the computer sleeps and wakes at --sleep FROM TO:
                                      nothing runs in between; at the wake the timers that
                                      fell due fire late, then Windows reports the resume
              clock  TIME             the clock is set to TIME at --set-clock AT TIME, and
                                      Windows reports the change; later events are on the
                                      new clock's time
              log  OUTCOME  DUE       the row the record of rests (history.csv) gets once
                                      a rest's fate is known: OUTCOME as in the record
                                      (rested, worked, ended, paused, asleep, grace or
                                      joined), DUE the time it fell due as YYYY-MM-DD
                                      HH:MM:SS, or - for a rest asked for
            TIME is "YYYY-MM-DD HH:MM:SS". The options stand for the settings: --compulsory
            (default 1), --premind (0), --mode (2: 0 dialog, 1 monitor off, 2 screen saver),
            --grace (minutes after start-up in which rests are refused, 0) and --uptime
            (minutes the computer has been up at --from, 1440), --hold (1: a rest due while
            the user presents or works full screen waits for its end). --busy FROM TO: the
            user is busy from FROM until TO (repeatable). --input FROM TO: the user uses the
            keyboard or the mouse from FROM until TO (repeatable); otherwise the simulated
            user gives no input, so a rest that runs its length is rested. Program files are looked for, but
            nothing is started and nothing is shown. Pauses, resumes, rests asked for,
            sleeps and clock settings are taken in order of their times; one whose time a
            sleep or a clock set back has already passed happens at once.
history     Prints what the record of rests (history.csv beside Vistrel.dat) came to over
            the last N days up to today (default 14, at most 400), oldest first, one line
            a day, fields separated by one TAB:
              DATE  DUE  RESTED  WORKED  MISSED  MINUTES
            DATE is YYYY-MM-DD; DUE counts the day's rests, RESTED those the user rested
            through, WORKED those the user worked through, MISSED those cut short or not
            given (paused, asleep, in the grace after start-up); MINUTES are the minutes
            rested. Rests that joined a rest held during full-screen work count once, as
            that rest. A missing record is a record of no rests.

A file that does not exist is an empty schedule. Texts are stored in GBK: at most 200
bytes of reminder text, 100 of path and 100 of arguments. Each list holds at most 255
entries. Every change writes the whole file anew; a command that fails prints why on
standard error, exits with a non-zero status and leaves the file as it was.

Entries of a damaged file that Vistrel could not have written (a rest longer than 60
minutes, a time outside the day, an unknown kind, ...) are left out as Vistrel leaves
them out, and every command says on standard error how many. The first change to such
a file keeps it as it was beside it, as FILE.bad. A file that is no Vistrel schedule
is neither shown nor changed.
)";

// A refused command: its message, and whether the command line itself was wrong.
struct Refusal {
    std::string message;
    // True when the command line itself was wrong: run() then adds the try-help line and returns
    // kExitUsage rather than kExitFailure.
    bool usage = false;
};

// Runs one command over references to the caller's arguments, texts and streams, so it must not
// outlive them; run_schedule_tool makes one and runs it at once.
class Command {
public:
    Command(const std::vector<std::string>& arguments,
            TDateTime now,
            const Texts& texts,
            std::ostream& out,
            std::ostream& err)
        : args_(arguments), now_(now), texts_(texts), out_(out), err_(err) {}

    // The exit status depends only on refusal_: none gives kExitOk, a usage refusal gives
    // kExitUsage, and any other gives kExitFailure.
    int run() {
        dispatch();
        if (!refusal_) {
            return kExitOk;
        }
        err_ << "vistrel-schedule: " << refusal_->message << "\n";
        if (refusal_->usage) {
            err_ << texts_(Text::tool_try_help) << "\n";
            return kExitUsage;
        }
        return kExitFailure;
    }

private:
    struct Verb {
        // Counts the operands that follow the verb's own name.
        std::size_t operands;  // after the verb; add-program may have one more (ARGUMENTS)
        void (Command::*handler)();
    };

    void dispatch() {
        // Built once, on the first call; simulate and history are missing because
        // run_schedule_tool handles them first.
        static const std::map<std::string_view, Verb> kVerbs = {
            {"show", {1, &Command::show}},
            {"add-rest", {3, &Command::add_rest}},
            {"generate", {5, &Command::generate}},
            {"add-reminder", {3, &Command::add_reminder}},
            {"add-program", {4, &Command::add_program}},
            {"remove", {3, &Command::remove}},
            {"clear", {2, &Command::clear}},
        };
        if (args_.empty()) {
            refuse_usage(std::string(texts_(Text::tool_no_command)));
            return;
        }
        // Help is only recognised as the first argument, and it is printed even when more
        // arguments follow.
        if (args_[0] == "--help" || args_[0] == "-h") {
            out_ << kHelp;
            return;
        }
        const auto verb = kVerbs.find(args_[0]);
        if (verb == kVerbs.end()) {
            refuse_usage(texts_.format(Text::tool_unknown_command, {args_[0]}));
            return;
        }
        const std::size_t operands = args_.size() - 1;
        // For example, "add-program FILE TIME 0 PATH" has 4 operands, and with ARGUMENTS added it
        // has 5; both are accepted.
        const bool optional_arguments = args_[0] == "add-program" && operands == verb->second.operands + 1;
        if (operands != verb->second.operands && !optional_arguments) {
            refuse_usage(texts_.format(Text::tool_wrong_arguments, {args_[0]}));
            return;
        }
        (this->*verb->second.handler)();
    }

    // Keeps only the first message: several operands are parsed before a handler gives up, so the
    // user sees the failure of the earliest operand.
    void refuse(std::string message) {
        if (!refusal_) {
            refusal_ = Refusal{std::move(message), false};
        }
    }
    // Unlike refuse, this replaces any refusal already recorded.
    void refuse_usage(std::string message) { refusal_ = Refusal{std::move(message), true}; }
    bool refused() const { return refusal_.has_value(); }

    // args_[1] is UTF-8; going through u8string keeps it UTF-8 in the path.
    fs::path file() const {
        const std::string& text = args_[1];
        return fs::path(std::u8string(text.begin(), text.end()));
    }

    // --- reading the arguments

    std::optional<unsigned> number(const std::string& text, Text what, unsigned low, unsigned high) {
        // Only digits are accepted, with no sign or blanks, and at most 9 of them, so the value
        // fits in unsigned long and stoul cannot throw. "12a" is not a number, while "0" against a
        // low of 1 is out of range.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
            refuse(texts_.format(Text::tool_not_a_number, {texts_(what), text}));
            return std::nullopt;
        }
        const auto value = static_cast<unsigned>(std::stoul(text));
        if (value < low || value > high) {
            refuse_out_of_range(what, low, high, text);
            return std::nullopt;
        }
        return value;
    }

    void refuse_out_of_range(Text what, unsigned low, unsigned high, const std::string& text) {
        refuse(texts_.format(Text::tool_out_of_range, {texts_(what), std::to_string(low), std::to_string(high), text}));
    }

    // A time as the editing pages take it: HH:MM:SS, and when dated is allowed YYYY-MM-DD HH:MM:SS.
    std::optional<CivilTime> civil_time(const std::string& text, bool dated_allowed) {
        // A date without a time, as show prints a dated entry at midnight, is refused here,
        // although remove takes that form.
        const auto civil = split_entry_time(text);
        const std::string_view expected = texts_(dated_allowed ? Text::tool_time_or_date_time : Text::tool_time_of_day);
        const bool date_only = civil && civil->has_date && text.find(':') == std::string::npos;
        if (!civil || date_only || (civil->has_date && !dated_allowed)) {
            refuse(texts_.format(Text::tool_invalid_time, {text, expected}));
            return std::nullopt;
        }
        struct Field {
            int value;
            unsigned high;
            Text name;
        };
        // Checked in order (hour, minute, second), and the first field over its limit is reported:
        // "12:60:00" is refused as a minute out of 0 to 59.
        for (const Field& field : {Field{civil->hour, 23, Text::tool_hour}, Field{civil->minute, 59, Text::tool_minute},
                                   Field{civil->second, 59, Text::tool_second}}) {
            if (field.value > static_cast<int>(field.high)) {
                refuse_out_of_range(field.name, 0, field.high, std::to_string(field.value));
                return std::nullopt;
            }
        }
        // A date such as February 30 passes the field checks above but is refused here.
        if (civil->has_date && !is_valid_date(civil->year, civil->month, civil->day)) {
            refuse(texts_.format(Text::tool_invalid_date, {text}));
            return std::nullopt;
        }
        // Entries must be shown as they are, or they could not be found again to be removed.
        if (civil->has_date &&
            (day_number(civil->year, civil->month, civil->day) < 1 || !is_showable_time(civil_to_time(*civil)))) {
            refuse(texts_.format(Text::tool_date_out_of_range, {text}));
            return std::nullopt;
        }
        return civil;
    }

    // The empty result of a failed conversion is passed on unchanged; callers check refused()
    // before using it.
    std::optional<std::string> gbk_text(const std::string& text, Text what) {
        auto gbk = utf8_to_gbk(text);
        if (!gbk) {
            refuse(texts_.format(Text::tool_unstorable, {texts_(what)}));
        }
        return gbk;
    }

    // The list a remove or clear works on, or null (refused) for another name.
    TimerList* list_named(Schedule& schedule) {
        const std::string& name = args_[2];
        if (name == "rest") {
            return &schedule.rest_list;
        }
        if (name == "task") {
            return &schedule.task_list;
        }
        refuse_usage(texts_.format(Text::tool_not_a_list, {name}));
        return nullptr;
    }

    // --- the file

    // The save after a successful change writes the whole file with its standard header, and a command that fails
    // leaves the file as it was. A file that does not exist yet is an empty schedule.
    bool load(ScheduleFile& schedule_file, Schedule& schedule) {
        // With an error code, exists does not throw; an error in the check also makes it return
        // false, and the file is then taken as empty.
        std::error_code error;
        if (!fs::exists(file(), error)) {
            return true;
        }
        // read_schedule's reason is wrapped in a message saying the file was left as it was.
        if (auto refusal = read_schedule(schedule_file, schedule, args_[1], texts_, err_)) {
            refuse(texts_.format(Text::tool_left_as_it_was, {*refusal}));
            return false;
        }
        return true;
    }

    void save(ScheduleFile& schedule_file, const Schedule& schedule) {
        const SaveReport report = schedule_file.save(schedule);
        // Any result other than saved becomes a refusal naming the failing path and the reason.
        if (report.result != SaveResult::saved) {
            refuse(texts_.format(Text::tool_cannot_write, {path_utf8(report.failure.path), report.failure.reason}));
        }
    }

    // Loads, applies change (which may refuse) and saves.
    void edit(const std::function<void(Schedule&)>& change) {
        // Order matters: load, change, then save, and save is skipped once anything is refused, so
        // a failed command never writes the file.
        ScheduleFile schedule_file(file());
        Schedule schedule;
        if (!load(schedule_file, schedule)) {
            return;
        }
        change(schedule);
        if (!refused()) {
            save(schedule_file, schedule);
        }
    }

    // --- the commands

    void show() {
        // Reads through read_schedule directly, without load's existence check, and passes its
        // message on unwrapped because nothing is written.
        ScheduleFile schedule_file(file());
        Schedule schedule;
        if (auto refusal = read_schedule(schedule_file, schedule, args_[1], texts_, err_)) {
            refuse(*refusal);
            return;
        }
        // Rest entries come first, then task entries, each in the order their list holds them.
        for (const TimerEntry& entry : schedule.rest_list) {
            // Widened to unsigned so that the stream prints digits even for a one-byte value.
            out_ << "rest\t" << entry_time_text(entry.time) << "\t" << unsigned{entry.break_minutes()} << "\n";
        }
        for (const TimerEntry& entry : schedule.task_list) {
            if (entry.is_program()) {
                // The stored GBK texts are turned into UTF-8 and escaped, so a TAB or line end
                // inside a text cannot split the TAB-separated line.
                out_ << "program\t" << entry_time_text(entry.time) << "\t" << unsigned{entry.run_mode()} << "\t"
                     << escaped(entry.shell_path()) << "\t" << escaped(entry.command_line()) << "\n";
            } else {
                out_ << "reminder\t" << entry_time_text(entry.time) << "\t" << escaped(entry.remind_info()) << "\n";
            }
        }
    }

    void add_rest() {
        // Both operands are parsed before the check, so the refusal names the first bad one; a
        // rest takes only a time of day.
        const auto time = civil_time(args_[2], false);
        const auto minutes = number(args_[3], Text::tool_rest_minutes, 1, 60);
        if (refused()) {
            return;
        }
        edit([&](Schedule& schedule) {
            refuse_edit(vistrel::add_rest(schedule.rest_list, civil_to_time(*time), *minutes), "rest");
        });
    }

    // Span must be 10 to 180 minutes and rest length 1 to 60, and begin and end are times of day.
    void generate() {
        const auto begin = civil_time(args_[2], false);
        const auto end = civil_time(args_[3], false);
        const auto span = number(args_[4], Text::tool_span_minutes, 10, 180);
        const auto minutes = number(args_[5], Text::tool_rest_minutes, 1, 60);
        if (refused()) {
            return;
        }
        const StandardRests rests{civil_to_time(*begin), civil_to_time(*end), *span, *minutes};
        edit([&](Schedule& schedule) { refuse_edit(generate_rest_timetable(schedule.rest_list, rests), "rest"); });
    }

    void add_reminder() {
        // A reminder may be dated, and its text must convert to GBK.
        const auto time = civil_time(args_[2], true);
        const auto text = gbk_text(args_[3], Text::tool_reminder_text);
        if (refused()) {
            return;
        }
        TaskRequest task = task_at(*time);
        task.payload.remind_info = *text;
        add(task);
    }

    void add_program() {
        const auto time = civil_time(args_[2], true);
        const auto run_mode = number(args_[3], Text::tool_run_mode, 0, 3);
        const auto path = gbk_text(args_[4], Text::tool_program_path);
        // ARGUMENTS is optional; when it is absent an empty string is stored, after the same
        // conversion.
        const auto arguments = gbk_text(args_.size() > 5 ? args_[5] : std::string(), Text::tool_arguments);
        if (refused()) {
            return;
        }
        TaskRequest task = task_at(*time);
        task.program = true;
        task.payload.run_mode = static_cast<std::uint8_t>(*run_mode);
        task.payload.shell_path = *path;
        task.payload.command_line = *arguments;
        add(task);
    }

    // time_of_day is always set, and date gets the same value only for a dated time: "08:30:00"
    // leaves date as it was default-constructed.
    static TaskRequest task_at(const CivilTime& civil) {
        TaskRequest task;
        task.time_of_day = civil_to_time(civil);
        if (civil.has_date) {
            task.date = task.time_of_day;
        }
        return task;
    }

    void add(const TaskRequest& task) {
        // now_ and the program-file test go to add_task, whose refusals refuse_edit turns into
        // messages.
        ProgramFileTest programs;
        edit([&](Schedule& schedule) {
            refuse_edit(vistrel::add_task(schedule.task_list, task, now_, programs), "task");
        });
    }

    void remove() {
        // The time is parsed before the file is loaded, so a bad time is refused without reading
        // the file; this form takes what show prints.
        const auto t = parse_entry_time(args_[3]);
        if (!t) {
            refuse(texts_.format(Text::tool_invalid_time, {args_[3], texts_(Text::tool_entry_time)}));
            return;
        }
        edit([&](Schedule& schedule) {
            TimerList* list = list_named(schedule);
            // A missing entry is refused, so nothing is saved; an unknown list name has already
            // been refused inside list_named.
            if (list != nullptr && !remove_entry(*list, *t)) {
                refuse(texts_.format(Text::tool_no_entry, {args_[2], args_[3]}));
            }
        });
    }

    void clear() {
        edit([&](Schedule& schedule) {
            // An unknown list name gives null and a refusal, so edit does not save.
            if (TimerList* list = list_named(schedule)) {
                clear_list(*list);
            }
        });
    }

    // The pages' message, but a full list in the tool's own words.
    void refuse_edit(EditOutcome refused, std::string_view list) {
        // The outcome holds no refusal when the edit went through; list_full gets the tool's own
        // wording with kMaxEntries, and any other refusal gets the editing pages' message.
        if (refused == EditRefusal::list_full) {
            refuse(texts_.format(Text::tool_list_full, {list, std::to_string(kMaxEntries)}));
        } else if (refused) {
            refuse(std::string(edit_message(*refused, texts_)));
        }
    }

    // --- helpers

    static std::string escaped(const std::string& gbk) { return escape_text(gbk_to_utf8(gbk)); }

    // A reference: the caller's vector must outlive the command.
    const std::vector<std::string>& args_;
    TDateTime now_;
    const Texts& texts_;
    std::ostream& out_;
    std::ostream& err_;
    // Empty until a check fails; it holds the first refusal, or a later usage refusal that
    // replaced it.
    std::optional<Refusal> refusal_;
};

}  // namespace

// Loads the file read-only. It returns a message when the file cannot be opened or is no schedule.
// Otherwise it returns nullopt, after writing to err how many entries were left out (singular for
// one, plural for more).
std::optional<std::string> read_schedule(ScheduleFile& file,
                                         Schedule& schedule,
                                         std::string_view name,
                                         const Texts& texts,
                                         std::ostream& err) {
    const LoadReport report = file.load(schedule, {file.path(), LoadMode::read_only});
    switch (report.result) {
        case LoadResult::cannot_open:
            return texts.format(Text::tool_cannot_read, {name, report.failure.reason});
        case LoadResult::unreadable:
            return texts.format(Text::tool_not_a_schedule, {name});
        case LoadResult::loaded:
            break;
    }
    if (report.left_out > 0) {
        err << "vistrel-schedule: "
            << texts.format(report.left_out == 1 ? Text::tool_left_out_entry : Text::tool_left_out_entries,
                            {std::to_string(report.left_out), name})
            << "\n";
    }
    return std::nullopt;
}

// Takes the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, so LC_ALL="" with
// LANG="zh_CN.UTF-8" gives "zh_CN.UTF-8". With none it returns an empty view. The view points into
// the caller's string.
std::string_view messages_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

std::string escape_text(std::string_view utf8) {
    std::string text;
    for (const char c : utf8) {
        switch (c) {
            case '\\':
                text += "\\\\";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\n':
                text += "\\n";
                break;
            default:
                text += c;
        }
    }
    return text;
}

int run_schedule_tool(const std::vector<std::string>& arguments,
                      TDateTime now,
                      const Texts& texts,
                      std::ostream& out,
                      std::ostream& err) {
    // simulate and history have their own option syntax, so they skip Command's operand counting;
    // simulate takes its times from its options and does not get now.
    if (!arguments.empty() && arguments[0] == "simulate") {
        return run_simulate(arguments, texts, out, err);
    }
    if (!arguments.empty() && arguments[0] == "history") {
        return run_history(arguments, now, texts, out, err);
    }
    Command command(arguments, now, texts, out, err);
    return command.run();
}

// The current calendar time is turned into a TDateTime at whole seconds, with milliseconds 0.
TDateTime local_now() {
    const std::time_t seconds = std::time(nullptr);
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) {
        // When localtime fails, 0.0 is returned instead of a real time.
        return 0.0;
    }
    // tm_year counts from 1900 and tm_mon from 0, so they are shifted to a calendar year and month
    // 1 to 12 for day_number.
    const std::int64_t day = day_number(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
    return encode_time(static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(local->tm_hour),
                       static_cast<std::uint32_t>(local->tm_min), static_cast<std::uint32_t>(local->tm_sec), 0);
}

}  // namespace vistrel::tool
