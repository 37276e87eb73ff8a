#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vistrel {
namespace {

constexpr std::int64_t kPreReminderLead = 60000;
constexpr std::int64_t kMinimumInterval = 100;
constexpr std::uint32_t kRestTick = 1000;
// A timer of the user-interface thread is late by milliseconds, or by seconds on a machine under load. One this much
// later than it was armed for means the computer slept meanwhile; one less late is taken as on time, so a midnight
// tick a little late still starts the new day at midnight.
constexpr std::int32_t kWakeLateness = 30000;
// A step of the clock smaller than this is a correction (time sync), not the user setting the clock.
constexpr std::int64_t kClockCorrection = 60000;
// How long carried-out occurrences are remembered: longer than any rest and its catch-up.
constexpr double kDoneKept = 1.0;
// The length of a rest asked for when the timetable has none.
constexpr std::uint32_t kRestNowMinutes = 5;

// A rest that is no entry of the timetable: one held, or one asked for.
TimerEntry unscheduled_rest(TDateTime time, std::uint32_t minutes) {
    TimerEntry rest;
    rest.time = time;
    rest.payload[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(minutes, kLongestRest));
    return rest;
}

// The first entry of the chain after head that wanted accepts, given when it is due; null when there is none.
template <typename DueOf, typename Wanted>
TimerEntry* first_in_chain(const TimerEntry& head, DueOf due_of, Wanted wanted) {
    TimerEntry* entry = head.chain;
    while (entry && !wanted(*entry, due_of(*entry))) {
        entry = entry->chain;
    }
    return entry;
}

}  // namespace

Scheduler::Scheduler(Schedule& schedule, const Settings& settings, const EnginePorts& ports)
    : schedule_(schedule),
      settings_(settings),
      ports_(ports),
      events_(ports.events ? *ports.events : no_events_),
      rest_(settings, ports_, events_),
      tasks_(ports.zqInfo, ports.programs, ports.texts, events_) {
    ports_.Timer1.SetOnTimer([this] { Timer1Timer(); });
    ports_.Timer_day.SetOnTimer([this] { Timer_dayTimer(); });
    base_day_ = day_part(ports_.clock.now());
    armed_day_ = base_day_;
    see_clock();
    shown_state_ = state();
}

Scheduler::~Scheduler() {
    if (held_ && !held_->warned) {
        ports_.busy.stop_waiting();
    }
    ports_.Timer1.SetEnabled(false);
    ports_.Timer_day.SetEnabled(false);
    ports_.Timer1.SetOnTimer({});
    ports_.Timer_day.SetOnTimer({});
}

TDateTime Scheduler::due_of(const TimerEntry& entry) const {
    return day_part(entry.time) != 0 ? entry.time : entry.time + static_cast<double>(base_day_);
}

void Scheduler::build_chain() {
    TimerEntry& head = schedule_.rest_list.sentinel();
    for (TimerEntry* entry = &head; entry; entry = entry->next) {
        entry->chain = entry->next;
    }
    // Every entry before the last insertion point is due before the last task inserted, so a task due no earlier
    // than that one is looked for from there on: the every-day tasks, then the dated ones, take one pass each.
    TimerEntry* last_place = &head;
    TDateTime last_due = 0.0;
    for (TimerEntry& task : schedule_.task_list) {
        const TDateTime due = due_of(task);
        TimerEntry* p = due >= last_due ? last_place : &head;
        // A task goes before every entry due at its time or later, a rest at the same time included.
        while (p->chain && due > due_of(*p->chain)) {
            p = p->chain;
        }
        task.chain = p->chain;
        p->chain = &task;
        last_place = p;
        last_due = due;
    }
}

void Scheduler::set_next_due(TimerEntry* entry) {
    next_due_ = entry;
    next_due_time_ = entry ? due_of(*entry) : 0.0;
}

void Scheduler::select_next_due(TDateTime from) {
    from_ = from;
    set_next_due(first_in_chain(
        schedule_.rest_list.sentinel(), [this](const TimerEntry& entry) { return due_of(entry); },
        [&](const TimerEntry& entry, TDateTime due) { return due >= from && !done(entry); }));
}

