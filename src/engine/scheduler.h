#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

#include "engine/engine_ports.h"
#include "engine/rest_outcomes.h"
#include "engine/rest_session.h"
#include "engine/schedule_state.h"
#include "engine/settings.h"
#include "engine/task_execution.h"
#include "engine/timetable.h"

namespace vistrel {

/// Arms Timer1 for the next due entry of both timetables and carries each out at its time; Timer_day rolls the
/// every-day entries over to the new day at midnight. The scheduler takes over both timers' handlers.
///
/// The owner keeps the timetables, the settings and the ports alive as long as the scheduler; starts it with
/// arm_day_timer and then change_run_or_pause; calls rebuild_due_chain after every timetable change while running;
/// routes the system's clock-change notice (WM_TIMECHANGE) to time_changed, its notices of power (WM_POWERBROADCAST)
/// to suspended (PBT_APMSUSPEND) and resumed (PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND); and calls
/// restore_desktop on every way out of the program. Dialogs the engine asks for are deferred (PostShow), so no call
/// into the ports may run a message loop.
///
/// Its promise: every entry runs at most once per occurrence, and an occurrence runs when the clock reaches it while
/// the schedule runs and the computer is awake, or right after the compulsory rest it fell into. What falls due while
/// paused or asleep, or what a clock set forward jumps over, is skipped; a clock set back by a minute or more repeats
/// what falls due again; a step of less than a minute either way (time sync) changes nothing of that.
///
/// A rest held while the user is busy (HoldWhenBusy; busy is the BusyState port's word: presenting, or working or
/// watching full screen):
/// - A rest that falls due while busy waits, and so does its warning: when busy holds at the warning's time (a
///   compulsory rest with CompulsoryPremind), the rest waits from there and no warning breaks into the
///   presentation. A warning already shown when busy begins is taken back, and the rest waits at its time.
/// - When busy ends (the port notices within seconds) the rest is given at once: a compulsory rest with
///   CompulsoryPremind first shows the warning and begins a minute later, so that no compulsory rest ever comes
///   without its warning; any other rest begins at once. Either way it lasts its full length from then on. Busy
///   again when the warned rest is to begin: the warning is taken back and the rest waits again.
/// - While one rest waits (or stands warned), every rest that falls due joins it: one rest, of the longest length.
/// - A waiting rest is dropped at midnight (or a clock set to another day), and a waiting or warned one by a pause,
///   a sleep (the user was away) and the program's end. Tasks are never held.
/// - The port is asked whether the user is busy only when a rest or its warning falls due, and waited on only while
///   a rest waits: nothing is watched otherwise.
///
/// A rest given off its timetable time (asked for with rest_now, or held and given late) covers its span: a
/// timetable rest that falls due within it, its end included, is not given again; tasks still run.
///
/// The record of rests (the RestRecord port) gets one row per rest once its fate is known: a rest that ran is
/// judged at its end (a compulsory rest's last tick, or Timer1 armed for the planned end of one that is not) by the
/// UserInput port's last input, read once; one cut short by a pause or the program's end when it is cut. Rests not
/// given are recorded when that is known: refused in the start-up grace at their time, joined to a held rest (or
/// covered by a rest given off its time) at their time, due while paused at the resume (or the program's end), due
/// while asleep at the wake. A held rest is one row with its first due time: given late, or dropped (paused by a
/// pause, asleep by a sleep, worked through when the user was still busy at midnight or at the program's end).
///
/// A timed pause (pause_for) ends by itself at a moment of the wall clock, through Timer1, which nothing else uses
/// while paused: a clock set back keeps the moment, and an end that a sleep or a clock set forward passed resumes
/// at once. Like any pause it is not stored.
class Scheduler {
public:
    Scheduler(Schedule& schedule, const Settings& settings, const EnginePorts& ports);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Merges both timetables by today's times into the due chain, picks the next entry due from now, arms Timer1.
    void rebuild_due_chain();
    /// Arms Timer1 for next_due: one minute early for a rest further away than that; never below 100 ms.
    void arm_timer();
    /// Timer1's handler.
    void Timer1Timer();
    /// Arms Timer_day for the coming local midnight; tells day_changed first when the day is another than at the
    /// last arming.
    void arm_day_timer();
    /// Timer_day's handler.
    void Timer_dayTimer();

