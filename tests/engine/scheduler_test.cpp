/*
 * Drives the scheduler on a virtual clock through EngineRig and checks the exact log of what it
 * arms and carries out. The tests cover early ticks and warnings before rests, ties between tasks
 * and rests, pauses, clock changes, sleep and resume, midnight, and compulsory rests. Each log
 * line is the clock time followed by what happened; an "arm N T" line means Timer1 was set to N
 * milliseconds with tag T. Most tests build a rig at a time on kDay, add entries, call start(),
 * run the clock, then compare take_events() or take_calls(), which empty their logs. The midnight
 * timer Timer_day rebuilds each day's chain and tells of each new day.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/memory_store.h"
#include "engine/schedule_image.h"
#include "engine/settings.h"
#include "engine_rig.h"
#include "support/schedule_bytes.h"

namespace vistrel {
namespace {

using testing_fakes::carried_out;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// The fixed test day; kDay + n is n days later.
const TDateTime kDay = date_time(2024, 5, 18);

// The machine sleeps from now until the time of day t, days later: the timers fire late, then the resume notice
// comes (unless it is lost).
void sleep_until(EngineRig& rig, TDateTime t, int days = 0, bool resume_notice = true) {
    // The target is the clock's current day number plus days, as a whole number, plus the time of
    // day. So days = 3 wakes three days later at t.
    rig.clock.sleep_until(static_cast<double>(day_part(rig.clock.now()) + days) + t);
    // Running for zero milliseconds fires, as late firings, every timer whose due time the jump
    // passed, before any resume notice.
    rig.clock.run_for(0);
    if (resume_notice) {
        rig.scheduler.resumed();
    }
}

// Each case starts a fresh rig, runs it to its end time and compares every logged event, arms
// included.
TEST(Scheduler, TakesEachEntryAlongItsRoad) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setup;
        TDateTime start;
        TDateTime until;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a rest is reached in two steps, warned a minute early",
         [](EngineRig& rig) {
             // With the warning on, the tick at 09:59 gives a pre-reminder. From 09:30 the first
             // arm is 29 minutes, 1740000 ms, with tag 1 for that tick.
             rig.settings.CompulsoryPremind = true;
             rig.rest(clock_time(10, 0), 1);
         },
         clock_time(9, 30),
         clock_time(10, 5),
         {"09:30:00.000 arm 1740000 1", "09:59:00.000 pre-reminder", "09:59:00.000 arm 60000 0",
          "10:00:00.000 rest-begin 1", "10:01:00.000 rest-end"}},
        {"without the warning the early tick only re-arms",
         [](EngineRig& rig) { rig.rest(clock_time(10, 0), 1); },
         clock_time(9, 30),
         clock_time(10, 5),
         {"09:30:00.000 arm 1740000 1", "09:59:00.000 arm 60000 0", "10:00:00.000 rest-begin 1",
          "10:01:00.000 rest-end"}},
        {"a rest less than a minute away is armed for its own time",
         [](EngineRig& rig) {
             // Thirty seconds before the rest there is no minute left for a tick, so the rest is
             // armed for 30000 ms with tag 0 and no warning is given.
             rig.settings.CompulsoryPremind = true;
             rig.rest(clock_time(10, 0), 1);
         },
         clock_time(9, 59, 30),
         clock_time(10, 5),
         {"09:59:30.000 arm 30000 0", "10:00:00.000 rest-begin 1", "10:01:00.000 rest-end"}},
        {"an interval is never below 100 ms",
         [](EngineRig& rig) { rig.reminder(clock_time(10, 0), "tea"); },
         clock_time(9, 59, 59, 980),
         clock_time(10, 5),
         {"09:59:59.980 arm 100 0", "10:00:00.080 reminder tea"}},
        {"a task goes before a rest at the same time, the rest follows 100 ms later",
         [](EngineRig& rig) {
             // The reminder runs at 08:00. The rest, now past due, is armed for the 100 ms floor,
             // so it begins at 08:00:00.100 and ends a minute after that.
             rig.rest(clock_time(8, 0), 1);
             rig.reminder(clock_time(8, 0), "tea");
         },
         clock_time(7, 59, 30),
         clock_time(8, 5),
         {"07:59:30.000 arm 30000 0", "08:00:00.000 reminder tea", "08:00:00.000 arm 100 0",
          "08:00:00.100 rest-begin 1", "08:01:00.100 rest-end"}},
        {"tasks due at the same moment: the one later in the task list goes first",
         [](EngineRig& rig) {
             // A task with only a time of day repeats daily, while one given kDay is dated. At
             // 08:00 the dated one, added later, runs first and the daily one 100 ms after it.
             rig.reminder(clock_time(8, 0), "daily");
             rig.reminder(kDay + clock_time(8, 0), "dated");
             // Runs at 07:00, after which the arm to 08:00 is 3600000 ms.
             rig.reminder(kDay + clock_time(7, 0), "earlier");
         },
         clock_time(6, 59, 30),
         clock_time(8, 5),
         {"06:59:30.000 arm 30000 0", "07:00:00.000 reminder earlier", "07:00:00.000 arm 3600000 0",
          "08:00:00.000 reminder dated", "08:00:00.000 arm 100 0", "08:00:00.100 reminder daily"}},
        {"a rest right after a task gets no warning",
         [](EngineRig& rig) {
             // The task at 07:59:30 falls inside the rest's last minute, so after it the rest is
             // armed directly for 30000 ms with tag 0 and gets no warning. The first arm, from
             // 07:00 to 07:59:30, is 3570000 ms.
             rig.settings.CompulsoryPremind = true;
             rig.rest(clock_time(8, 0), 1);
             rig.reminder(clock_time(7, 59, 30), "tea");
         },
         clock_time(7, 0),
         clock_time(8, 5),
         {"07:00:00.000 arm 3570000 0", "07:59:30.000 reminder tea", "07:59:30.000 arm 30000 0",
          "08:00:00.000 rest-begin 1", "08:01:00.000 rest-end"}},
        {"a dated task days ahead is re-armed a day at a time",
         [](EngineRig& rig) { rig.reminder(kDay + 2 + clock_time(10, 0), "later"); },
         clock_time(9, 0),
         1 + clock_time(0, 0, 1),
         {"09:00:00.000 arm 86400000 0", "d+1 00:00:00.000 arm 86400000 0"}},
        {"rests are refused while the computer has not been up long enough, tasks are not",
         [](EngineRig& rig) {
             // With a boot grace of 25, the 10:00 rest is skipped after the task, while the 10:20
             // one is given. After the skip, the arm to the 10:19 tick runs from 10:00:00.100 to
             // 10:19:00: 1139900 ms, tag 1.
             rig.settings.StartDummyTime = 25;
             rig.rest(clock_time(10, 0), 1);
             rig.rest(clock_time(10, 20), 1);
             rig.reminder(clock_time(10, 0), "tea");
         },
         clock_time(9, 59),
         clock_time(10, 30),
         {"09:59:00.000 arm 60000 0", "10:00:00.000 reminder tea", "10:00:00.000 arm 100 0",
          "10:00:00.100 rest-skipped", "10:00:00.100 arm 1139900 1", "10:19:00.000 arm 60000 0",
          "10:20:00.000 rest-begin 1", "10:21:00.000 rest-end"}},
        {"a rest that is not compulsory acts once and the next entry follows",
         [](EngineRig& rig) {
             // Not compulsory, the rest logs a single "rest 5 mode 2" line with no begin or end,
             // and the 10:01 task is armed a minute later.
             rig.settings.CompulsoryRest = false;
             rig.rest(clock_time(10, 0), 5);
             rig.reminder(clock_time(10, 1), "tea");
         },
         clock_time(9, 59, 30),
         clock_time(10, 5),
         {"09:59:30.000 arm 30000 0", "10:00:00.000 rest 5 mode 2", "10:00:00.000 arm 60000 0",
          "10:01:00.000 reminder tea"}},
        {"after the day's last entry the timer stays off until midnight",
         [](EngineRig& rig) {
             // After the 23:00 task nothing is armed until the midnight timer rebuilds. It then
             // arms 1800000 ms to 00:30, and after that task 81000000 ms, 22.5 hours, to the next
             // 23:00.
             rig.reminder(clock_time(0, 30), "night");
             rig.reminder(clock_time(23, 0), "late");
         },
         clock_time(22, 59),
         1 + clock_time(0, 31),
         {"22:59:00.000 arm 60000 0", "23:00:00.000 reminder late", "d+1 00:00:00.000 arm 1800000 0",
          "d+1 00:30:00.000 reminder night", "d+1 00:30:00.000 arm 81000000 0"}},
    };
    // For the dated task two days ahead, each arm is cut to one day, 86400000 ms, and the midnight
    // rebuild arms another day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + c.start, 20u * 60000u);
        c.setup(rig);
        rig.start();
        rig.clock.run_until(kDay + c.until);
        EXPECT_EQ(rig.take_events(), c.events);
        // Whatever ran, the midnight timer stays due exactly at the coming midnight.
        const std::int64_t to_midnight = 86400000 - rig.clock.wall_ms() % 86400000;
        EXPECT_TRUE(rig.Timer_day.running());
        // due() and elapsed() are both on the rig's running clock, so their difference is the time
        // left before the timer fires.
        EXPECT_EQ(rig.Timer_day.due() - rig.clock.elapsed(), to_midnight);
        // The tag holds the day number of the midnight the timer waits for.
        EXPECT_EQ(rig.Timer_day.Tag(), day_part(rig.clock.now()) + 1);
    }
}

// The executable's path is of no matter here.
class AnyPath final : public ExecutablePath {
public:
    // Returns a fixed path; it is needed only so that SettingsStore can be built.
    std::string executable_path() const override { return "C:\\Vistrel.exe"; }
};

// Accepts and ignores every hot key setting, so loading settings has no effect on hot keys here.
class NoHotKeys final : public HotKeyItems {
public:
    void set_key_value(int, std::uint16_t) override {}
    void activate(int) override {}
};

TEST(Scheduler, ABootGraceStoredFarOutOfRangeRefusesRestsForAnHourAtMost) {
    MemoryStore store;
    store.open_key(kSettingsKey)->write_integer(kStartDummyTimeValue, 100000);  // 69 days
    EngineRig rig(kDay + clock_time(9, 59), 58u * 60000u);
    NoHotKeys hot_keys;
    // Loads the stored values, including the far too large grace, into rig.settings.
    SettingsStore(store, AnyPath()).load(rig.settings, hot_keys);
    rig.rest(clock_time(10, 0), 1);
    rig.rest(clock_time(10, 2), 1);
    rig.start();
    rig.run_to(clock_time(10, 5));
    // The 10:00 rest is refused even though the stored grace is far larger, and the 10:02 one is
    // given. Tag 1 on the re-arm marks the tick a minute before 10:02.
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"09:59:00.000 arm 60000 0", "10:00:00.000 rest-skipped",
                                                           "10:00:00.000 arm 60000 1", "10:01:00.000 arm 60000 0",
                                                           "10:02:00.000 rest-begin 1", "10:03:00.000 rest-end"}));
}

// Paused from 09:00 to 11:00, over the 09:30 task and the 10:00 rest; both are skipped, not run
// late.
TEST(Scheduler, SkipsWhatFellDueWhilePaused) {
    EngineRig rig(kDay + clock_time(8, 59));
    rig.reminder(clock_time(9, 30), "skipped");
    rig.rest(clock_time(10, 0), 1);
    rig.reminder(clock_time(11, 30), "kept");
    rig.start();
    rig.run_to(clock_time(9, 0));
    rig.scheduler.change_run_or_pause();
    EXPECT_FALSE(rig.scheduler.running());
    // Pausing turns Timer1 off.
    EXPECT_FALSE(rig.Timer1.Enabled());
    rig.run_to(clock_time(11, 0));
    // Discards earlier events, so only those after the resume are compared.
    rig.take_events();
    rig.scheduler.change_run_or_pause();
    // Resuming at 11:00 arms 1800000 ms, the half hour to 11:30.
    rig.run_to(clock_time(12, 0));
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"11:00:00.000 arm 1800000 0", "11:30:00.000 reminder kept"}));
}

// The first arm, 59 minutes to the 09:59 tick, is 3540000 ms. Resuming 500 ms later arms 500 ms
// less for the same tick, with tag 1 both times, and pausing logs nothing.
TEST(Scheduler, PauseAndResumeInTheSameSecondReArmsTheSameEntry) {
    EngineRig rig(kDay + clock_time(9, 0));
    rig.rest(clock_time(10, 0), 1);
    rig.start();
    rig.clock.run_for(200);
    rig.scheduler.change_run_or_pause();
    rig.clock.run_for(300);
    rig.scheduler.change_run_or_pause();
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"09:00:00.000 arm 3540000 1", "09:00:00.500 arm 3539500 1"}));
}

TEST(Scheduler, ArmsATaskWithTagZero) {
    // A tag left at 1 by a rest would let a pre-reminder follow the task.
    EngineRig rig(kDay + clock_time(9, 0));
    rig.settings.CompulsoryPremind = true;
    rig.rest(clock_time(10, 0), 1);
    rig.start();
    // The first entry armed is the rest's early tick, with tag 1.
    ASSERT_EQ(rig.Timer1.Tag(), 1);
    rig.reminder(clock_time(9, 30), "tea");
    // The new 09:30 task comes before that tick, so the rebuild must set the tag back to 0.
    rig.scheduler.rebuild_due_chain();
    EXPECT_EQ(rig.Timer1.Tag(), 0);
    EXPECT_EQ(rig.scheduler.next_due()->time, clock_time(9, 30));
}

TEST(Scheduler, MidnightTimerRebuildsOnlyOnceTheDayHasTurned) {
    // Started 10 ms before midnight, so the midnight timer's interval is 10 and its tag is the
    // next day's number.
    EngineRig rig(kDay + clock_time(23, 59, 59, 990));
    rig.reminder(clock_time(12, 0), "noon");
    rig.start();
    EXPECT_EQ(rig.Timer_day.Tag(), day_part(kDay) + 1);
    EXPECT_EQ(rig.Timer_day.Interval(), 10u);
    rig.take_events();

    rig.clock.run_for(3);
    // Called 3 ms early, before the day has turned: nothing is rebuilt, and the interval is set to
    // the 7 ms still left.
    rig.scheduler.Timer_dayTimer();
    EXPECT_TRUE(rig.take_events().empty());
    EXPECT_EQ(rig.Timer_day.Interval(), 7u);

    // At midnight the rebuild arms 43200000 ms, twelve hours to noon, and the timer then waits a
    // full day for the next midnight.
    rig.clock.run_for(7);
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"d+1 00:00:00.000 arm 43200000 0"}));
    EXPECT_EQ(rig.Timer_day.Tag(), day_part(kDay) + 2);
    EXPECT_EQ(rig.Timer_day.Interval(), 86400000u);
}

TEST(Scheduler, TellsOfEachNewDayOnceHoweverItCame) {
    // Counts day_changed notices; it is passed to the rig as its events sink.
    class DayCount final : public SchedulerEvents {
    public:
        void day_changed() override { ++told; }
        int told = 0;
    };
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> act;
        int told;
    };
    const Case cases[] = {
        {"the start itself", [](EngineRig&) {}, 0},
        {"the day going on", [](EngineRig& rig) { rig.run_to(clock_time(23, 59, 59)); }, 0},
        {"a midnight", [](EngineRig& rig) { rig.clock.run_until(kDay + 1 + clock_time(0, 0, 1)); }, 1},
        {"two midnights", [](EngineRig& rig) { rig.clock.run_until(kDay + 2 + clock_time(0, 0, 1)); }, 2},
        {"a midnight while paused",
         [](EngineRig& rig) {
             // The midnight tick comes while paused and still tells of the new day.
             rig.scheduler.change_run_or_pause();
             rig.clock.run_until(kDay + 1 + clock_time(0, 0, 1));
         },
         1},
        {"the clock set within the day",
         [](EngineRig& rig) {
             // Set within the same day, so no new-day notice is expected.
             rig.clock.set_now(kDay + clock_time(8, 0));
             rig.scheduler.time_changed();
         },
         0},
        {"the clock set to the next day",
         [](EngineRig& rig) {
             rig.clock.set_now(kDay + 1 + clock_time(8, 0));
             rig.scheduler.time_changed();
         },
         1},
        {"a wake on a later day", [](EngineRig& rig) { sleep_until(rig, clock_time(8, 0), 3); }, 1},
    };
    // Two midnights passed while running give two notices, but a wake three days later gives only
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DayCount days;
        // Each case starts at 22:00 with a rest at 23:00 and counts the new-day notices after
        // start.
        EngineRig rig(kDay + clock_time(22, 0), 86400000, &days);
        rig.rest(clock_time(23, 0), 5);
        rig.start();
        c.act(rig);
        EXPECT_EQ(days.told, c.told);
    }
}

TEST(Scheduler, MidnightTickThatComesLateStillStartsTheNewDayAtMidnight) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setup;
        std::int64_t late_ms;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a dated entry at midnight runs first, then the every-day one, none twice",
         [](EngineRig& rig) {
             // The every-day task at 00:00 and a task dated for the next midnight, kDay + 1, are
             // both due at midnight.
             rig.reminder(clock_time(0, 0), "midnight");
             rig.reminder(kDay + 1, "new day");
         },
         50,
         {"23:59:59.000 arm 1000 0", "d+1 00:00:00.000 reminder new day", "d+1 00:00:00.000 arm 100 0",
          "d+1 00:00:00.100 reminder midnight", "d+1 00:00:00.100 arm 7199900 0"}},
        {"a dated entry just after midnight does not hide the every-day one at midnight",
         [](EngineRig& rig) {
             rig.reminder(clock_time(0, 0), "midnight");
             // The dated task at 00:00:05 is armed at 23:59:59 for 6000 ms, and it runs before the
             // every-day task that was due at midnight.
             rig.reminder(kDay + 1 + clock_time(0, 0, 5), "dated");
         },
         10000,
         {"23:59:59.000 arm 6000 0", "d+1 00:00:05.000 reminder dated", "d+1 00:00:05.000 arm 100 0",
          "d+1 00:00:05.100 reminder midnight", "d+1 00:00:05.100 arm 7194900 0"}},
        {"with nothing before the late tick, it starts the new day itself",
         [](EngineRig& rig) { rig.reminder(clock_time(0, 0), "midnight"); },
         10000,
         {"d+1 00:00:10.000 arm 100 0", "d+1 00:00:10.100 reminder midnight", "d+1 00:00:10.100 arm 7189900 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(23, 59, 59));
        c.setup(rig);
        // A task at 02:00 gives each case a last arm to check.
        rig.reminder(clock_time(2, 0), "two");
        rig.start();
        // With the midnight timer off, the only midnight tick is the explicit call below, late_ms
        // after midnight.
        rig.Timer_day.SetEnabled(false);
        // From 23:59:59, 1000 ms reaches midnight, and late_ms more passes after it.
        rig.clock.run_for(1000 + c.late_ms);
        // In the last case nothing ran before the tick, so the tick at 00:00:10 arms the 100 ms
        // floor for the midnight task. It then arms 7189900 ms, two hours less 10.1 seconds, to
        // 02:00.
        rig.scheduler.Timer_dayTimer();
        // A further second lets Timer1 fire what was armed.
        rig.clock.run_for(1000);
        EXPECT_EQ(rig.take_events(), c.events);
    }
}

TEST(Scheduler, ClockChangeReArmsBothTimersButOnlyTheDayTimerWhilePaused) {
    EngineRig rig(kDay + clock_time(9, 0));
    rig.reminder(clock_time(10, 0), "tea");
    rig.start();
    rig.take_events();

    rig.clock.set_now(kDay + clock_time(9, 50));
    // Set to 09:50, the task is armed 600000 ms ahead, and the midnight timer is set to 14 hours
    // 10 minutes.
    rig.scheduler.time_changed();
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"09:50:00.000 arm 600000 0"}));
    EXPECT_EQ(rig.Timer_day.Interval(), 14u * 3600000u + 600000u);

    // While paused, a clock change re-arms the midnight timer to the 4 hours from 20:00 but leaves
    // Timer1 off.
    rig.scheduler.change_run_or_pause();
    rig.clock.set_now(kDay + clock_time(20, 0));
    rig.scheduler.time_changed();
    EXPECT_TRUE(rig.take_events().empty());
    EXPECT_FALSE(rig.Timer1.Enabled());
    EXPECT_EQ(rig.Timer_day.Interval(), 4u * 3600000u);
}

TEST(Scheduler, ClockSetBackRepeatsWhatFallsDueAgain) {
    EngineRig rig(kDay + clock_time(9, 59));
    rig.reminder(clock_time(10, 0), "tea");
    rig.start();
    rig.run_to(clock_time(10, 30));
    // Set back to 09:59:30 after the task ran at 10:00, so it is armed for 30000 ms and runs
    // again.
    rig.clock.set_now(kDay + clock_time(9, 59, 30));
    rig.scheduler.time_changed();
    rig.run_to(clock_time(10, 30));
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"09:59:00.000 arm 60000 0", "10:00:00.000 reminder tea",
                                                           "09:59:30.000 arm 30000 0", "10:00:00.000 reminder tea"}));
}

TEST(Scheduler, RebuildDuringACompulsoryRestNeitherCutsNorStretchesIt) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setup;
        TDateTime start;
        std::int64_t disturb_after_ms;
        std::function<void(EngineRig&)> disturb;
        std::int64_t run_ms;
        std::vector<std::string> events;
        int monitor_offs = 120;  // one every second of each two-minute rest
    };
    // A two-minute rest at 10:00, with one task during it and one after.
    const auto daytime = [](EngineRig& rig) {
        rig.rest(clock_time(10, 0), 2);
        rig.reminder(clock_time(10, 1), "during");
        rig.reminder(clock_time(10, 5), "after");
    };
    // Builds a disturbance that sets the wall clock to kDay + t and then tells the scheduler.
    const auto set_clock = [](TDateTime t) {
        return [t](EngineRig& rig) {
            rig.clock.set_now(kDay + t);
            rig.scheduler.time_changed();
        };
    };
    const Case cases[] = {
        {"the timetable edited, the resting entry deleted",
         daytime,
         clock_time(9, 59, 30),
         30000,
         [](EngineRig& rig) {
             // Even with its entry deleted, the rest ends at 10:02. The two tasks whose times
             // passed then run 100 ms apart in time order, new before during, and 179800 ms is the
             // time from 10:02:00.200 to 10:05.
             rig.reminder(clock_time(10, 0, 45), "new");
             remove_entry(rig.schedule.rest_list, clock_time(10, 0));
             rig.scheduler.rebuild_due_chain();
         },
         600000,
         {"10:02:00.000 rest-end", "10:02:00.000 arm 100 0", "10:02:00.100 reminder new", "10:02:00.100 arm 100 0",
          "10:02:00.200 reminder during", "10:02:00.200 arm 179800 0", "10:05:00.000 reminder after"}},
        {"the clock set back an hour: what falls due again is repeated, the rest included",
         daytime,
         clock_time(9, 59, 30),
         30000,
         set_clock(clock_time(9, 0, 30)),
         7200000,
         {"09:02:00.000 rest-end", "09:02:00.000 arm 3420000 1", "09:59:00.000 arm 60000 0",
          "10:00:00.000 rest-begin 2", "10:02:00.000 rest-end", "10:02:00.000 arm 100 0",
          "10:02:00.100 reminder during", "10:02:00.100 arm 179900 0", "10:05:00.000 reminder after"},
         240},
        {"the clock set forward an hour: what it jumped over is not run",
         daytime,
         clock_time(9, 59, 30),
         30000,
         set_clock(clock_time(11, 0, 30)),
         600000,
         {"11:02:00.000 rest-end"}},
        {"the clock set back by a second (time sync): nothing repeats",
         daytime,
         clock_time(9, 59, 30),
         30000,
         set_clock(clock_time(10, 0, 29)),
         600000,
         {"10:01:59.000 rest-end", "10:01:59.000 arm 100 0", "10:01:59.100 reminder during",
          "10:01:59.100 arm 180900 0", "10:05:00.000 reminder after"}},
        {"midnight passed",
         [](EngineRig& rig) {
             // The rest runs from 23:59 to 00:01. The dated 23:59:30 task runs after it, then the
             // new day's task 100 ms later, and the last arm, 86219800 ms with tag 1, reaches the
             // next 23:58 tick.
             rig.rest(clock_time(23, 59), 2);
             rig.reminder(kDay + clock_time(23, 59, 30), "during");
             rig.reminder(clock_time(0, 0, 30), "after midnight");
         },
         clock_time(23, 58, 30),
         0,
         [](EngineRig&) {},
         600000,
         {"d+1 00:01:00.000 rest-end", "d+1 00:01:00.000 arm 100 0", "d+1 00:01:00.100 reminder during",
          "d+1 00:01:00.100 arm 100 0", "d+1 00:01:00.200 reminder after midnight", "d+1 00:01:00.200 arm 86219800 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + c.start);
        rig.settings.RestMode = 1;
        c.setup(rig);
        rig.start();
        // From 09:59:30, 30 s reaches the rest at 10:00, and disturb_after_ms passes after that,
        // so the daytime cases are disturbed 30 s into the rest.
        rig.clock.run_for(30000 + c.disturb_after_ms);
        // The rest must be under way before the disturbance, or the case would test nothing.
        ASSERT_TRUE(rig.scheduler.rest_in_progress());
        rig.take_events();
        c.disturb(rig);
        // Set back to 09:00:30, the rest keeps its remaining 90 s and ends at 09:02. The 09:59
        // tick (3420000 ms, tag 1) then leads to the rest being given again, hence 240 monitor
        // offs. After a one-second step back, the rest keeps its length on the running clock, so
        // it ends at 10:01:59 and nothing repeats.
        rig.clock.run_for(c.run_ms);
        EXPECT_EQ(rig.take_events(), c.events);
        const auto calls = rig.take_calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "monitor.off"), c.monitor_offs);
        // Once the rest is over, what it changed on the desktop is undone: the cursor count is
        // back to 0, and the shell and tray are shown.
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
        EXPECT_TRUE(rig.tray.visible());
    }
}

TEST(Scheduler, SleepingOverAWeekendKeepsTheNextDay) {
    for (const bool resume_notice : {true, false}) {
        SCOPED_TRACE(resume_notice ? "with the resume notice" : "told only by the late timers");
        EngineRig rig(kDay + clock_time(17, 30));
        // A task every hour from 07:00 to 20:00.
        for (unsigned hour = 7; hour <= 20; ++hour) {
            rig.reminder(clock_time(hour, 0), std::to_string(hour));
        }
        rig.start();
        rig.run_to(clock_time(18, 0));
        // Sleeps from 18:00 until 08:00 three days on. The second pass has no resume notice, so
        // only the late timers tell of the wake.
        sleep_until(rig, clock_time(8, 0), 3, resume_notice);
        rig.run_to(clock_time(21, 0));
        // The one due at the very moment of the wake runs once the timer's shortest interval has passed.
        std::vector<std::string> expected = {"18:00:00.000 reminder 18", "d+3 08:00:00.100 reminder 8"};
        for (unsigned hour = 9; hour <= 20; ++hour) {
            char line[40];
            std::snprintf(line, sizeof line, "d+3 %02u:00:00.000 reminder %u", hour, hour);
            expected.push_back(line);
        }
        // Only the entries carried out are compared: the 18:00 task, then each hour of the waking
        // day, and none of those that fell due while asleep.
        EXPECT_EQ(carried_out(rig.take_events()), expected);
    }
}

TEST(Scheduler, WhatFellDueAsleepIsSkipped) {
    struct Case {
        const char* name;
        TDateTime asleep;
        TDateTime awake;
        bool suspend_notice;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a long sleep: the late timer tells of it before the resume notice",
         clock_time(9, 30),
         clock_time(10, 30),
         false,
         {"10:30:00.000 arm 1800000 0", "11:00:00.000 reminder after"}},
        {"a short sleep told by the suspend notice",
         clock_time(9, 59, 50),
         clock_time(10, 0, 10),
         true,
         {"10:00:10.000 arm 3590000 0", "11:00:00.000 reminder after"}},
        {"a short sleep without a suspend notice is a timer a little late",
         clock_time(9, 59, 50),
         clock_time(10, 0, 10),
         false,
         {"10:00:10.000 reminder asleep", "10:00:10.000 arm 3590000 0", "10:00:10.000 arm 3590000 0",
          "11:00:00.000 reminder after"}},
        {"no timer due meanwhile: the resume notice re-arms",
         clock_time(9, 0),
         clock_time(9, 50),
         false,
         {"09:50:00.000 arm 600000 0", "10:00:00.000 reminder asleep", "10:00:00.000 arm 3600000 0",
          "11:00:00.000 reminder after"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(8, 0));
        rig.reminder(clock_time(10, 0), "asleep");
        rig.reminder(clock_time(11, 0), "after");
        rig.start();
        rig.run_to(c.asleep);
        rig.take_events();
        if (c.suspend_notice) {
            // The suspend notice before sleeping makes even a 20-second sleep skip the 10:00 task.
            // Without it the gap is a late timer: the task runs at 10:00:10, and both the run and
            // the resume notice arm 3590000 ms to 11:00.
            rig.scheduler.suspended();
        }
        sleep_until(rig, c.awake);
        rig.run_to(clock_time(12, 0));
        EXPECT_EQ(rig.take_events(), c.events);
    }
}

TEST(Scheduler, ARestUnderWayWhenTheMachineSleepsCountsTheSleepAsRestTaken) {
    struct Case {
        const char* name;
        TDateTime wake;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"asleep past the rest's end: it ends at the wake, what fell due meanwhile is skipped",
         clock_time(10, 30),
         {"10:30:00.000 rest-end", "10:30:00.000 arm 600000 0", "10:40:00.000 reminder after"}},
        {"asleep for part of it: the rest goes on for what is left of its length",
         clock_time(10, 6),
         {"10:10:00.000 rest-end", "10:10:00.000 arm 100 0", "10:10:00.100 reminder during",
          "10:10:00.100 arm 1799900 0", "10:40:00.000 reminder after"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 59, 30));
        rig.settings.RestMode = 1;
        // A ten-minute rest at 10:00, with tasks at 10:05 and 10:08 inside it and one at 10:40.
        rig.rest(clock_time(10, 0), 10);
        rig.reminder(clock_time(10, 5), "asleep");
        rig.reminder(clock_time(10, 8), "during");
        rig.reminder(clock_time(10, 40), "after");
        rig.start();
        rig.run_to(clock_time(10, 2));
        rig.take_events();
        // Asleep from 10:02. Waking at 10:30, past the 10:10 end, ends the rest at once and skips
        // both inner tasks. Waking at 10:06 keeps the rest to 10:10, skips the 10:05 task that
        // fell due while asleep, and runs the 10:08 one after the rest.
        sleep_until(rig, c.wake);
        rig.run_to(clock_time(11, 0));
        EXPECT_EQ(rig.take_events(), c.events);
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
        EXPECT_TRUE(rig.tray.visible());
    }
}

TEST(Scheduler, ClockSetForwardDuringARestDoesNotReplayWhatItJumpedOver) {
    EngineRig rig(kDay + clock_time(9, 59, 30));
    rig.programs.files.insert("C:\\backup.exe");
    rig.rest(clock_time(10, 0), 5);
    for (unsigned hour : {11u, 12u, 13u}) {
        rig.rest(clock_time(hour, 0), 1);
    }
    rig.reminder(clock_time(11, 30), "skipped");
    // A program entry at 12:30 whose file exists, so it would be started if reached.
    rig.program(clock_time(12, 30), 0, "C:\\backup.exe", "");
    rig.reminder(clock_time(13, 10), "after");
    rig.start();
    rig.run_to(clock_time(10, 2));
    // At 10:02, two minutes into the five-minute rest, the clock jumps to 13:02. The rest ends at
    // 13:05, and the rests at 11:00, 12:00 and 13:00, the 11:30 task and the program are all
    // passed over.
    rig.clock.set_now(kDay + clock_time(13, 2));
    rig.scheduler.time_changed();
    rig.run_to(clock_time(14, 0));
    EXPECT_EQ(carried_out(rig.take_events()),
              (std::vector<std::string>{"10:00:00.000 rest-begin 5", "13:05:00.000 rest-end",
                                        "13:10:00.000 reminder after"}));
}

TEST(Scheduler, MidnightDuringARestRunsTheOldDaysEntriesThenTheNewDays) {
    EngineRig rig(kDay + clock_time(23, 0));
    rig.rest(clock_time(23, 58), 5);
    rig.reminder(clock_time(23, 59), "late");
    rig.reminder(clock_time(0, 1), "early");
    rig.start();
    // Three nights. Each time, the 23:58 rest runs over midnight to 00:03, then the old day's
    // 23:59 task and the new day's 00:01 task run 100 ms apart.
    rig.clock.run_until(kDay + 3 + clock_time(0, 10));
    const std::vector<std::string> events = carried_out(rig.take_events());
    std::vector<std::string> expected;
    for (int day = 0; day < 3; ++day) {
        const std::string today = day == 0 ? "" : "d+" + std::to_string(day) + " ";
        const std::string tomorrow = "d+" + std::to_string(day + 1) + " ";
        expected.insert(expected.end(),
                        {today + "23:58:00.000 rest-begin 5", tomorrow + "00:03:00.000 rest-end",
                         tomorrow + "00:03:00.100 reminder late", tomorrow + "00:03:00.200 reminder early"});
    }
    EXPECT_EQ(events, expected);
}

TEST(Scheduler, AnEditWhileTheOldDayIsCaughtUpAfterMidnightKeepsItsEntries) {
    EngineRig rig(kDay + clock_time(23, 57));
    rig.rest(clock_time(23, 58), 5);
    rig.reminder(clock_time(23, 59), "a");
    rig.reminder(clock_time(23, 59, 30), "b");
    rig.reminder(clock_time(0, 1), "c");
    rig.start();
    // Stops at 00:03:00.150, after task a ran at .100 and before b, while the old day's tasks are
    // still being caught up.
    rig.clock.run_until(kDay + 1 + clock_time(0, 3, 0, 150));
    rig.reminder(clock_time(12, 0), "added");
    // The rebuild keeps b and c. It arms b 100 ms later, at .250, and c runs at .350, while the
    // added noon task is not reached by 00:10.
    rig.scheduler.rebuild_due_chain();
    rig.clock.run_until(kDay + 1 + clock_time(0, 10));
    EXPECT_EQ(carried_out(rig.take_events()),
              (std::vector<std::string>{"23:58:00.000 rest-begin 5", "d+1 00:03:00.000 rest-end",
                                        "d+1 00:03:00.100 reminder a", "d+1 00:03:00.250 reminder b",
                                        "d+1 00:03:00.350 reminder c"}));
}

TEST(Scheduler, ClockStepOfLessThanAMinuteNeitherRepeatsNorSkips) {
    struct Case {
        const char* name;
        TDateTime at;
        TDateTime set_to;
        int starts;
    };
    const Case cases[] = {
        {"time sync sets it back a second", clock_time(10, 0, 0, 500), clock_time(9, 59, 59, 500), 1},
        {"the user sets it back two minutes", clock_time(10, 0, 0, 500), clock_time(9, 58, 0, 500), 2},
        {"time sync steps forward over the task", clock_time(9, 59, 59, 500), clock_time(10, 0, 0, 500), 1},
        {"the user sets it forward over the task", clock_time(9, 59, 0, 500), clock_time(10, 1, 0, 500), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 59));
        rig.programs.files.insert("C:\\backup.exe");
        // A program at 10:00; each "start(" call in the call log counts as one launch.
        rig.program(clock_time(10, 0), 0, "C:\\backup.exe", "");
        rig.start();
        rig.run_to(c.at);
        // A step back of one second after the program ran does not run it again, but two minutes
        // back does. A step forward of one second over it still runs it, while two minutes forward
        // skips it.
        rig.clock.set_now(kDay + c.set_to);
        rig.scheduler.time_changed();
        rig.run_to(clock_time(10, 5));
        const auto calls = rig.take_calls();
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& call) { return call.starts_with("start("); }),
                  c.starts);
    }
}

TEST(Scheduler, EntriesOfAFileOutOfOrderAllRunAtTheirTimes) {
    using namespace testing_support;
    EngineRig rig(kDay + clock_time(10, 0));
    // Three records in file order: the first one's time is not reached before 13:00, and the next
    // two are at 11:00 and 12:00. Both of those still run at their times.
    read_schedule_image(concat({standard_header(0, 3), reminder_record(le_double(1e6), 3, "far"),
                                reminder_record(le_double(clock_time(11, 0)), 2, "eleven"),
                                reminder_record(le_double(clock_time(12, 0)), 2, "noon")}),
                        rig.schedule);
    rig.start();
    rig.run_to(clock_time(13, 0));
    EXPECT_EQ(carried_out(rig.take_events()),
              (std::vector<std::string>{"11:00:00.000 reminder eleven", "12:00:00.000 reminder noon"}));
}

TEST(Scheduler, PausingDuringACompulsoryRestEndsItAtOnce) {
    EngineRig rig(kDay + clock_time(9, 59, 30));
    rig.settings.RestMode = 1;
    rig.rest(clock_time(10, 0), 5);
    rig.reminder(clock_time(10, 2), "while paused");
    rig.reminder(clock_time(10, 40), "after");
    rig.start();
    // Thirty seconds into the five-minute rest.
    rig.run_to(clock_time(10, 0, 30));
    rig.take_calls();
    rig.take_events();

    // Pausing ends the rest at once, turns Timer1 off, and undoes the rest's desktop changes in
    // the order the call log shows.
    rig.scheduler.change_run_or_pause();
    EXPECT_FALSE(rig.scheduler.rest_in_progress());
    EXPECT_FALSE(rig.Timer1.Enabled());
    EXPECT_EQ(rig.take_calls(), (testing_fakes::CallLog{"cursor.show", "tray.show", "show.Shell_TrayWnd",
                                                        "show.Shell_SecondaryTrayWnd", "show.ProgMan", "monitor.on"}));
    rig.run_to(clock_time(10, 30));
    // The rest-end is logged at the pause time, and nothing else runs while paused, not even the
    // 10:02 task.
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"10:00:30.000 rest-end"}));
    EXPECT_TRUE(rig.take_calls().empty());

    // Resuming at 10:30 arms the 10:40 task 600000 ms ahead.
    rig.scheduler.change_run_or_pause();
    rig.run_to(clock_time(10, 45));
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"10:30:00.000 arm 600000 0", "10:40:00.000 reminder after"}));
}

TEST(Scheduler, RestoreDesktopPutsBackWhatARestHidOnce) {
    struct Case {
        const char* name;
        TDateTime when;
    };
    const Case cases[] = {
        {"during a compulsory rest", clock_time(10, 0, 30)},
        {"after the warning, before the rest", clock_time(9, 59, 30)},
        {"with nothing hidden", clock_time(9, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 0));
        rig.settings.CompulsoryPremind = true;
        rig.rest(clock_time(10, 0), 5);
        rig.start();
        rig.run_to(c.when);
        // Called twice each time: the second call must leave the same restored desktop, whether a
        // rest, only its warning, or nothing had been hidden.
        for (int call = 0; call < 2; ++call) {
            rig.scheduler.restore_desktop();
            EXPECT_FALSE(rig.scheduler.rest_in_progress());
            EXPECT_EQ(rig.desktop.cursor_count(), 0);
            EXPECT_TRUE(rig.desktop.shell_restored());
            EXPECT_FALSE(rig.desktop.hidden(kTaskBarClass));
            EXPECT_FALSE(rig.desktop.hidden(kSecondaryTaskBarClass));
            EXPECT_TRUE(rig.tray.visible());
        }
    }
}

}  // namespace
}  // namespace vistrel