void Scheduler::mark_done(const TimerEntry& entry) {
    const TDateTime due = due_of(entry);
    if (std::isnan(due)) {
        return;
    }
    const TDateTime forget_before = ports_.clock.now() - kDoneKept;
    while (!done_.empty() && std::get<0>(*done_.begin()) < forget_before) {
        done_.erase(done_.begin());
    }
    done_.emplace(due, entry.time, entry.is_task());
}

bool Scheduler::done(const TimerEntry& entry) const {
    return done_at(due_of(entry), entry);
}

bool Scheduler::done_at(TDateTime due, const TimerEntry& entry) const {
    return !std::isnan(due) && done_.count({due, entry.time, entry.is_task()}) != 0;
}

TDateTime Scheduler::owed_from(TDateTime now) const {
    return next_due_ ? std::min(now, next_due_time_) : now;
}

void Scheduler::rebuild_due_chain() {
    const TDateTime from = owed_from(ports_.clock.now());
    if (rest_.in_progress() || old_day_done()) {
        rebuild_on_today(from);
        return;
    }
    // The old day's entries still being caught up after a midnight stay on their day.
    build_chain();
    withdraw_pre_reminder();
    select_next_due(from);
    go_on();
}

void Scheduler::rebuild_on_today(TDateTime from) {
    if (rest_.in_progress()) {
        // The rest goes on ticking to its end on the day it began; where to go on is decided then.
        build_chain();
        return;
    }
    const std::int64_t today = day_part(ports_.clock.now());
    if (today != base_day_) {
        drop_waiting_rest();
    }
    base_day_ = today;
    build_chain();
    withdraw_pre_reminder();
    select_next_due(from);
    arm_timer();
}

bool Scheduler::old_day_done() const {
    return !next_due_ || next_due_time_ >= static_cast<double>(day_part(ports_.clock.now()));
}

void Scheduler::start_new_day() {
    rebuild_on_today(std::max(static_cast<double>(day_part(ports_.clock.now())), from_));
}

void Scheduler::go_on() {
    // A midnight that passed meanwhile is taken once the old day's entries due so far have run.
    if (day_part(ports_.clock.now()) != base_day_ && old_day_done()) {
        start_new_day();
    } else {
        arm_timer();
    }
}

void Scheduler::arm_timer() {
    ports_.Timer1.SetEnabled(false);
    if (!running_) {
        arm_pause_end();
        notify_state();
        return;
    }
    std::optional<std::int64_t> interval;
    std::int32_t tag = 0;  // only the early arming for a rest may be followed by a pre-reminder
    if (next_due_) {
        interval = ms_until(next_due_time_, ports_.clock.now());
        if (!next_due_->is_task() && *interval > kPreReminderLead) {
            *interval -= kPreReminderLead;
            tag = 1;
        }
    }
    if (held_ && held_->warned) {
        const auto to_start = static_cast<std::int32_t>(held_->start_tick - ports_.clock.tick_count());
        if (!interval || to_start <= *interval) {
            interval = to_start;
            tag = 0;
        }
    }
    if (watched_ && !watched_->compulsory) {
        // Its outcome is read at its planned end.
        const auto to_end =
            static_cast<std::int32_t>(watched_->start_tick + watched_->length_ms() - ports_.clock.tick_count());
        if (!interval || to_end < *interval) {
            interval = to_end;
            tag = 0;
        }
    }
    if (interval) {
        const auto armed = static_cast<std::uint32_t>(std::max(*interval, kMinimumInterval));
        ports_.Timer1.SetTag(tag);
        ports_.Timer1.SetInterval(armed);
        ports_.Timer1.SetEnabled(true);
        timer1_due_ = due_in(armed);
        events_.armed(armed, tag);
    }
    notify_state();
}

void Scheduler::arm_pause_end() {
    if (!pause_end_) {
        return;  // open-ended: Timer1 stays off
    }
    // A pause of more than a day is re-armed daily, as entries are.
    const auto armed =
        static_cast<std::uint32_t>(std::max(ms_until(*pause_end_, ports_.clock.now()), kMinimumInterval));
    ports_.Timer1.SetTag(0);
    ports_.Timer1.SetInterval(armed);
    ports_.Timer1.SetEnabled(true);
    timer1_due_ = due_in(armed);
}

