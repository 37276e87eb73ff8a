// Pauses that end by themselves, on the virtual clock, through sleeps and clock changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// Every time in these tests is an offset from this midnight, so clock_time(10, 30) reads as 10:30
// on that day and kDay + 2 as two days later.
const TDateTime kDay = date_time(2024, 5, 18);

// Moves the fake clock to kDay + t before telling the scheduler of the change, so the clock
// already shows the new time when the scheduler hears of it.
void set_clock(EngineRig& rig, TDateTime t) {
    rig.clock.set_now(kDay + t);
    rig.scheduler.time_changed();
}

// Models a sleep and wake: the clock reaches kDay + t while asleep, run_for(0) lets the clock act
// at that instant, and only then is the scheduler told it resumed.
void sleep_until(EngineRig& rig, TDateTime t) {
    rig.clock.sleep_until(kDay + t);
    rig.clock.run_for(0);
    rig.scheduler.resumed();
}

TEST(SchedulerTimedPause, ResumesByItselfAtItsEnd) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> drive;  // from 10:00, the schedule running, reminders every 10 minutes
        // Expected log after drive, through 10:40, each line a time and an event; in "arm N 0" N
        // is the wait in milliseconds, such as 300000 from 10:35 to the 10:40 reminder.
        std::vector<std::string> events;
    };
    // In the first case the reminder due exactly at the pause end is not skipped: it fires 100 ms
    // later at 10:30:00.100, and the next arm is 600000 - 100 = 599900 so 10:40 stays on the
    // minute.
    const Case cases[] = {
        {"paused for half an hour: what falls due meanwhile is skipped, what falls due at its end runs",
         [](EngineRig& rig) { rig.scheduler.pause_for(kDay + clock_time(10, 30)); },
         {"10:30:00.000 pause-ended", "10:30:00.000 arm 100 0", "10:30:00.100 reminder 10:30",
          "10:30:00.100 arm 599900 0", "10:40:00.000 reminder 10:40"}},
        {"a second timed pause moves the end, later",
         [](EngineRig& rig) {
             // The 10:15 end is replaced at 10:05, so nothing happens at 10:15, and the 10:10,
             // 10:20 and 10:30 reminders all fall inside the longer pause.
             rig.scheduler.pause_for(kDay + clock_time(10, 15));
             rig.run_to(clock_time(10, 5));
             rig.scheduler.pause_for(kDay + clock_time(10, 35));
         },
         {"10:35:00.000 pause-ended", "10:35:00.000 arm 300000 0", "10:40:00.000 reminder 10:40"}},
        {"or sooner",
         [](EngineRig& rig) {
             // Moving the end from 10:45 back to 10:15 loses only the 10:10 reminder; after it the
             // schedule arms 300000 ms to 10:20, then 600000 ms for each later one.
             rig.scheduler.pause_for(kDay + clock_time(10, 45));
             rig.run_to(clock_time(10, 5));
             rig.scheduler.pause_for(kDay + clock_time(10, 15));
         },
         {"10:15:00.000 pause-ended", "10:15:00.000 arm 300000 0", "10:20:00.000 reminder 10:20",
          "10:20:00.000 arm 600000 0", "10:30:00.000 reminder 10:30", "10:30:00.000 arm 600000 0",
          "10:40:00.000 reminder 10:40"}},
        {"an open-ended pause is given an end",
         [](EngineRig& rig) {
             // The toggle pauses with no end; pause_for at 10:05 gives it one, with the same log
             // as a timed pause moved later.
             rig.scheduler.change_run_or_pause();
             rig.run_to(clock_time(10, 5));
             rig.scheduler.pause_for(kDay + clock_time(10, 35));
         },
         {"10:35:00.000 pause-ended", "10:35:00.000 arm 300000 0", "10:40:00.000 reminder 10:40"}},
        {"resuming ends it early, and its end then does nothing",
         [](EngineRig& rig) {
             // The toggle at 10:15 resumes at once, logging an arm but no pause-ended line, and
             // nothing is logged at 10:25.
             rig.scheduler.pause_for(kDay + clock_time(10, 25));
             rig.run_to(clock_time(10, 15));
             rig.scheduler.change_run_or_pause();
         },
         {"10:15:00.000 arm 300000 0", "10:20:00.000 reminder 10:20", "10:20:00.000 arm 600000 0",
          "10:30:00.000 reminder 10:30", "10:30:00.000 arm 600000 0", "10:40:00.000 reminder 10:40"}},
        {"pausing by the toggle afterwards is open-ended",
         [](EngineRig& rig) {
             // The first toggle resumes at 10:05 (the one arm line) and the second pauses again
             // with no end, so neither 10:25 nor anything up to 10:40 logs a line.
             rig.scheduler.pause_for(kDay + clock_time(10, 25));
             rig.run_to(clock_time(10, 5));
             rig.scheduler.change_run_or_pause();
             rig.scheduler.change_run_or_pause();
         },
         {"10:05:00.000 arm 300000 0"}},
        {"asleep past its end: it resumes at the wake, and what fell due asleep is skipped",
         [](EngineRig& rig) {
             // Waking at 10:32, past the 10:15 end, ends the pause at the wake; the 10:20 and
             // 10:30 reminders due while asleep are not run, and 10:32 to 10:40 gives the 480000
             // ms arm.
             rig.scheduler.pause_for(kDay + clock_time(10, 15));
             rig.run_to(clock_time(10, 5));
             sleep_until(rig, clock_time(10, 32));
         },
         {"10:32:00.000 pause-ended", "10:32:00.000 arm 480000 0", "10:40:00.000 reminder 10:40"}},
        {"waking before its end: it goes on to its end",
         [](EngineRig& rig) {
             // Waking at 10:20 leaves the pause in place until its 10:35 end.
             rig.scheduler.pause_for(kDay + clock_time(10, 35));
             rig.run_to(clock_time(10, 5));
             sleep_until(rig, clock_time(10, 20));
         },
         {"10:35:00.000 pause-ended", "10:35:00.000 arm 300000 0", "10:40:00.000 reminder 10:40"}},
        {"the clock set forward past its end: it resumes at once",
         [](EngineRig& rig) {
             // Jumping to 10:33, past the 10:15 end, ends the pause at the jump; 10:33 to 10:40
             // gives 420000 ms.
             rig.scheduler.pause_for(kDay + clock_time(10, 15));
             rig.run_to(clock_time(10, 5));
             set_clock(rig, clock_time(10, 33));
         },
         {"10:33:00.000 pause-ended", "10:33:00.000 arm 420000 0", "10:40:00.000 reminder 10:40"}},
        {"the clock set back: the end stays the moment it was",
         [](EngineRig& rig) {
             // After the clock goes back from 10:10 to 10:00, the pause still ends when the clock
             // shows 10:30, not 20 minutes after the jump, so the log matches the first case.
             rig.scheduler.pause_for(kDay + clock_time(10, 30));
             rig.run_to(clock_time(10, 10));
             set_clock(rig, clock_time(10, 0));
         },
         {"10:30:00.000 pause-ended", "10:30:00.000 arm 100 0", "10:30:00.100 reminder 10:30",
          "10:30:00.100 arm 599900 0", "10:40:00.000 reminder 10:40"}},
        {"an end not ahead leaves the running schedule as it is",
         [](EngineRig& rig) { rig.scheduler.pause_for(kDay + clock_time(10, 0)); },
         {"10:10:00.000 reminder 10:10", "10:10:00.000 arm 600000 0", "10:20:00.000 reminder 10:20",
          "10:20:00.000 arm 600000 0", "10:30:00.000 reminder 10:30", "10:30:00.000 arm 600000 0",
          "10:40:00.000 reminder 10:40"}},
        {"an end not ahead ends a pause",
         [](EngineRig& rig) {
             // At 10:25 an end of 10:20 is already past, so the pause ends at once, logging an arm
             // of 300000 ms to 10:30 but no pause-ended line; the 10:10 and 10:20 reminders stay
             // lost.
             rig.scheduler.change_run_or_pause();
             rig.run_to(clock_time(10, 25));
             rig.scheduler.pause_for(kDay + clock_time(10, 20));
         },
         {"10:25:00.000 arm 300000 0", "10:30:00.000 reminder 10:30", "10:30:00.000 arm 600000 0",
          "10:40:00.000 reminder 10:40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case, so no pause, timer or logged event carries over from an earlier
        // case.
        EngineRig rig(kDay + clock_time(10, 0));
        for (unsigned minute = 10; minute <= 40; minute += 10) {
            // Eight bytes hold "10:40" and its terminator; %02u keeps minutes two digits wide.
            char text[8];
            std::snprintf(text, sizeof text, "10:%02u", minute);
            rig.reminder(clock_time(10, minute), text);
        }
        rig.start();
        // Drops what start() logged, so only events from drive onwards are compared.
        rig.take_events();
        c.drive(rig);
        rig.run_to(clock_time(10, 40));
        EXPECT_EQ(rig.take_events(), c.events);
    }
}

TEST(SchedulerTimedPause, NothingTicksUntilItsEndAndAPauseOfDaysIsReArmedDaily) {
    EngineRig rig(kDay + clock_time(10, 0));
    rig.reminder(clock_time(11, 0), "daily");
    rig.start();
    rig.take_events();
    // Two days ahead at 09:00: the 11:00 reminders of this day and the next fall inside the pause
    // and are not logged.
    rig.scheduler.pause_for(kDay + 2 + clock_time(9, 0));
    EXPECT_FALSE(rig.scheduler.running());
    // Timer1 waits a whole day, the longest it is armed for; only the midnight timer fires before it.
    EXPECT_TRUE(rig.Timer1.running());
    EXPECT_EQ(rig.Timer1.Interval(), 86400000u);
    // 14 hours is the time from 10:00 to the coming midnight.
    EXPECT_EQ(rig.clock.next_due_in(), 14 * 3600000);

    // From the d+2 09:00 end, the 11:00 reminder is two hours, 7200000 ms, away.
    rig.clock.run_until(kDay + 2 + clock_time(12, 0));
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"d+2 09:00:00.000 pause-ended", "d+2 09:00:00.000 arm 7200000 0",
                                        "d+2 11:00:00.000 reminder daily"}));
}