    /// The pause/resume toggle: a pause stops Timer1 and ends a running compulsory rest at once; resuming picks the
    /// next entry due from now, so what fell due while paused is skipped. The program starts by calling it once.
    /// Resuming ends a timed pause too; pausing is open-ended.
    void change_run_or_pause();
    /// A pause that ends by itself at until (a wall-clock moment): pauses when running, and moves the end of a pause
    /// when paused. An end not ahead of now resumes a pause at once and leaves a running schedule as it is.
    void pause_for(TDateTime until);
    /// A rest now, in the rest mode and compulsion set, as long as the next rest of the timetable (5 minutes when
    /// the timetable has none); no warning comes first, since the user asked for it. A rest that waits is given now
    /// instead, with the longer of the two lengths. Nothing happens while paused or during a compulsory rest (the
    /// user resumes first, or is resting already): returns whether a rest was given.
    bool rest_now();
    /// What the tray hint and the status line show; state_changed tells when it changes.
    ScheduleState state() const;
    /// The system clock was changed.
    void time_changed();
    /// The computer is about to sleep. Optional: a timer that fires far later than it was armed for tells the same.
    void suspended();
    /// The computer woke up: what fell due while it slept is skipped, as during a pause, and the timers are armed
    /// anew. A compulsory rest under way counts the time asleep as rest taken; a rest that waited is dropped.
    void resumed();
    /// StartDummyTime was changed: test the computer's uptime again at the next due rest.
    void reset_boot_grace() { boot_grace_ = true; }
    /// Ends a running compulsory rest at once and puts back the task bars, the desktop, the cursor and the tray icon
    /// that it (or its warning) hid; a rest that waits is dropped. For every way the program ends; harmless when
    /// nothing is hidden.
    void restore_desktop();

    bool running() const { return running_; }
    bool rest_in_progress() const { return rest_.in_progress(); }
    /// Whether a rest waits for the user's full-screen work to end, or stands warned after it.
    bool rest_held() const { return held_.has_value(); }
    /// The entry Timer1 is armed for; null when nothing more is due today and during a compulsory rest.
    const TimerEntry* next_due() const { return next_due_; }
    const RestSession& rest_session() const { return rest_; }

private:
    // One occurrence of an entry: when it is due, and the entry by its time and timetable.
    using Occurrence = std::tuple<TDateTime, TDateTime, bool>;

    TDateTime due_of(const TimerEntry& entry) const;
    void build_chain();
    void rebuild_on_today(TDateTime from);
    void select_next_due(TDateTime from);
    // Moves on from a carried-out entry (or the end of a rest) to the next one, or to the new day.
    void go_on();
    bool old_day_done() const;
    void start_new_day();
    void mark_done(const TimerEntry& entry);
    bool done(const TimerEntry& entry) const;
    bool done_at(TDateTime due, const TimerEntry& entry) const;
    // Carries out the due next_due_; true when it began a compulsory rest.
    bool carry_out(TimerEntry& entry);
    void rest_tick();
    void finish_rest();
    bool boot_grace_holds();
    void set_next_due(TimerEntry* entry);
    // Where a rebuild starts so that nothing already due and still owed is lost: now, or the due next_due.
    TDateTime owed_from(TDateTime now) const;
    // When a timer is due: by the tick count, to tell a sleep from a timer merely a little late, and by the wall
    // clock, the moment it was armed for.
    struct TimerDue {
        std::uint32_t tick = 0;
        TDateTime time = 0.0;
    };
    TimerDue due_in(std::uint32_t ms) const;
    // Whether a timer fires so late (or after a suspend notice) that the computer slept meanwhile.
    bool woke_before(const TimerDue& due) const;
    // The computer woke: what fell due before slept_until was slept through.
    void woke(TDateTime slept_until);
    // A timer that tells of a sleep slept through the moment it was armed for, even when it fires within that
    // millisecond or a little before it by the wall clock.
    TDateTime slept_through(const TimerDue& due) const;
    bool woke_just_now() const;
    // How far the wall clock moved apart from the tick count since it was last seen.
    std::int64_t clock_step_ms() const;
    void see_clock();
    // Follows the wall clock's small drift from the tick count.
    void follow_clock();