bool Scheduler::boot_grace_holds() {
    if (boot_grace_) {
        boot_grace_ = std::int64_t{ports_.clock.tick_count() / 60000} < settings_.StartDummyTime;
    }
    return boot_grace_;
}

bool Scheduler::carry_out(TimerEntry& entry) {
    mark_done(entry);
    if (entry.is_task()) {
        if (entry.is_program()) {
            tasks_.run_program(entry);
        } else {
            tasks_.run_reminder(entry);
        }
        return false;
    }
    if (boot_grace_holds()) {
        rest_.cancel_pre_reminder();
        events_.rest_skipped(entry);
        record_missed(due_of(entry), rest_minutes(entry), RestOutcome::grace);
        return false;
    }
    if (covered(due_of(entry))) {
        events_.rest_covered(entry);
        record_missed(due_of(entry), rest_minutes(entry), RestOutcome::joined);
        return false;
    }
    if (held_) {
        join(entry);
        return false;
    }
    if (settings_.HoldWhenBusy && ports_.busy.busy()) {
        hold(entry);
        return false;
    }
    if (settings_.CompulsoryRest) {
        from_ = due_of(entry);
        set_next_due(nullptr);  // the rest remembers its time, not its entry, which an edit may free
        rest_.start_compulsory_rest(entry);
        watch(entry, due_of(entry));
        timer1_due_ = due_in(kRestTick);
        notify_state();
        return true;
    }
    // Before the rest's own dialog, which must stay.
    rest_.cancel_pre_reminder();
    rest_.rest_once(entry);
    watch(entry, due_of(entry));
    return false;
}

void Scheduler::move_past(const TimerEntry& entry) {
    // Past what a midnight rebuild found done already, such as a dated entry the old day's chain ran.
    TimerEntry* next = entry.chain;
    while (next && done(*next)) {
        next = next->chain;
    }
    set_next_due(next);
    go_on();
}

bool Scheduler::warn_or_hold(TimerEntry& entry) {
    // A rest that will join the held one, or that a rest given off the timetable covers, gets no warning.
    if (held_ || covered(due_of(entry))) {
        return false;
    }
    if (settings_.HoldWhenBusy && ports_.busy.busy()) {
        mark_done(entry);
        hold(entry);
        return true;
    }
    rest_.show_pre_reminder();
    return false;
}

void Scheduler::withdraw_pre_reminder() {
    if (!held_ || !held_->warned) {
        rest_.cancel_pre_reminder();
    }
}

void Scheduler::hold(const TimerEntry& entry) {
    held_ = HeldRest{unscheduled_rest(due_of(entry), rest_minutes(entry))};
    wait_for_busy_end(entry);
}

void Scheduler::wait_for_busy_end(const TimerEntry& entry) {
    rest_.cancel_pre_reminder();  // shown before the user went full screen: the rest will be warned of again
    events_.rest_held(entry);
    ports_.busy.wait_until_not_busy([this] { busy_ended(); });
    notify_state();
}

void Scheduler::join(const TimerEntry& entry) {
    TimerEntry& rest = held_->rest;
    rest.payload[0] = static_cast<std::uint8_t>(std::max(rest_minutes(rest), rest_minutes(entry)));
    events_.rest_joined(entry);
    record_missed(due_of(entry), rest_minutes(entry), RestOutcome::joined);
    notify_state();
}

void Scheduler::busy_ended() {
    if (!held_ || held_->warned) {
        return;
    }
    events_.held_rest_given(held_->rest);
    if (!settings_.CompulsoryRest || !settings_.CompulsoryPremind) {
        begin_held_rest();
        return;
    }
    held_->warned = true;
    held_->start_tick = ports_.clock.tick_count() + static_cast<std::uint32_t>(kPreReminderLead);
    held_->start_time = add_time(ports_.clock.now(), 1, TimePart::minutes);
    rest_.show_pre_reminder();
    arm_timer();
}