TEST(SchedulerTimedPause, UntilTomorrowResumesAtMidnightWithTheNewDay) {
    EngineRig rig(kDay + clock_time(15, 0));
    rig.reminder(clock_time(0, 30), "night");
    rig.reminder(clock_time(18, 0), "evening");
    rig.start();
    rig.take_events();
    // kDay + 1 is the coming midnight: this evening's 18:00 reminder is skipped, the 00:30 one
    // runs after an 1800000 ms arm, and the next arm, 63000000 ms, is the 17.5 hours from 00:30 to
    // 18:00.
    rig.scheduler.pause_for(kDay + 1);
    rig.clock.run_until(kDay + 1 + clock_time(1, 0));
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"d+1 00:00:00.000 pause-ended", "d+1 00:00:00.000 arm 1800000 0",
                                        "d+1 00:30:00.000 reminder night", "d+1 00:30:00.000 arm 63000000 0"}));
}

TEST(SchedulerTimedPause, PausingForATimeEndsARestAndTakesBackItsWarning) {
    struct Case {
        const char* name;
        TDateTime when;
    };
    // Two moments around a rest starting at 10:00, with CompulsoryPremind set: one minute into it,
    // and 30 seconds before it.
    const Case cases[] = {
        {"during the rest", clock_time(10, 1)},
        {"after its warning", clock_time(9, 59, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 30));
        rig.settings.CompulsoryPremind = true;
        rig.rest(clock_time(10, 0), 5);
        rig.start();
        rig.run_to(c.when);
        rig.scheduler.pause_for(kDay + clock_time(10, 30));
        // Pausing drops the rest and restores the desktop: no cursors counted, the shell restored
        // and the tray shown.
        EXPECT_FALSE(rig.scheduler.rest_in_progress());
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
        EXPECT_TRUE(rig.tray.visible());
        // When the pause ends at 10:30 the scheduler runs again and the rest does not start over.
        rig.run_to(clock_time(10, 30));
        EXPECT_TRUE(rig.scheduler.running());
        EXPECT_FALSE(rig.scheduler.rest_in_progress());
    }
}

}  // namespace
}  // namespace vistrel
