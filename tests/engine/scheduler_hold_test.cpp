// Rests held while the user presents or works full screen, on the virtual clock with busy spans.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::CallLog;
using testing_fakes::carried_out;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// The rig adds the cases' times of day to kDay. A time written as 1 + clock_time(...) falls on the
// next day, which the expected events show as "d+1".
const TDateTime kDay = date_time(2024, 5, 18);

// Runs the rig to the time of day t, then does what.
std::function<void(EngineRig&)> at(TDateTime t, std::function<void(EngineRig&)> what) {
    // Both t and the action are captured by value, so each act built here runs at its own time
    // even when several sit in one case's list.
    return [t, what = std::move(what)](EngineRig& rig) {
        rig.run_to(t);
        what(rig);
    };
}

// Each case follows the same steps. It sets a timetable and busy spans, starts the rig, runs its
// acts, then runs the clock to until. It then compares the events carried out, in order, with the
// expected lines, such as "10:00:00.000 held 5".
TEST(SchedulerHold, ARestDueWhileTheUserIsBusyWaitsForTheEnd) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setup;
        // The acts must be listed in order of their times, because each one runs the rig to its
        // own time before acting.
        std::vector<std::function<void(EngineRig&)>> acts;  // in order, before the clock runs to the end
        TDateTime until;
        std::vector<std::string> events;
    };
    // With CompulsoryPremind set, a compulsory rest is warned of a minute before it. The cases
    // that use premind therefore expect the hold at 09:59, the warning's time, rather than at
    // 10:00.
    const auto premind = [](EngineRig& rig) { rig.settings.CompulsoryPremind = true; };
    const Case cases[] = {
        {"held at its time, given at once when busy ends, for its full length",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:20:00.000 given 5", "10:20:00.000 rest-begin 5", "10:25:00.000 rest-end"}},
        {"busy at the warning's time: no warning then; when busy ends the warning, and the rest a minute later",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             // Busy covers 09:59, so the rest is held without a warning. At 10:10 the warning
             // comes and the rest begins a minute later, at 10:11, ending at 10:16 after its 5
             // minutes.
             rig.busy_between(clock_time(9, 50), clock_time(10, 10));
         },
         {},
         clock_time(11, 0),
         {"09:59:00.000 held 5", "10:10:00.000 given 5", "10:10:00.000 pre-reminder", "10:11:00.000 rest-begin 5",
          "10:16:00.000 rest-end"}},
        {"busy ends within the warning's minute: the rest still comes a minute after its warning",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             // Busy ends at 09:59:30, half a minute into the warning's minute. The rest then
             // begins at 10:00:30, a full minute after that late warning, rather than at its
             // planned 10:00.
             rig.busy_between(clock_time(9, 50), clock_time(9, 59, 30));
         },
         {},
         clock_time(11, 0),
         {"09:59:00.000 held 5", "09:59:30.000 given 5", "09:59:30.000 pre-reminder", "10:00:30.000 rest-begin 5",
          "10:05:30.000 rest-end"}},
        {"busy begins after the warning: the rest waits at its time and is warned of again",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             // Busy starts at 09:59:30, after the warning at 09:59 already went out. So the hold
             // comes at the rest's own time, 10:00, and a second warning is given at 10:10.
             rig.busy_between(clock_time(9, 59, 30), clock_time(10, 10));
         },
         {},
         clock_time(11, 0),
         {"09:59:00.000 pre-reminder", "10:00:00.000 held 5", "10:10:00.000 given 5", "10:10:00.000 pre-reminder",
          "10:11:00.000 rest-begin 5", "10:16:00.000 rest-end"}},
        {"busy again when the warned rest is to begin: the warning is taken back and the rest waits again",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 50), clock_time(10, 10));
             // The second span starts 30 s after the first ends, inside the new warning's minute.
             // So at 10:11 the rest is held again, and it is warned of afresh when busy ends at
             // 10:20.
             rig.busy_between(clock_time(10, 10, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"09:59:00.000 held 5", "10:10:00.000 given 5", "10:10:00.000 pre-reminder", "10:11:00.000 held 5",
          "10:20:00.000 given 5", "10:20:00.000 pre-reminder", "10:21:00.000 rest-begin 5", "10:26:00.000 rest-end"}},
        {"a rest that is not compulsory waits too, and acts once when busy ends",
         [](EngineRig& rig) {
             rig.settings.CompulsoryRest = false;
             // With CompulsoryRest off, the given rest shows as a single "rest 5 mode 1" event,
             // with no begin and end pair.
             rig.settings.RestMode = 1;
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:20:00.000 given 5", "10:20:00.000 rest 5 mode 1"}},
        {"rests that fall due while one waits join it: one rest, of the longest length",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             rig.rest(clock_time(10, 30), 10);
             rig.rest(clock_time(11, 0), 3);
             // Busy covers all three due times, so the 10:30 and 11:00 rests join the one held
             // since 10:00. At 11:15 one rest is given, of the longest length, 10, ending at
             // 11:25.
             rig.busy_between(clock_time(9, 30), clock_time(11, 15));
         },
         {},
         clock_time(12, 0),
         {"10:00:00.000 held 5", "10:30:00.000 joined 10", "11:00:00.000 joined 3", "11:15:00.000 given 10",
          "11:15:00.000 rest-begin 10", "11:25:00.000 rest-end"}},
        {"a rest due in the warning's minute after busy joins the warned one, without a warning of its own",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             rig.rest(clock_time(10, 21), 10);
             // Busy ends at 10:20:30, so the warned rest is planned for 10:21:30. The 10:21 rest
             // falls inside that minute and joins it, which makes the rest 10 minutes long, ending
             // at 10:31:30.
             rig.busy_between(clock_time(9, 50), clock_time(10, 20, 30));
         },
         {},
         clock_time(11, 0),
         {"09:59:00.000 held 5", "10:20:30.000 given 5", "10:20:30.000 pre-reminder", "10:21:00.000 joined 10",
          "10:21:30.000 rest-begin 10", "10:31:30.000 rest-end"}},
        {"a rest due within the held rest given late is not given again",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             // The late rest runs 10:20–10:25, so the rest due at 10:22 is reported as covered,
             // 100 ms after that end, and is not given. The 10:40 rest is given as usual.
             rig.rest(clock_time(10, 22), 5);
             rig.rest(clock_time(10, 40), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:20:00.000 given 5", "10:20:00.000 rest-begin 5", "10:25:00.000 rest-end",
          "10:25:00.100 covered 5", "10:40:00.000 rest-begin 5", "10:45:00.000 rest-end"}},
        {"tasks are never held",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             // The reminder fires at 10:10, in the middle of busy, while the held rest still
             // waits.
             rig.reminder(clock_time(10, 10), "tea");
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:10:00.000 reminder tea", "10:20:00.000 given 5", "10:20:00.000 rest-begin 5",
          "10:25:00.000 rest-end"}},
        {"dropped at midnight; the new day's rest is held anew",
         [](EngineRig& rig) {
             rig.rest(clock_time(23, 50), 5);
             rig.rest(clock_time(0, 10), 3);
             // Busy runs from 23:40 into the next day until 00:30. The held 23:50 rest is dropped
             // at midnight, and the next day's 00:10 rest starts a new hold.
             rig.busy_between(clock_time(23, 40), 1 + clock_time(0, 30));
         },
         {},
         1 + clock_time(1, 0),
         {"23:50:00.000 held 5", "d+1 00:00:00.000 dropped 5", "d+1 00:10:00.000 held 3", "d+1 00:30:00.000 given 3",
          "d+1 00:30:00.000 rest-begin 3", "d+1 00:33:00.000 rest-end"}},
        {"dropped by a pause; nothing is given when busy ends",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             // The pause at 10:10 drops the held rest. The resume at 10:20 brings nothing back, so
             // nothing happens when busy ends at 10:30.
             rig.busy_between(clock_time(9, 30), clock_time(10, 30));
         },
         {at(clock_time(10, 10), [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); }),
          at(clock_time(10, 20), [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); })},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:10:00.000 dropped 5"}},
        {"a warned rest is dropped by a pause, its warning taken back",
         [&](EngineRig& rig) {
             premind(rig);
             rig.rest(clock_time(10, 0), 5);
             // The pause at 10:20:30 falls inside the minute between the warning and the rest, so
             // the rest never begins.
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {at(clock_time(10, 20, 30), [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); })},
         clock_time(11, 0),
         {"09:59:00.000 held 5", "10:20:00.000 given 5", "10:20:00.000 pre-reminder", "10:20:30.000 dropped 5"}},
        {"dropped by a sleep: the user was away",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 30));
         },
         {at(clock_time(10, 10),
             [](EngineRig& rig) {
                 rig.clock.sleep_until(kDay + clock_time(10, 20));
                 rig.clock.run_for(0);
                 // The clock reaches the wake before the scheduler hears of it through resumed().
                 // The held rest is dropped at 10:20, the moment of the wake.
                 rig.scheduler.resumed();
             })},
         clock_time(11, 0),
         {"10:00:00.000 held 5", "10:20:00.000 dropped 5"}},
        {"not busy at its time: the rest is given as ever",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 0), clock_time(9, 30));
             // Busy ends before 10:00 and starts again only at 10:05. So the rest is given at its
             // time, and the later span does not cut short a rest already running.
             rig.busy_between(clock_time(10, 5), clock_time(10, 30));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 rest-begin 5", "10:05:00.000 rest-end"}},
        {"with HoldWhenBusy off the rest breaks in",
         [](EngineRig& rig) {
             rig.settings.HoldWhenBusy = false;
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 rest-begin 5", "10:05:00.000 rest-end"}},
        {"a rest refused by the boot grace is not held",
         [](EngineRig& rig) {
             // The grace of 60 runs from the rig's start, a minute of up time before 09:30. The
             // 10:00 rest is refused as "rest-skipped" and never reaches the hold.
             rig.settings.StartDummyTime = 60;
             rig.rest(clock_time(10, 0), 5);
             rig.busy_between(clock_time(9, 30), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"10:00:00.000 rest-skipped"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Up since a minute, so that a boot grace of an hour refuses the rests of the morning.
        EngineRig rig(kDay + clock_time(9, 30), 60000u);
        // Setup runs before start, so the timetable, busy spans and settings are in place before
        // the scheduler begins.
        c.setup(rig);
        rig.start();
        for (const auto& act : c.acts) {
            act(rig);
        }
        rig.run_to(c.until);
        EXPECT_EQ(carried_out(rig.take_events()), c.events);
        // However it ended, nothing is hidden, nothing waits and nothing is watched.
        EXPECT_FALSE(rig.scheduler.rest_held());
        EXPECT_FALSE(rig.busy.waiting());
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
        EXPECT_TRUE(rig.tray.visible());
    }
}

// The warning at 09:59 hides the tray icon. When busy begins at 09:59:30 and the rest is held at
// 10:00, the calls must be tray.show and then CloseDialog, in that order.
TEST(SchedulerHold, AWarningTakenBackByTheHoldIsClosedAndTheTrayIconComesBack) {
    EngineRig rig(kDay + clock_time(9, 0));
    rig.settings.CompulsoryPremind = true;
    rig.rest(clock_time(10, 0), 5);
    rig.busy_between(clock_time(9, 59, 30), clock_time(10, 10));
    rig.start();
    rig.run_to(clock_time(9, 59, 59));
    ASSERT_FALSE(rig.tray.visible());
    // Taking the calls empties the log, so only the calls made at 10:00 are compared.
    rig.take_calls();
    rig.run_to(clock_time(10, 0));
    EXPECT_EQ(rig.take_calls(), (CallLog{"tray.show", "CloseDialog"}));
    EXPECT_TRUE(rig.scheduler.rest_held());
}

TEST(SchedulerHold, ThePortIsAskedOnlyWhenARestFallsDueAndWatchedOnlyWhileOneWaits) {
    EngineRig rig(kDay + clock_time(8, 0));
    rig.settings.CompulsoryPremind = true;
    rig.rest(clock_time(9, 0), 5);
    rig.rest(clock_time(10, 0), 5);
    rig.reminder(clock_time(9, 30), "tea");
    rig.busy_between(clock_time(9, 50), clock_time(12, 0));
    rig.start();

    rig.run_to(clock_time(9, 58));
    // The reminder at 09:30 is not counted: only a rest falling due asks the port.
    EXPECT_EQ(rig.busy.asked(), 2) << "at the first rest's warning and at its time";
    EXPECT_EQ(rig.busy.waits(), 0);

    rig.run_to(clock_time(9, 59));
    EXPECT_EQ(rig.busy.asked(), 3);
    // The second rest's warning at 09:59 asks a third time. It finds the user busy and starts the
    // single wait.
    EXPECT_EQ(rig.busy.waits(), 1);
    EXPECT_TRUE(rig.busy.waiting());
    // Nothing of the engine ticks while the rest waits: the next timer to fire is the port's, at the end of busy.
    EXPECT_FALSE(rig.Timer1.running());
    // From 09:59 to the end of busy at 12:00 is 2 h 1 min, that is 7,260,000 ms.
    EXPECT_EQ(rig.clock.next_due_in(), 2 * 3600000 + 60000);

    rig.run_to(clock_time(12, 0));
    EXPECT_FALSE(rig.busy.waiting());
    EXPECT_EQ(rig.busy.waits(), 1);
    EXPECT_EQ(rig.busy.stops(), 0) << "a wait that ended by itself is not given up";
    EXPECT_EQ(rig.busy.asked(), 3);
}

TEST(SchedulerHold, AWaitDroppedIsGivenUpAtThePort) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> drop;
    };
    const Case cases[] = {
        {"a pause", [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); }},
        {"a timed pause", [](EngineRig& rig) { rig.scheduler.pause_for(kDay + clock_time(11, 0)); }},
        {"the program's end", [](EngineRig& rig) { rig.scheduler.restore_desktop(); }},
        {"a rest asked for", [](EngineRig& rig) { rig.scheduler.rest_now(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 30));
        rig.rest(clock_time(10, 0), 5);
        rig.busy_between(clock_time(9, 30), clock_time(12, 0));
        rig.start();
        // By 10:01 the rest held at 10:00 is waiting on the port, which the assert checks before
        // each way of dropping it.
        rig.run_to(clock_time(10, 1));
        ASSERT_TRUE(rig.busy.waiting());
        c.drop(rig);
        EXPECT_FALSE(rig.busy.waiting());
        // Each way of dropping the rest gives up the wait exactly once.
        EXPECT_EQ(rig.busy.stops(), 1);
        EXPECT_FALSE(rig.scheduler.rest_held());
    }
}

}  // namespace
}  // namespace vistrel