void Scheduler::begin_held_rest() {
    if (held_->warned && settings_.HoldWhenBusy && ports_.busy.busy()) {
        // Busy again within the warning's minute: the rest waits again, as one warned of at its time does.
        held_->warned = false;
        wait_for_busy_end(held_->rest);
        arm_timer();
        return;
    }
    const TimerEntry rest = held_->rest;
    held_.reset();
    begin_unscheduled_rest(rest, rest.time);
}

void Scheduler::drop_held_rest(RestOutcome outcome) {
    if (!held_) {
        return;
    }
    if (held_->warned) {
        rest_.cancel_pre_reminder();
    } else {
        ports_.busy.stop_waiting();
    }
    const TimerEntry rest = held_->rest;
    held_.reset();
    events_.held_rest_dropped(rest);
    record_missed(rest.time, rest_minutes(rest), outcome);
    notify_state();
}

void Scheduler::drop_waiting_rest() {
    // One already warned of is about to begin: the user was told so. One still waiting at midnight was worked
    // through.
    if (held_ && !held_->warned) {
        drop_held_rest(RestOutcome::worked);
    }
}

void Scheduler::begin_unscheduled_rest(const TimerEntry& rest, std::optional<TDateTime> due) {
    const TDateTime now = ports_.clock.now();
    // A rest owed already but not yet given (a moment late behind a task) is taken by this one too.
    covered_from_ = owed_from(now);
    covered_until_ = add_time(now, static_cast<std::uint16_t>(rest_minutes(rest)), TimePart::minutes);
    if (settings_.CompulsoryRest) {
        ports_.Timer1.SetEnabled(false);
        // What is due from now, or owed already, follows the rest.
        from_ = owed_from(now);
        set_next_due(nullptr);
        rest_.start_compulsory_rest(rest);
        watch(rest, due);
        timer1_due_ = due_in(kRestTick);
        notify_state();
        return;
    }
    rest_.cancel_pre_reminder();
    rest_.rest_once(rest);
    watch(rest, due);
    arm_timer();
}

bool Scheduler::covered(TDateTime due) const {
    // Both ends belong to the span; half a millisecond of slack keeps them there whatever rounding made the times.
    constexpr double kSlack = 0.5 / kMsPerDay;
    return due >= covered_from_ - kSlack && due <= covered_until_ + kSlack;
}

void Scheduler::rest_tick() {
    timer1_due_ = due_in(kRestTick);
    if (!rest_.over()) {
        rest_.rest_action(RestPhase::begin);
        notify_state();  // the minutes left count down
        return;
    }
    judge_watched_rest();
    finish_rest();
}

void Scheduler::finish_rest() {
    rest_.end_compulsory_rest();
    // What fell due during the rest follows now, whatever rebuilt the chain meanwhile.
    select_next_due(from_);
    go_on();
}

void Scheduler::Timer1Timer() {
    if (woke_before(timer1_due_)) {
        woke(slept_through(timer1_due_));
        return;
    }
    follow_clock();
    if (rest_.in_progress()) {
        rest_tick();
        return;
    }
    ports_.Timer1.SetEnabled(false);
    if (!running_) {
        follow_pause();
        return;
    }
    if (watched_rest_lasted()) {
        judge_watched_rest();
    }
    if (held_ && held_->warned && static_cast<std::int32_t>(ports_.clock.tick_count() - held_->start_tick) >= 0) {
        begin_held_rest();
        return;
    }
    if (!next_due_) {
        arm_timer();
        return;
    }
    const std::int64_t left = ms_until(next_due_time_, ports_.clock.now());
    if (left <= 0) {
        TimerEntry& entry = *next_due_;
        if (!carry_out(entry)) {
            move_past(entry);
        }
        return;
    }
    if (!boot_grace_holds() && settings_.CompulsoryRest && settings_.CompulsoryPremind && left <= kPreReminderLead &&
        ports_.Timer1.Tag() == 1 && warn_or_hold(*next_due_)) {
        move_past(*next_due_);
        return;
    }
    arm_timer();
}