    // Moves next_due past entry, carried out or held, and skips what was done already.
    void move_past(const TimerEntry& entry);
    // The early tick of a rest with its warning enabled: the warning, or the hold; true when the rest was held.
    bool warn_or_hold(TimerEntry& entry);
    // Takes back a warning shown for next_due, unless it belongs to the rest that was held.
    void withdraw_pre_reminder();
    void hold(const TimerEntry& entry);
    void wait_for_busy_end(const TimerEntry& entry);
    void join(const TimerEntry& entry);
    void busy_ended();
    void begin_held_rest();
    // Drops the rest that waits; outcome is what the record keeps of it.
    void drop_held_rest(RestOutcome outcome);
    void drop_waiting_rest();
    // A rest off its timetable time, from now: compulsory or once, covering its span; due is its timetable time.
    void begin_unscheduled_rest(const TimerEntry& rest, std::optional<TDateTime> due);
    bool covered(TDateTime due) const;
    // The next rest of the timetable that will be given: when and how long.
    std::optional<std::pair<TDateTime, std::uint32_t>> next_rest() const;
    void pause(std::optional<TDateTime> until);
    void resume();
    void arm_pause_end();
    // Resumes when the timed pause has reached its end, else arms Timer1 for it.
    void follow_pause();
    void notify_state();

    // The record of rests.
    void record(const RestRecordRow& row);
    void record_missed(TDateTime due, std::uint32_t minutes, RestOutcome outcome);
    // Records outcome for every rest of the timetable due from from until to that was not carried out.
    void record_passed(TDateTime from, TDateTime to, RestOutcome outcome);
    // The rests due from the start of the pause until to were not given.
    void record_paused_until(TDateTime to);
    std::uint32_t last_input_tick(const GivenRest& rest);
    // A rest began: it is watched to its end. One not compulsory that still ran ends here, as far as it went.
    void watch(const TimerEntry& rest, std::optional<TDateTime> due);
    // The watched rest not compulsory has reached its planned end.
    bool watched_rest_lasted() const;
    void judge_watched_rest();
    void cut_watched_rest();

    Schedule& schedule_;
    const Settings& settings_;
    EnginePorts ports_;
    SchedulerEvents no_events_;
    SchedulerEvents& events_;
    RestSession rest_;
    TaskExecution tasks_;

    bool running_ = false;
    bool boot_grace_ = true;
    bool suspend_noticed_ = false;
    TimerEntry* next_due_ = nullptr;
    TDateTime next_due_time_ = 0.0;  // when next_due_ is due: kept, since an edit may free the entry
    // The day whose every-day entries the due chain holds: a midnight passing during a rest or its catch-up waits
    // until the old day's entries have run.
    std::int64_t base_day_ = 0;
    std::int64_t armed_day_ = 0;  // the day Timer_day was last armed on
    // Where the last choice of next_due started; during a compulsory rest, where the schedule goes on after it.
    TDateTime from_ = 0.0;
    // The occurrences carried out over the last day: a rebuild never picks them again, unless the clock is set back.
    std::set<Occurrence> done_;
    TimerDue timer1_due_;
    TimerDue day_due_;
    std::uint32_t woke_tick_ = 0;
    bool has_woken_ = false;
    // The wall clock and the tick count when last looked at, to measure a change of the clock.
    TDateTime seen_now_ = 0.0;
    std::uint32_t seen_tick_ = 0;

    // A rest that fell due while the user was busy.
    struct HeldRest {
        TimerEntry rest;      // when the first of the rests was due, and the longest length
        bool warned = false;  // busy has ended: the warning is shown and the rest begins at start_tick
        std::uint32_t start_tick = 0;
        TDateTime start_time = 0.0;  // the same moment by the wall clock, to show
    };
    std::optional<HeldRest> held_;
    // The span of the last rest given off its timetable time; none before the first.
    TDateTime covered_from_ = 0.0;
    TDateTime covered_until_ = -1.0;
    std::optional<TDateTime> pause_end_;     // while paused: when a timed pause ends
    std::optional<TDateTime> paused_since_;  // while paused: from when the rests due are not yet recorded
    std::optional<GivenRest> watched_;       // the rest that ran, until its outcome is recorded
    ScheduleState shown_state_;
};

}  // namespace vistrel
