#pragma once

#include <cstdint>
#include <string_view>

#include "engine/schedule_state.h"
#include "engine/timetable.h"

namespace vistrel {

/// What the scheduler does, as it does it: for the preview of a timetable and for checks. Texts are UTF-8.
class SchedulerEvents {
public:
    virtual ~SchedulerEvents() = default;

    /// Timer1 was armed for the next entry.
    virtual void armed(std::uint32_t /*interval*/, std::int32_t /*tag*/) {}
    virtual void pre_reminder() {}
    /// A compulsory rest for entry began.
    virtual void rest_begin(const TimerEntry& /*entry*/) {}
    virtual void rest_end() {}
    /// A rest that is not compulsory carried out the action of mode.
    virtual void rest(const TimerEntry& /*entry*/, std::int32_t /*mode*/) {}
    /// A due rest was refused because the computer started too recently.
    virtual void rest_skipped(const TimerEntry& /*entry*/) {}
    /// A rest (or the warning before it) fell due while the user presented or worked full screen: it waits.
    virtual void rest_held(const TimerEntry& /*entry*/) {}
    /// A rest fell due while another waited and joined it: one rest, of the longer length.
    virtual void rest_joined(const TimerEntry& /*entry*/) {}
    /// The waiting rest (its first due time, the longest length) is given now: its warning or its own events follow.
    virtual void held_rest_given(const TimerEntry& /*rest*/) {}
    /// The waiting rest will not be given: a midnight, a pause, a sleep or the program's end came first.
    virtual void held_rest_dropped(const TimerEntry& /*rest*/) {}
    /// The user asked for a rest now; its own events follow.
    virtual void rest_on_demand(const TimerEntry& /*rest*/) {}
    /// A rest fell due within a rest given off its timetable time (asked for, or held and given late): it is not
    /// given again.
    virtual void rest_covered(const TimerEntry& /*entry*/) {}
    /// A timed pause reached its end: the schedule runs again.
    virtual void pause_ended() {}
    /// The clock reads another day than when Timer_day was last armed: a midnight passed, or the clock was set to
    /// another day, or the computer woke on another day.
    virtual void day_changed() {}
    /// What the tray hint and the status line show changed.
    virtual void state_changed(const ScheduleState& /*state*/) {}
    virtual void reminder(const TimerEntry& /*entry*/) {}
    virtual void program(const TimerEntry& /*entry*/, int /*show_command*/, std::string_view /*command_line*/) {}
    /// No file is at the path of a due program task: its program was not started.
    virtual void program_missing(const TimerEntry& /*entry*/, std::string_view /*path*/) {}
    /// The path of a due program task is not a program's full path: nothing was started.
    virtual void program_refused(const TimerEntry& /*entry*/, std::string_view /*path*/) {}
};

}  // namespace vistrel