void Scheduler::arm_day_timer() {
    ports_.Timer_day.SetEnabled(false);
    const TDateTime now = ports_.clock.now();
    if (day_part(now) != armed_day_) {
        armed_day_ = day_part(now);
        events_.day_changed();
    }
    const std::int64_t midnight = day_part(now) + 1;
    ports_.Timer_day.SetTag(static_cast<std::int32_t>(midnight));
    // Never 0, which would stop the timer for good.
    const std::int64_t interval = std::llround((static_cast<double>(midnight) - now) * kMsPerDay);
    const auto armed = static_cast<std::uint32_t>(std::max<std::int64_t>(interval, 1));
    ports_.Timer_day.SetInterval(armed);
    ports_.Timer_day.SetEnabled(true);
    day_due_ = due_in(armed);
}

void Scheduler::Timer_dayTimer() {
    if (woke_before(day_due_)) {
        woke(slept_through(day_due_));
        return;
    }
    follow_clock();
    if (running_ && !rest_.in_progress() && day_part(ports_.clock.now()) != base_day_ && old_day_done()) {
        start_new_day();
    }
    arm_day_timer();
}

void Scheduler::change_run_or_pause() {
    if (running_) {
        pause(std::nullopt);
    } else {
        resume();
    }
}

void Scheduler::pause(std::optional<TDateTime> until) {
    running_ = false;
    pause_end_ = until;
    paused_since_ = ports_.clock.now();
    drop_held_rest(RestOutcome::paused);
    cut_watched_rest();
    rest_.restore_everything();
    set_next_due(nullptr);  // the timetables may change while paused without a rebuild
    arm_timer();            // off, or for the pause's end
}

void Scheduler::resume() {
    record_paused_until(ports_.clock.now());
    paused_since_.reset();
    running_ = true;
    pause_end_.reset();
    rebuild_on_today(ports_.clock.now());
}

void Scheduler::pause_for(TDateTime until) {
    if (until <= ports_.clock.now()) {
        if (!running_) {
            resume();
        }
    } else if (running_) {
        pause(until);
    } else {
        pause_end_ = until;
        arm_timer();
    }
}

void Scheduler::follow_pause() {
    if (pause_end_ && ports_.clock.now() >= *pause_end_) {
        events_.pause_ended();
        resume();
    } else {
        arm_timer();
    }
}

bool Scheduler::rest_now() {
    if (!running_ || rest_.in_progress()) {
        return false;
    }
    const auto next = next_rest();
    std::uint32_t minutes = next ? next->second : kRestNowMinutes;
    std::optional<TDateTime> due;  // none, unless it gives the rest that waits
    if (held_) {
        // The user is not busy now, whatever the port has noticed so far.
        minutes = std::max(minutes, rest_minutes(held_->rest));
        const TimerEntry held = held_->rest;
        const bool given = held_->warned;
        due = held.time;
        held_.reset();
        if (!given) {
            ports_.busy.stop_waiting();
            events_.held_rest_given(held);
        }
    }
    const TimerEntry rest = unscheduled_rest(ports_.clock.now(), minutes);
    events_.rest_on_demand(rest);
    begin_unscheduled_rest(rest, due);
    return true;
}

std::optional<std::pair<TDateTime, std::uint32_t>> Scheduler::next_rest() const {
    for (const TimerEntry* entry = next_due_; entry; entry = entry->chain) {
        if (!entry->is_task() && !done(*entry) && !covered(due_of(*entry))) {
            return std::pair{due_of(*entry), rest_minutes(*entry)};
        }
    }
    // Nothing more today: the first rest of tomorrow.
    for (const TimerEntry& entry : schedule_.rest_list) {
        if (day_part(entry.time) == 0) {
            return std::pair{entry.time + static_cast<double>(base_day_ + 1), rest_minutes(entry)};
        }
    }
    return std::nullopt;
}

