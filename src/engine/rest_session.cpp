/*
 * Carries out rests through the engine's ports, each according to the rest mode in the settings. A
 * compulsory rest hides the tray icon, the cursor and the shell windows, then runs on Timer1 until
 * over() finds that its length has passed on the tick count. end_compulsory_rest puts all of it
 * back. pre_reminded_ records whether a pre-reminder has hidden the tray icon, so that
 * cancel_pre_reminder only undoes a warning that was actually shown.
 */
#include "engine/rest_session.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vistrel {
namespace {

// Timer1's interval during a compulsory rest, in milliseconds; with one tick a second the dialog's
// countdown falls by one second per tick.
constexpr std::uint32_t kRestTick = 1000;

}  // namespace

std::uint32_t rest_minutes(const TimerEntry& entry) {
    // An entry asking for more than kLongestRest minutes is cut to kLongestRest; a shorter one
    // keeps its own length.
    return std::min(entry.break_minutes(), kLongestRest);
}

RestSession::RestSession(const Settings& settings, const EnginePorts& ports, SchedulerEvents& events)
    : settings_(settings), ports_(ports), events_(events) {}

void RestSession::rest_action(RestPhase phase) {
    // Mode 0 shows a countdown dialog, mode 1 switches the monitor off at begin and on at end, and
    // any other mode starts the screen saver at begin when the desktop port reports it active.
    switch (settings_.RestMode) {
        case 0:
            if (phase == RestPhase::begin) {
                ports_.TrayIcon1.Minimize();
                ports_.zqInfo.CloseDialog();
                ports_.zqInfo.SetPostShow(true);
                ports_.zqInfo.MessageDlg(ports_.texts.format(Text::rest_dialog_text, {std::to_string(countdown_)}),
                                         ports_.texts(Text::rest_dialog_caption), MessageService::kPlain);
                // Each begin shows the current number and then counts down, so a 5-minute rest
                // shows 300, then 299, and so on.
                --countdown_;
            } else {
                ports_.zqInfo.CloseDialog();
            }
            break;
        case 1:
            ports_.desktop.set_monitor_power(phase == RestPhase::end);
            break;
        default:
            if (phase == RestPhase::begin && ports_.desktop.screen_saver_active()) {
                ports_.desktop.start_screen_saver();
            }
            break;
    }
}

void RestSession::start_compulsory_rest(const TimerEntry& entry) {
    events_.rest_begin(entry);
    in_progress_ = true;
    pre_reminded_ = false;  // the rest keeps the tray icon hidden from here
    ports_.TrayIcon1.SetVisible(false);
    ports_.desktop.show_cursor(false);
    show_shell_windows(false);
    const std::uint32_t minutes = rest_minutes(entry);
    // end_time_ is only reported back; the length itself is measured from start_tick_. For
    // example, 5 minutes gives length_ms_ 300000 and countdown_ 300.
    end_time_ = add_time(ports_.clock.now(), static_cast<std::uint16_t>(minutes), TimePart::minutes);
    start_tick_ = ports_.clock.tick_count();
    length_ms_ = minutes * 60000u;
    ports_.Timer1.SetInterval(kRestTick);
    countdown_ = static_cast<std::int32_t>(minutes * 60);
    ports_.Timer1.SetEnabled(true);
    rest_action(RestPhase::begin);
}

void RestSession::end_compulsory_rest() {
    if (settings_.CompulsoryPremind) {
        ports_.zqInfo.CloseDialog();
    }
    in_progress_ = false;
    ports_.desktop.show_cursor(true);
    ports_.TrayIcon1.SetVisible(true);
    show_shell_windows(true);
    // The mode's end action runs after everything hidden is shown again and before listeners hear
    // that the rest has ended.
    rest_action(RestPhase::end);
    events_.rest_end();
}

void RestSession::show_shell_windows(bool visible) {
    for (const std::string_view class_name : kHiddenShellWindows) {
        ports_.desktop.show_shell_window(class_name, visible);
    }
}

void RestSession::rest_once(const TimerEntry& entry) {
    events_.rest(entry, settings_.RestMode);
    countdown_ = static_cast<std::int32_t>(rest_minutes(entry) * 60);
    rest_action(RestPhase::begin);
}

void RestSession::show_pre_reminder() {
    events_.pre_reminder();
    ports_.TrayIcon1.Minimize();
    ports_.TrayIcon1.SetVisible(false);
    pre_reminded_ = true;
    ports_.zqInfo.CloseDialog();
    ports_.zqInfo.SetPostShow(true);
    ports_.zqInfo.ShowMessage(ports_.texts(Text::pre_reminder_text));
}

void RestSession::cancel_pre_reminder() {
    if (pre_reminded_) {
        pre_reminded_ = false;
        ports_.TrayIcon1.SetVisible(true);
        ports_.zqInfo.CloseDialog();  // the warning must not stay open for a rest that will not come
    }
}

void RestSession::restore_everything() {
    if (in_progress_) {
        end_compulsory_rest();
    }
    cancel_pre_reminder();
}

bool RestSession::over() const {
    return elapsed_ms() >= length_ms_;
}

std::uint32_t RestSession::minutes_left() const {
    // min caps the elapsed time at the length, so the subtraction cannot wrap once a rest has
    // overrun.
    const std::uint32_t left = length_ms_ - std::min(elapsed_ms(), length_ms_);
    // Rounds up: 60001 ms left gives 2 minutes, 60000 ms gives 1, and 0 ms gives 0.
    return (left + 59999) / 60000;
}

std::uint32_t RestSession::elapsed_ms() const {
    // Unsigned subtraction stays right across the tick count's wrap.
    return ports_.clock.tick_count() - start_tick_;
}

}  // namespace vistrel
