// What the tray hint and the status line show, and when the scheduler says it changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::clock_text;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// The fixed test day; clock times are added to it, and each whole number added, as in kDay + 1,
// moves to the following day.
const TDateTime kDay = date_time(2024, 5, 18);

// "hh:mm:ss" of a time, "d+N hh:mm:ss" on a later day than kDay.
std::string time_text(TDateTime t) {
    // Counts days from kDay in whole days of milliseconds, so time_to_ms and day_part must count
    // from the same origin. For kDay + 1 + 10:00 this gives day 1 and 36000 seconds into the day,
    // so the text is "d+1 10:00:00".
    const std::int64_t ms = time_to_ms(t);
    const std::int64_t day = ms / 86400000 - day_part(kDay);
    const std::int64_t of_day = ms % 86400000 / 1000;
    // "hh:mm:ss" needs nine characters with the terminator; snprintf cuts off anything beyond the
    // sixteen.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(of_day / 3600),
                  static_cast<int>(of_day / 60 % 60), static_cast<int>(of_day % 60));
    return day == 0 ? std::string(text) : "d+" + std::to_string(day) + " " + text;
}

// Renders a state as the short text the expectations compare. A time appears only for the kinds
// that carry one, and the minutes only for a coming, held or current rest.
std::string state_text(const ScheduleState& state) {
    using Kind = ScheduleState::Kind;
    switch (state.kind) {
        case Kind::next_rest:
            return "next " + time_text(state.time) + " " + std::to_string(state.minutes);
        case Kind::paused:
            return "paused";
        case Kind::paused_until:
            return "paused until " + time_text(state.time);
        case Kind::rest_held:
            return "held " + time_text(state.time) + " " + std::to_string(state.minutes);
        case Kind::resting:
            return "resting " + std::to_string(state.minutes);
        case Kind::nothing_due:
            return "nothing";
    }
    // Reached only for a kind value outside the listed ones, so such a value shows up as a
    // mismatch.
    return "?";
}

// Each change of the state, as "clock time: state".
class StateLog final : public SchedulerEvents {
public:
    // clock_ starts null and state_changed dereferences it unchecked, so attach has to come before
    // the scheduler reports its first change.
    void attach(const VirtualClock& clock) { clock_ = &clock; }
    void state_changed(const ScheduleState& state) override {
        // clock_text is given kDay's day number, so changes on later days carry the "d+N " prefix
        // seen in the expectations.
        lines.push_back(clock_text(*clock_, day_part(kDay)) + ": " + state_text(state));
    }
    // Hands back the lines collected so far and leaves the list empty, so each step sees only the
    // changes it caused.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    const VirtualClock* clock_ = nullptr;
};

struct StateRig {
    // log is declared before rig, so it is built first and its address is valid when the rig takes
    // it. The clock exists only once rig is built, which is why attach is in the body.
    explicit StateRig(TDateTime start) : rig(kDay + start, 86400000u, &log) { log.attach(rig.clock); }

    // Reads the state directly rather than from the log, so a state that changed without a notice,
    // or a notice without a change, shows as a mismatch.
    std::string shown() const { return state_text(rig.scheduler.state()); }

    StateLog log;
    EngineRig rig;
};