ScheduleState Scheduler::state() const {
    using Kind = ScheduleState::Kind;
    if (!running_) {
        return pause_end_ ? ScheduleState{Kind::paused_until, *pause_end_} : ScheduleState{Kind::paused};
    }
    if (rest_.in_progress()) {
        return {Kind::resting, 0.0, rest_.minutes_left()};
    }
    if (held_) {
        const std::uint32_t minutes = rest_minutes(held_->rest);
        return held_->warned ? ScheduleState{Kind::next_rest, held_->start_time, minutes}
                             : ScheduleState{Kind::rest_held, held_->rest.time, minutes};
    }
    if (const auto next = next_rest()) {
        return {Kind::next_rest, next->first, next->second};
    }
    return {Kind::nothing_due};
}

void Scheduler::notify_state() {
    const ScheduleState now_shown = state();
    if (now_shown != shown_state_) {
        shown_state_ = now_shown;
        events_.state_changed(now_shown);
    }
}

std::int64_t Scheduler::clock_step_ms() const {
    const std::int64_t wall = std::llround((ports_.clock.now() - seen_now_) * kMsPerDay);
    return wall - std::int64_t{ports_.clock.tick_count() - seen_tick_};
}

void Scheduler::see_clock() {
    seen_now_ = ports_.clock.now();
    seen_tick_ = ports_.clock.tick_count();
}

void Scheduler::follow_clock() {
    // A step this large is left for the clock-change notice, which may come after this timer, to measure.
    if (std::abs(clock_step_ms()) < kClockCorrection) {
        see_clock();
    }
}

void Scheduler::time_changed() {
    const std::int64_t step = clock_step_ms();
    see_clock();
    const TDateTime now = ports_.clock.now();
    arm_day_timer();
    if (step <= -kClockCorrection) {
        done_.clear();  // set back on purpose: what was done falls due again
        covered_until_ = -1.0;
    }
    const bool correction = std::abs(step) < kClockCorrection;
    if (!running_ && !correction) {
        // The rests of the pause so far by the clock as it read, then from its new time on.
        record_paused_until(now - static_cast<double>(step) / kMsPerDay);
        paused_since_ = now;
    }
    if (rest_.in_progress()) {
        // After the rest the schedule goes on from the clock's new time, as it would have without the rest.
        if (!correction) {
            from_ = now;
        }
        build_chain();
        return;
    }
    if (!running_) {
        follow_pause();
        return;
    }
    if (!correction) {
        rebuild_on_today(now);
        return;
    }
    // A correction moves nothing: what it stepped over forward still runs, what was done stays done, and a midnight
    // it stepped over is taken as any midnight is.
    const TDateTime before_step = now - static_cast<double>(std::max<std::int64_t>(step, 0)) / kMsPerDay;
    build_chain();
    select_next_due(owed_from(before_step));
    go_on();
}

Scheduler::TimerDue Scheduler::due_in(std::uint32_t ms) const {
    return {ports_.clock.tick_count() + ms, ports_.clock.now() + static_cast<double>(ms) / kMsPerDay};
}

bool Scheduler::woke_before(const TimerDue& due) const {
    return suspend_noticed_ || static_cast<std::int32_t>(ports_.clock.tick_count() - due.tick) > kWakeLateness;
}

TDateTime Scheduler::slept_through(const TimerDue& due) const {
    return std::max(ports_.clock.now(), add_time(due.time, 1, TimePart::milliseconds));
}

bool Scheduler::woke_just_now() const {
    return has_woken_ && ports_.clock.tick_count() - woke_tick_ <= static_cast<std::uint32_t>(kWakeLateness);
}

void Scheduler::suspended() {
    suspend_noticed_ = true;
    // The key that wakes the computer will hide what the user did before it slept.
    if (watched_ && input_within(*watched_, last_input_tick(*watched_))) {
        watched_->input_seen = true;
    }
}

void Scheduler::resumed() {
    // A timer that fired late may have told of this wake already.
    if (suspend_noticed_ || !woke_just_now()) {
        woke(ports_.clock.now());
    }
}

