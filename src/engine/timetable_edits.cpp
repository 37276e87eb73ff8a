/*
 * Carries out the user's edits to the rest and task timetables and builds the texts the pages show
 * for them. A task is first reduced to the payload it will be stored with, then checked by
 * check_task, and only then given flags and inserted. Rests are cut to their time of day before
 * generate_rests or insert_rest gets them. Each edit returns an EditOutcome that is empty when the
 * edit was made, and edit_message turns a refusal into its page text.
 */
#include "engine/timetable_edits.h"

#include "engine/program_path.h"
#include "engine/task_execution.h"
#include "engine/text_codec.h"

namespace vistrel {
namespace {

TDateTime time_of_day(TDateTime t) {
    // Subtracts the day part of t, so only what lies beyond its whole days is left.
    return t - static_cast<TDateTime>(day_part(t));
}

TDateTime whole_second(TDateTime t) {
    return set_time_part(t, 0, TimePart::milliseconds);
}

// The texts of a task as they will be stored, so that they are checked as stored. The path is never cut: its first
// bytes may name another program.
TaskPayload stored_payload(const TaskRequest& task) {
    TaskPayload payload;
    // Only the fields of the task's own kind are copied; the others keep the defaults of
    // TaskPayload.
    if (task.program) {
        payload.run_mode = task.payload.run_mode;
        payload.shell_path = task.payload.shell_path;
        payload.command_line = cut_gbk(task.payload.command_line, kCommandLineLimit);
    } else {
        payload.remind_info = cut_gbk(task.payload.remind_info, kRemindInfoLimit);
    }
    return payload;
}

// Whether the program at a path as stored can be started at the task's time: the path fits its field, names the
// file beyond doubt, and a program is there now.
bool is_startable_program(std::string_view shell_path, ProgramStarter& programs) {
    // The path arrives uncut, so a path longer than its stored field is refused here rather than
    // stored in part.
    if (shell_path.size() > kShellPathSize) {
        return false;
    }
    const std::string path = program_path(shell_path);
    return is_program_path(path) && !programs.missing_file(path);
}

EditOutcome check_task(const TaskRequest& task, const TaskPayload& payload, TDateTime now, ProgramStarter& programs) {
    // The check runs on the cut text, so a reminder whose kept bytes are only blanks is refused as
    // empty.
    if (!task.program && trim_blanks(payload.remind_info).empty()) {
        return EditRefusal::reminder_empty;
    }
    if (task.program && !is_startable_program(payload.shell_path, programs)) {
        return EditRefusal::invalid_program_path;
    }
    // Compared with the current second: a task set for this very second is still taken.
    if (task.date && task_time(task) < whole_second(now)) {
        return EditRefusal::time_expired;
    }
    return std::nullopt;
}

}  // namespace

std::string_view edit_message(EditRefusal refusal, const Texts& texts) {
    switch (refusal) {
        case EditRefusal::break_not_below_span:
            return texts(Text::refusal_break_not_below_span);
        case EditRefusal::reminder_empty:
            return texts(Text::refusal_reminder_empty);
        case EditRefusal::invalid_program_path:
            return texts(Text::refusal_invalid_program_path);
        case EditRefusal::time_expired:
            return texts(Text::refusal_time_expired);
        case EditRefusal::list_full:
            static_assert(kMaxEntries == 255, "the message names the limit");
            return texts(Text::refusal_list_full);
    }
    // Reached only by a value outside the enumerators; it gives an empty text.
    return {};
}

EditOutcome generate_rest_timetable(TimerList& rest_list, const StandardRests& rests) {
    // Equal lengths are refused too: a span of 60 with a break of 60 would leave no time between
    // rests.
    if (rests.break_minutes >= rests.span_minutes) {
        return EditRefusal::break_not_below_span;
    }
    // A false from generate_rests is reported as a full list.
    if (!generate_rests(rest_list, time_of_day(rests.begin), time_of_day(rests.end), rests.span_minutes,
                        rests.break_minutes)) {
        return EditRefusal::list_full;
    }
    return std::nullopt;
}

EditOutcome add_rest(TimerList& rest_list, TDateTime t, unsigned break_minutes) {
    // A null result from insert_rest is reported as a full list.
    if (insert_rest(rest_list, whole_second(time_of_day(t)), break_minutes) == nullptr) {
        return EditRefusal::list_full;
    }
    return std::nullopt;
}

TDateTime task_time(const TaskRequest& task) {
    TDateTime t = time_of_day(task.time_of_day);
    // Only the whole days of the date are added, so a time carried by the date does not shift the
    // task.
    if (task.date) {
        t += static_cast<TDateTime>(day_part(*task.date));
    }
    return whole_second(t);
}

EditOutcome add_task(TimerList& task_list, const TaskRequest& task, TDateTime now, ProgramStarter& programs) {
    const TaskPayload payload = stored_payload(task);
    // The payload that was checked is the one inserted.
    if (const EditOutcome refused = check_task(task, payload, now, programs)) {
        return refused;
    }
    // Every task carries ENTRY_TASK; ENTRY_PROGRAM is added for a program task and ENTRY_DATED
    // when it has a date.
    const auto flags =
        static_cast<std::uint8_t>(ENTRY_TASK | (task.program ? ENTRY_PROGRAM : 0) | (task.date ? ENTRY_DATED : 0));
    if (insert_task(task_list, task_time(task), flags, payload) == nullptr) {
        return EditRefusal::list_full;
    }
    return std::nullopt;
}

std::string task_text(const TimerEntry& task, const Texts& texts) {
    if (!task.is_program()) {
        return texts.format(Text::task_row_reminder, {gbk_to_utf8(task.remind_info())});
    }
    std::string text = texts.format(Text::task_row_program, {gbk_to_utf8(task.shell_path())}) + " ";
    if (const std::string arguments = task.command_line(); !arguments.empty()) {
        text += gbk_to_utf8(arguments) + " ";
    }
    // A run_mode of 0 or above 3 adds no word, so the text ends with the blank after the path or
    // the arguments.
    switch (task.run_mode()) {
        case 1:
            return text + std::string(texts(Text::task_row_maximized));
        case 2:
            return text + std::string(texts(Text::task_row_minimized));
        case 3:
            return text + std::string(texts(Text::task_row_hidden));
        default:
            return text;
    }
}

}  // namespace vistrel