// All steps share one rig and run in order, each picking up where the last left off. A step's
// changes must be exactly the notices sent while it acted.
TEST(SchedulerState, ChangesOnlyWithWhatTheScheduleDoes) {
    struct Step {
        const char* name;
        std::function<void(EngineRig&)> act;
        std::vector<std::string> changes;
        std::string shown;
    };
    const Step steps[] = {
        {"started: the next rest",
         [](EngineRig& rig) { rig.start(); },
         {"09:30:00.000: next 10:00:00 3"},
         "next 10:00:00 3"},
        {"the warning and the armings change nothing",
         [](EngineRig& rig) { rig.run_to(clock_time(9, 59, 59)); },
         {},
         "next 10:00:00 3"},
        {"a compulsory rest counts its minutes down",
         [](EngineRig& rig) { rig.run_to(clock_time(10, 2, 59)); },
         {"10:00:00.000: resting 3", "10:01:00.000: resting 2", "10:02:00.000: resting 1"},
         "resting 1"},
        {"its end: the next rest",
         [](EngineRig& rig) { rig.run_to(clock_time(10, 30)); },
         {"10:03:00.000: next 11:00:00 5"},
         "next 11:00:00 5"},
        {"paused", [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); }, {"10:30:00.000: paused"}, "paused"},
        {"given an end",
         [](EngineRig& rig) {
             // Runs to 10:40 first, so the new end is logged at that time and not at the 10:30
             // pause.
             rig.run_to(clock_time(10, 40));
             // Already paused: giving an end turns plain "paused" into "paused until" with a
             // single notice.
             rig.scheduler.pause_for(kDay + clock_time(11, 30));
         },
         {"10:40:00.000: paused until 11:30:00"},
         "paused until 11:30:00"},
        {"resumed at its end, past the day's last rest: tomorrow's first",
         [](EngineRig& rig) { rig.run_to(clock_time(11, 30)); },
         {"11:30:00.000: next d+1 10:00:00 3"},
         "next d+1 10:00:00 3"},
        {"midnight changes nothing shown",
         [](EngineRig& rig) { rig.clock.run_until(kDay + 1 + clock_time(9, 58)); },
         {},
         "next d+1 10:00:00 3"},
        {"held while busy",
         [](EngineRig& rig) {
             // The busy span covers the next day's 10:00 rest. With the warning on, the rest is
             // held at 09:59, the minute before it.
             rig.busy.add_span(kDay + 1 + clock_time(9, 58), kDay + 1 + clock_time(10, 10));
             // Stops at 10:05, inside the span, so the rest is still held.
             rig.clock.run_until(kDay + 1 + clock_time(10, 5));
         },
         {"d+1 09:59:00.000: held d+1 10:00:00 3"},
         "held d+1 10:00:00 3"},
        {"busy ends: the warning, and the rest a minute later",
         [](EngineRig& rig) { rig.clock.run_until(kDay + 1 + clock_time(10, 10, 30)); },
         {"d+1 10:10:00.000: next d+1 10:11:00 3"},
         "next d+1 10:11:00 3"},
        {"the rest",
         [](EngineRig& rig) { rig.clock.run_until(kDay + 1 + clock_time(10, 11)); },
         {"d+1 10:11:00.000: resting 3"},
         "resting 3"},
        {"a pause during the rest",
         [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); },
         {"d+1 10:11:00.000: paused"},
         "paused"},
        {"the timetable emptied, resumed: nothing due",
         [](EngineRig& rig) {
             // With the rest list emptied and no tasks added, nothing is due once resumed.
             clear_list(rig.schedule.rest_list);
             rig.scheduler.change_run_or_pause();
         },
         {"d+1 10:11:00.000: nothing"},
         "nothing"},
        {"a rest asked for",
         [](EngineRig& rig) { rig.scheduler.rest_now(); },
         {"d+1 10:11:00.000: resting 5"},
         "resting 5"},
        {"paused for a time during it: told once",
         [](EngineRig& rig) { rig.scheduler.pause_for(kDay + 1 + clock_time(12, 0)); },
         {"d+1 10:11:00.000: paused until d+1 12:00:00"},
         "paused until d+1 12:00:00"},
    };
    StateRig state_rig(clock_time(9, 30));
    EngineRig& rig = state_rig.rig;
    // The warning makes the scheduler tick a minute before each rest; the second step shows that
    // this tick changes no state.
    rig.settings.CompulsoryPremind = true;
    rig.rest(clock_time(10, 0), 3);
    rig.rest(clock_time(11, 0), 5);
    // The scheduler reports paused until start() is called.
    EXPECT_EQ(state_rig.shown(), "paused") << "before the program starts the schedule";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(rig);
        // take() empties the log, so a step with no expected changes fails if anything was logged
        // during it.
        EXPECT_EQ(state_rig.log.take(), step.changes);
        EXPECT_EQ(state_rig.shown(), step.shown);
    }
}

// Each case has its own rig started at 09:58 with the same two rests, and only the state left
// after its action is checked.
TEST(SchedulerState, NextRestSkipsWhatWillNotBeGiven) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> act;
        std::string shown;
    };
    const Case cases[] = {
        {"a task before the rest", [](EngineRig& rig) { rig.reminder(clock_time(9, 45), "tea"); }, "next 10:00:00 3"},
        {"a rest covered by one given off its time",
         [](EngineRig& rig) {
             rig.settings.CompulsoryRest = false;
             rig.scheduler.rest_now();  // 09:58 to 10:01, over the rest at 10:00
         },
         "next 11:00:00 5"},
        {"the day's rests done: tomorrow's first", [](EngineRig& rig) { rig.run_to(clock_time(12, 0)); },
         "next d+1 10:00:00 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateRig state_rig(clock_time(9, 58));
        EngineRig& rig = state_rig.rig;
        rig.rest(clock_time(10, 0), 3);
        rig.rest(clock_time(11, 0), 5);
        rig.start();
        c.act(rig);
        // Rebuilds the due chain so that state() reflects what the action changed, such as an
        // added task, before it is read.
        rig.scheduler.rebuild_due_chain();
        EXPECT_EQ(state_rig.shown(), c.shown);
    }
}

}  // namespace
}  // namespace vistrel
