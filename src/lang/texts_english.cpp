/*
 * Supplies the English wording of every user-visible text, as a table built when compiling and
 * reached from other files only through english_texts(). Rows are keyed and ordered exactly as in
 * the Chinese table, with placeholders filled by argument index. For example, history_today takes
 * five arguments in the order due, rested, worked through, missed and minutes: 8, 5, 2, 1 and 25
 * give "Today: 8 rests due, 5 rested, 2 worked through, 1 missed, 25 minutes rested". Unlike the
 * Chinese table, the rows for one and for several left-out entries differ here, and the weekday
 * abbreviations are two letters long, starting with Sunday.
 */
#include "lang/text_table.h"

namespace vistrel {
namespace {

// English: the language of every user whose Windows speaks anything but Chinese.
constexpr TextTable kEnglish{{
    {Text::language_name, "English"},
    {Text::font_name, "Tahoma"},

    {Text::main_caption, "Vistrel"},
    {Text::frame_caption, "**Vistrel**"},
    {Text::tray_hint, "Vistrel"},
    {Text::tab_rest, "Rest times"},
    {Text::tab_task, "Timed tasks"},
    {Text::tab_settings, "Settings"},
    {Text::tab_about, "About"},
    {Text::tab_history, "History"},
    {Text::menu_show_window, "Show window"},
    {Text::menu_hide_window, "Hide window"},
    {Text::menu_pause, "Pause"},
    {Text::menu_resume, "Resume"},
    {Text::menu_quit, "&Quit"},
    {Text::menu_pause_for, "Pause for"},
    {Text::menu_pause_30_minutes, "30 minutes"},
    {Text::menu_pause_1_hour, "1 hour"},
    {Text::menu_pause_2_hours, "2 hours"},
    {Text::menu_pause_until_tomorrow, "Until tomorrow"},
    {Text::menu_rest_now, "Rest now"},
    {Text::hint_running, "Running. Click here to pause."},
    {Text::hint_paused, "Paused. Click here to resume."},
    {Text::message_quit_question, "Are you sure you want to quit Vistrel?"},

    {Text::state_next_rest, "Next rest {0} ({1} min)"},
    {Text::state_paused, "Paused"},
    {Text::state_paused_until, "Paused until {0}"},
    {Text::state_rest_held, "Rest held (full screen)"},
    {Text::state_resting, "Resting, {0} min left"},

    {Text::menu_refresh, "Refresh"},
    {Text::menu_delete, "Delete"},
    {Text::menu_delete_all, "Delete all"},
    {Text::message_clear_question, "Delete every entry in this list?"},

    {Text::rest_standard, "Standard"},
    {Text::rest_custom, "Custom"},
    {Text::rest_from, "From"},
    {Text::rest_to, "to"},
    {Text::rest_every, "every"},
    {Text::rest_minutes_then_rest, "min, rest"},
    {Text::rest_minutes, "min"},
    {Text::rest_generate, "Set"},
    {Text::rest_hours, "h"},
    {Text::rest_minutes_of_hour, "min"},
    {Text::rest_seconds_then_rest, "s, rest"},
    {Text::rest_add, "Add"},
    {Text::rest_column_time, "Time"},
    {Text::rest_column_length, "Rest (minutes)"},

    {Text::task_date, "Date"},
    {Text::task_every_day, "Every day"},
    {Text::task_on_date, "On"},
    {Text::task_time, "Time"},
    {Text::task_type, "Task"},
    {Text::task_reminder, "Show a message"},
    {Text::task_program, "Start a program"},
    {Text::task_message, "Message"},
    {Text::task_program_settings, "Program"},
    {Text::task_path, "Path:"},
    {Text::task_arguments, "Arguments:"},
    {Text::task_window, "Window:"},
    {Text::task_window_normal, "Normal"},
    {Text::task_window_maximized, "Maximized"},
    {Text::task_window_minimized, "Minimized"},
    {Text::task_window_hidden, "Hidden"},
    {Text::task_add, "Add"},
    {Text::task_column_time, "Time"},
    {Text::task_column_task, "Task"},
    {Text::task_program_filter, "Programs|*.exe"},
    {Text::task_row_reminder, "Message: {0}"},
    {Text::task_row_program, "Program: {0}"},
    {Text::task_row_maximized, "(maximized)"},
    {Text::task_row_minimized, "(minimized)"},
    {Text::task_row_hidden, "(hidden)"},

    {Text::settings_rest_mode, "Rest mode"},
    {Text::settings_mode_dialog, "Reminder dialog"},
    {Text::settings_mode_monitor, "Turn off the display"},
    {Text::settings_mode_screen_saver, "Screen saver"},
    {Text::settings_hot_keys, "Hot keys"},
    {Text::settings_hot_key_window, "Show window:"},
    {Text::settings_hot_key_screen_saver, "Screen saver:"},
    {Text::settings_save_hot_keys, "Save keys"},
    {Text::settings_other, "Other settings"},
    {Text::settings_compulsory, "Compulsory rests"},
    {Text::settings_premind, "Warn a minute before"},
    {Text::settings_auto_run, "Start with Windows"},
    {Text::settings_auto_minimize, "Start minimized"},
    {Text::settings_hold_when_busy, "Hold rests in full screen"},
    {Text::settings_grace_before, "No rests for"},
    {Text::settings_grace_after, "minutes after start-up"},
    {Text::settings_language, "Language"},
    {Text::language_automatic, "Automatic"},

    {Text::about_notice, "About Vistrel"},
    {Text::about_field, "{0}: {1}"},
    {Text::about_name, "Name"},
    {Text::about_version, "Version"},
    {Text::about_version_value, "{0}"},
    {Text::about_type, "License"},
    {Text::about_type_value, "Freeware"},
    {Text::about_released, "Released"},
    {Text::about_holder, "Copyright"},
    {Text::about_web, "Web site"},
    {Text::about_mail, "E-mail"},
    {Text::about_messenger, "Messenger"},
    {Text::about_messenger_value, "None"},
    {Text::about_brief, "How to use Vistrel"},
    {Text::about_description,
     "Vistrel looks after your eyes: at the times you choose it makes you rest, and beside that it shows reminders, "
     "starts programs and shuts the computer down or restarts it at set times.\r\n"
     "\r\n"
     "[Why rest on time]\r\n"
     "Hours in front of a screen tire the eyes and dry them out, and over the years the sight suffers. Yet when we are "
     "busy we forget to rest, or always want to finish one more thing first. Vistrel's main job is to make you rest at "
     "the times you set. With compulsory rests the computer cannot be used during a rest, so a rest is never forgotten "
     "or put off.\r\n"
     "\r\n"
     "[Setting the rest times]\r\n"
     "The page \"Rest times\" offers two ways:\r\n"
     "1. \"Standard\": enter when your working day begins and ends, how often you want to rest and how many minutes "
     "each rest lasts, then click \"Set\". Vistrel works out the rests of the whole day and lists them below; they "
     "replace every rest time set before. A rest must be shorter than the interval.\r\n"
     "2. \"Custom\": enter a time of day (hours, minutes, seconds) and the length of the rest, then click \"Add\". "
     "If that time is in the list already, its rest takes the new length. Double-click a row of the list to load it "
     "into \"Custom\" and change it there.\r\n"
     "\r\n"
     "Every change is saved at once; there is nothing else to save. The timetable is kept in your own data file "
     "%APPDATA%\\Tarnwick\\Vistrel\\Vistrel.dat, the options in the registry.\r\n"
     "\r\n"
     "[Deleting rest times]\r\n"
     "Right-click the list: \"Delete\" deletes the selected time, \"Delete all\" empties the list after asking, "
     "\"Refresh\" shows it again.\r\n"
     "\r\n"
     "[Reminders and programs at set times]\r\n"
     "On the page \"Timed tasks\" choose the date (\"Every day\", or \"On\" one day, just once) and the time, then "
     "what to do:\r\n"
     "- \"Show a message\": enter the text to show when the time comes.\r\n"
     "- \"Start a program\": enter the program's path (or click \"...\" to choose it), its arguments if it needs "
     "any, and how its window opens (normal, maximized, minimized or hidden).\r\n"
     "Then click \"Add\". There is one task for each time: a new task replaces the one at the same time. A date and "
     "time must not lie in the past. Double-click a task in the list to edit it again; tasks are deleted from the "
     "right-click menu as well.\r\n"
     "\r\n"
     "[Shutting down or restarting at a set time]\r\n"
     "Add a \"Start a program\" task whose program is Vistrel itself (Vistrel.exe), with the argument shutdown to "
     "shut the computer down or reset to restart it.\r\n"
     "\r\n"
     "[How to rest]\r\n"
     "On the page \"Settings\" choose how a rest is carried out:\r\n"
     "- Reminder dialog: a dialog counts the rest down;\r\n"
     "- Turn off the display: the display is switched off for the rest;\r\n"
     "- Screen saver: the screen saver runs during the rest. Set up a screen saver in Windows first.\r\n"
     "The page also sets two hot keys that work everywhere: one shows or hides this window (Ctrl+Alt+Shift+F11 at "
     "first), the other starts the screen saver (Ctrl+Alt+Shift+F12). Click a box, press the new keys and click "
     "\"Save keys\".\r\n"
     "\r\n"
     "[Starting Vistrel]\r\n"
     "Start Vistrel when you need it, or tick \"Start with Windows\". With \"Start minimized\" it starts as an icon "
     "in the notification area; double-click the icon to open the window. \"No rests for ... minutes after start-up\" "
     "spares you a rest right after you switch the computer on.\r\n"
     "\r\n"
     "[Compulsory rests]\r\n"
     "With \"Compulsory rests\" ticked, the task bar, the desktop and the mouse pointer are hidden during a rest, and "
     "the computer is out of your hands until the rest is over. Tick \"Warn a minute before\" to be told a minute "
     "before a compulsory rest begins.\r\n"
     "\r\n"
     "[Pausing and resuming]\r\n"
     "Right-click the Vistrel icon in the notification area and choose \"Pause\" to pause every rest and task, "
     "\"Resume\" to go on. The button in the main window pauses and resumes too. Vistrel always starts running.\r\n"
     "\r\n"
     "[Quitting]\r\n"
     "Right-click the Vistrel icon in the notification area, choose \"Quit\" and confirm.\r\n"
     "\r\n"
     "Tarnwick, December 2026"},

    {Text::history_today, "Today: {0} rests due, {1} rested, {2} worked through, {3} missed, {4} minutes rested"},
    {Text::history_fortnight, "Last 14 days"},
    {Text::history_nothing_yet, "No rests recorded in the last 14 days"},
    {Text::history_rested, "Rested"},
    {Text::history_worked, "Worked through"},
    {Text::history_missed, "Missed"},
    {Text::history_bar_hint, "{0}: {1} rests due, {2} rested, {3} worked through, {4} missed"},
    {Text::history_sunday, "Su"},
    {Text::history_monday, "Mo"},
    {Text::history_tuesday, "Tu"},
    {Text::history_wednesday, "We"},
    {Text::history_thursday, "Th"},
    {Text::history_friday, "Fr"},
    {Text::history_saturday, "Sa"},
    {Text::history_column_time, "Time"},
    {Text::history_column_length, "Length"},
    {Text::history_column_outcome, "Outcome"},
    {Text::history_minutes, "{0} min"},
    {Text::history_ended, "Cut short"},
    {Text::history_paused, "Missed: paused"},
    {Text::history_asleep, "Missed: asleep"},
    {Text::history_grace, "Missed: just started"},
    {Text::history_joined, "Joined another"},
    {Text::history_open_file, "Open record file"},
    {Text::history_no_file, "No rests are recorded yet: \"{0}\" is written after the first rest."},
    {Text::history_cannot_open, "Cannot open \"{0}\": {1}"},

    {Text::notice_caption, "Vistrel"},
    {Text::refusal_break_not_below_span, "A rest must be shorter than the interval."},
    {Text::refusal_reminder_empty, "Please enter the text of the message."},
    {Text::refusal_invalid_program_path, "There is no program at this path."},
    {Text::refusal_time_expired, "The time you chose has already passed."},
    {Text::refusal_list_full, "The list is full (at most 255 entries). Please delete some first."},
    {Text::refusal_hot_key,
     "A hot key must include Ctrl or Alt: other programs could no longer use the key otherwise."},
    {Text::refusal_unstorable_text, "The text contains characters that cannot be saved."},
    {Text::rest_dialog_caption, "Time for a rest"},
    {Text::rest_dialog_text, "Time to rest. Please look after yourself!\r\nSeconds left: {0}"},
    {Text::pre_reminder_text, "Get ready: a compulsory rest begins within a minute."},
    {Text::reminder_caption, "Reminder"},
    {Text::program_failed, "The program of a timed task could not be started:\r\n{0}\r\n{1}"},
    {Text::file_cannot_read, "Cannot read file: {0}\r\n{1}"},
    {Text::file_cannot_write, "Cannot write file: {0}\r\n{1}"},
    {Text::file_damaged,
     "The data file is damaged and cannot be read; the standard rest timetable is used instead.\r\n{0}"},
    {Text::file_entries_left_out, "Damaged entries of the data file were left out: {0}.\r\n{1}"},
    {Text::error_no_data_folder, "The folder for application data cannot be found."},
    {Text::error_unknown, "Unknown error"},
    {Text::system_error, "System error {0}"},

    {Text::dialog_ok, "OK"},
    {Text::dialog_cancel, "Cancel"},
    {Text::dialog_abort, "Abort"},
    {Text::dialog_retry, "Retry"},
    {Text::dialog_ignore, "Ignore"},
    {Text::dialog_yes, "Yes"},
    {Text::dialog_no, "No"},
    {Text::dialog_caption, "Dialog"},
    {Text::frame_close, "Close"},
    {Text::frame_maximize, "Maximize"},
    {Text::frame_minimize, "Minimize"},
    {Text::frame_restore, "Restore"},
    {Text::key_ctrl, "Ctrl"},
    {Text::key_alt, "Alt"},
    {Text::key_shift, "Shift"},
    {Text::key_win, "Win"},

    {Text::tool_try_help, "Try 'vistrel-schedule --help'."},
    {Text::tool_no_command, "no command given"},
    {Text::tool_unknown_command, "unknown command '{0}'"},
    {Text::tool_wrong_arguments, "wrong number of arguments for '{0}'"},
    {Text::tool_not_a_list, "the list is 'rest' or 'task', not '{0}'"},
    {Text::tool_not_a_number, "{0} is not a number: '{1}'"},
    {Text::tool_out_of_range, "{0} out of range ({1}-{2}): {3}"},
    {Text::tool_invalid_time, "invalid time '{0}': expected {1}"},
    {Text::tool_time_of_day, "HH:MM:SS"},
    {Text::tool_time_or_date_time, "HH:MM:SS or YYYY-MM-DD HH:MM:SS"},
    {Text::tool_entry_time, "HH:MM:SS, YYYY-MM-DD HH:MM:SS or YYYY-MM-DD"},
    {Text::tool_invalid_date, "invalid date in '{0}'"},
    {Text::tool_date_out_of_range, "date out of range (1899-12-31 to 2119-01-10): '{0}'"},
    {Text::tool_unstorable, "{0} holds characters that cannot be stored (the file keeps texts in GBK)"},
    {Text::tool_cannot_read, "cannot read '{0}': {1}"},
    {Text::tool_not_a_schedule, "cannot read '{0}': it is not a Vistrel schedule file"},
    {Text::tool_cannot_write, "cannot write '{0}': {1}; the file is left as it was"},
    {Text::tool_left_as_it_was, "{0}; it is left as it was"},
    {Text::tool_no_entry, "no {0} entry at {1}"},
    {Text::tool_list_full, "the {0} list is full ({1} entries): remove one first"},
    {Text::tool_left_out_entry, "left out {0} entry of '{1}' that could not be read (damaged)"},
    {Text::tool_left_out_entries, "left out {0} entries of '{1}' that could not be read (damaged)"},
    {Text::tool_rest_minutes, "rest minutes"},
    {Text::tool_span_minutes, "span minutes"},
    {Text::tool_run_mode, "run mode"},
    {Text::tool_hour, "hour"},
    {Text::tool_minute, "minute"},
    {Text::tool_second, "second"},
    {Text::tool_reminder_text, "the reminder text"},
    {Text::tool_program_path, "the program path"},
    {Text::tool_arguments, "the arguments"},
    {Text::tool_simulate_needs_range, "simulate needs --from and --to"},
    {Text::tool_simulate_ends_before, "--to lies before --from"},
    {Text::tool_simulate_unknown_option, "unknown option '{0}' for 'simulate'"},
    {Text::tool_simulate_needs_value, "option '{0}' needs a value"},
    {Text::tool_simulate_needs_values, "option '{0}' needs two values"},
    {Text::tool_simulate_invalid_time, "invalid time for {0} '{1}': expected \"YYYY-MM-DD HH:MM:SS\""},
    {Text::tool_invalid_value, "invalid value for {0} '{1}': expected {2}-{3}"},
    {Text::tool_simulate_span_backwards, "{0} must end after it begins"},
}};
// This runs the same check as the Chinese table. A row left out, repeated or moved stops the
// build, so a new Text needs its English row at the same position as its Chinese one. Wording
// needs no such care: about_version_value is a bare "{0}" with no prefix, and the description ends
// in a plain signature line where the Chinese one draws a box.
static_assert(holds_every_text_in_order(kEnglish), "the English table must list every text once, in order");

}  // namespace

// Returns the table by reference. It has static storage, so the reference stays valid for the
// whole run, and no rows are copied.
const TextTable& english_texts() {
    return kEnglish;
}

}  // namespace vistrel