void Scheduler::woke(TDateTime slept_until) {
    suspend_noticed_ = false;
    has_woken_ = true;
    woke_tick_ = ports_.clock.tick_count();
    see_clock();  // whether or not the tick count went on while asleep
    arm_day_timer();
    drop_held_rest(RestOutcome::asleep);  // the user was away from the screen: that was the rest
    if (running_) {
        // What was to come from where the schedule stood was skipped.
        record_passed(from_, slept_until, RestOutcome::asleep);
    }
    if (watched_rest_lasted()) {
        judge_watched_rest();
    }
    if (rest_.in_progress()) {
        // The time asleep counts as rest taken; what fell due meanwhile is not run afterwards.
        from_ = std::max(from_, slept_until);
        ports_.Timer1.SetEnabled(false);
        ports_.Timer1.SetInterval(kRestTick);
        ports_.Timer1.SetEnabled(true);
        rest_tick();
        return;
    }
    if (running_) {
        rebuild_on_today(slept_until);
    } else {
        follow_pause();
    }
}

void Scheduler::restore_desktop() {
    // A warned one would otherwise begin after its warning was taken away; one still waiting was worked through.
    drop_held_rest(RestOutcome::worked);
    cut_watched_rest();
    if (rest_.in_progress()) {
        finish_rest();
    }
    rest_.cancel_pre_reminder();
    if (!running_) {
        record_paused_until(ports_.clock.now());
    }
}

void Scheduler::record(const RestRecordRow& row) {
    if (ports_.record) {
        ports_.record->record(row);
    }
}

void Scheduler::record_missed(TDateTime due, std::uint32_t minutes, RestOutcome outcome) {
    record(missed_row(due, minutes, settings_, outcome));
}

void Scheduler::record_passed(TDateTime from, TDateTime to, RestOutcome outcome) {
    if (!ports_.record) {
        return;
    }
    for (const RestOccurrence& passed : rests_due_between(schedule_.rest_list, from, to)) {
        if (!done_at(passed.due, *passed.entry)) {
            record_missed(passed.due, rest_minutes(*passed.entry), outcome);
        }
    }
}

void Scheduler::record_paused_until(TDateTime to) {
    if (paused_since_) {
        record_passed(*paused_since_, to, RestOutcome::paused);
        paused_since_ = std::max(*paused_since_, to);  // nothing is recorded twice
    }
}

std::uint32_t Scheduler::last_input_tick(const GivenRest& rest) {
    // Without the port nobody is seen: the last input is the rest's own start.
    return ports_.user_input ? ports_.user_input->last_input_tick() : rest.start_tick;
}

void Scheduler::watch(const TimerEntry& rest, std::optional<TDateTime> due) {
    if (!ports_.record) {
        return;  // nothing to judge it for: no timer is armed for its end
    }
    if (watched_) {
        // A rest not compulsory that another rest takes over from went as far as now.
        record(given_row(*watched_, ports_.clock.now(), outcome_at_end(*watched_, last_input_tick(*watched_))));
    }
    watched_ = GivenRest{due,
                         ports_.clock.now(),
                         ports_.clock.tick_count(),
                         rest_minutes(rest),
                         recorded_mode(settings_.RestMode),
                         settings_.CompulsoryRest};
    if (watched_->compulsory && ports_.record) {
        ports_.record->rest_under_way(given_row(*watched_, std::nullopt, RestOutcome::ended));
    }
}

bool Scheduler::watched_rest_lasted() const {
    return watched_ && !watched_->compulsory && rest_lasted(*watched_, ports_.clock.tick_count());
}

void Scheduler::judge_watched_rest() {
    if (!watched_) {
        return;
    }
    // A compulsory rest ends now, at its last tick; one that is not ended when planned, whenever it is judged.
    const TDateTime end =
        watched_->compulsory
            ? ports_.clock.now()
            : add_time(watched_->start, static_cast<std::uint16_t>(watched_->minutes), TimePart::minutes);
    record(given_row(*watched_, end, outcome_at_end(*watched_, last_input_tick(*watched_))));
    watched_.reset();
}

void Scheduler::cut_watched_rest() {
    if (watched_) {
        record(given_row(*watched_, ports_.clock.now(), outcome_when_cut(*watched_, last_input_tick(*watched_))));
        watched_.reset();
    }
}

}  // namespace vistrel
